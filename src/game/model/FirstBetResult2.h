/*
 * Holds the end-of-match reply, with defaults that show which values have not been filled in.
 */
#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/net/NetPacket.h"
#include "model/PlayerRecord.h"

// Reply of "/game/first_bet" with result 2: a fold ended the match.
class FirstBetResult2 : public NetPacket {
  public:
    int32_t game_id = -1;
    double winlose = 0;
    double player_coin = 0;
    int32_t player_diamond = 0;
    int32_t level = 0;
    int32_t exp = 0;
    int32_t next_exp = 0;
    int32_t reward_coin = 0;
    int32_t reward_diamond = 0;
    std::optional<std::string> player_reward;
    // NaN tells a missing amount from a real 0; it compares unequal even to itself, so test it
    // with std::isnan.
    double jp_bonus = std::numeric_limits<double>::quiet_NaN();
    double coin_back_pool = std::numeric_limits<double>::quiet_NaN();
    std::vector<int32_t> player_cards;
    std::shared_ptr<PlayerRecord> player_record = std::make_shared<PlayerRecord>();

    explicit FirstBetResult2(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
};
