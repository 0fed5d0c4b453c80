#pragma once
#include <cstdint>
#include <limits>

#include "lib/net/NetPacket.h"

// Reply of "/users/exchange".
class ExchangeInfo : public NetPacket {
  public:
    double exchange_rate = 1;  // the critical multiplier hit; 1 means none
    // Balances after the exchange; a reply without them leaves the player's as they are.
    double player_coin = std::numeric_limits<double>::quiet_NaN();
    double player_diamond = std::numeric_limits<double>::quiet_NaN();

    explicit ExchangeInfo(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
};
