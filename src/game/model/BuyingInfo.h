#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lib/net/NetPacket.h"

// Reply of "/game/buying": the exchanged cards.
class BuyingInfo : public NetPacket {
  public:
    int32_t game_id = 0;
    int32_t whos_turn = 0;  // 1: the opponent acts first in round two
    std::optional<std::string> player_reward;
    int32_t enemy_max_multiple = 0;  // cap of the opponent's units in round two
    std::vector<int32_t>
        player_replace_cards;           // the new cards, in the order of the exchanged slots
    std::vector<int32_t> player_cards;  // the five cards after the exchange

    explicit BuyingInfo(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
};
