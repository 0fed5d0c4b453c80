#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "lib/net/NetPacket.h"

// Reply of "/game/open_bet": the match and the opponent.
class OpenBetInfo : public NetPacket {
  public:
    int32_t game_id = 0;
    double player_coin = 0;  // coins after the ante was taken
    std::string enemy_uuid;
    std::string enemy_name;
    int32_t enemy_level = 0;
    std::vector<int32_t> player_cards;  // the player's five card indices

    explicit OpenBetInfo(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
};
