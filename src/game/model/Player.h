#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Skill/Model/Skill.h"
#include "lib/net/JsonObject.h"
#include "model/PlayerRecord.h"

// The keys of the sign-in reply.
class Player : public JsonObject {
    static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

  public:
    std::optional<std::string> token;
    double expire = NaN;
    double coin = NaN;
    double diamond = NaN;
    int32_t level = 0;
    double exp = NaN;
    double next_exp = NaN;
    double refill_timestamp = NaN;
    double reward_coin = NaN;
    int32_t reward_diamond = 0;
    int32_t uncomplete_game_id = 0;
    double uncomplete_winlose = NaN;
    std::optional<std::string> fb_id;
    double coin_back_pool = NaN;
    std::optional<std::string> nickname;
    int32_t exchange_rate = 0;
    // By skill index; skills_next is never shorter than skills.
    std::vector<std::shared_ptr<Skill>> skills;
    std::vector<std::shared_ptr<Skill>> skills_next;
    std::shared_ptr<PlayerRecord> player_record = std::make_shared<PlayerRecord>();

    explicit Player(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;

    // Grows skills_next to the length of skills and puts a default Skill in every empty slot.
    void completeSkills();
};
