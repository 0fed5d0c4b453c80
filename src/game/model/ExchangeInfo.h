#pragma once
#include <cstdint>

#include "lib/net/NetPacket.h"

// Reply of "/users/exchange".
class ExchangeInfo : public NetPacket {
  public:
    double exchange_rate = 1;  // the critical multiplier hit; 1 means none
    double player_coin = 0;
    int32_t player_diamond = 0;

    explicit ExchangeInfo(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
};
