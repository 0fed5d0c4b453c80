#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "lib/net/NetPacket.h"
#include "model/PlayerRecord.h"

// Reply of "/game/second_bet": the showdown.
class SecondBetInfo : public NetPacket {
  public:
    int32_t game_id = 0;
    double winlose = 0;
    double player_coin = 0;
    int32_t player_diamond = 0;
    std::string player_reward;  // name of the player's final hand
    std::string enemy_reward;   // name of the opponent's
    int32_t level = 0;
    int32_t exp = 0;
    int32_t next_exp = 0;
    int32_t reward_coin = 0;
    int32_t reward_diamond = 0;
    double jp_bonus = std::numeric_limits<double>::quiet_NaN();
    double coin_back_pool = std::numeric_limits<double>::quiet_NaN();
    std::vector<int32_t> player_cards;
    std::vector<int32_t> enemy_cards;  // the opponent's five final cards
    std::shared_ptr<PlayerRecord> player_record = std::make_shared<PlayerRecord>();

    explicit SecondBetInfo(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
};
