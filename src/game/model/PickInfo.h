#pragma once
#include <cstdint>
#include <string>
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

    // The round's first mover (0 or 1) and the opponent's cap (0 to the table's ratio cap of
    // the round) as whole numbers, in a pick or a buying reply. Read loosely, a missing one
    // would be 0: the sides swapped, or an opponent that folds whatever it holds.
    static bool fnRoundFieldsValid(const std::string& replyText, double ratioCap);
};
