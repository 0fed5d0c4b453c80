/*
 * Keeps the four amounts of a prize reply as doubles.
 */
#pragma once
#include <cstdint>
#include <limits>

#include "lib/net/NetPacket.h"

// Reply of "/prize/draw".
class SNPrize : public NetPacket {
  public:
    // NaN keeps an unset amount apart from a real 0; test it with std::isnan, as NaN equals
    // nothing, itself included.
    double coin = std::numeric_limits<double>::quiet_NaN();
    double diamond = std::numeric_limits<double>::quiet_NaN();
    double player_coin = std::numeric_limits<double>::quiet_NaN();
    double player_diamond = std::numeric_limits<double>::quiet_NaN();

    explicit SNPrize(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
};
