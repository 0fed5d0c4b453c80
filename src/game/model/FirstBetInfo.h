#pragma once
#include <cstdint>

#include "lib/net/NetPacket.h"

// A first-bet reply of an older form; nothing makes one.
class FirstBetInfo : public NetPacket {
  public:
    int32_t game_id = -1;
    double winlose = 0;
    double player_coin = 0;
    int32_t enemy_buying_amount = 0;

    explicit FirstBetInfo(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
};
