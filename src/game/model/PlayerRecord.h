#pragma once
#include <cstdint>
#include <limits>

#include "lib/net/JsonObject.h"

// The player's wins, losses and win rate.
class PlayerRecord : public JsonObject {
  public:
    int32_t win = 0;
    int32_t lose = 0;
    double rate = std::numeric_limits<double>::quiet_NaN();

    explicit PlayerRecord(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
};
