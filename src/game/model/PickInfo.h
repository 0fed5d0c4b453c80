#pragma once
#include <cstdint>
#include <vector>

#include "lib/net/NetPacket.h"

// Reply of "/game/pick".
class PickInfo : public NetPacket {
  public:
    int32_t game_id = 0;
    int32_t whos_turn = 0;            // 0: the player acts first in round one
    int32_t enemy_max_multiple = 0;   // cap of the opponent's units in round one
    std::vector<int32_t> enemy_pick;  // the opponent's two shown cards

    explicit PickInfo(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
};
