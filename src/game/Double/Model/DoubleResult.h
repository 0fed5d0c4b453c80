#pragma once
#include <cstdint>

#include "lib/net/NetPacket.h"

// Reply of "/double/bet": the drawn card and the settlement.
class DoubleResult : public NetPacket {
  public:
    double game_id = 0;
    int32_t result_card = 0;
    double win_lose = 0;  // paid out when above 0; otherwise the stake is lost
    double player_coin = 0;

    explicit DoubleResult(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
};
