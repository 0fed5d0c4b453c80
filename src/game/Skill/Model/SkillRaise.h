#pragma once
#include <cstdint>
#include <limits>
#include <memory>

#include "Skill/Model/Skill.h"
#include "lib/net/JsonObject.h"

// Reply of "/users/skill_raise": the balances after the raise and the raised skill's levels.
class SkillRaise : public JsonObject {
  public:
    // Balances after the raise; a reply without them leaves the player's as they are.
    double player_coin = std::numeric_limits<double>::quiet_NaN();
    double player_diamond = std::numeric_limits<double>::quiet_NaN();
    int32_t skill = 0;                                                 // the index raised
    std::shared_ptr<Skill> current_skill = std::make_shared<Skill>();  // the new current level
    std::shared_ptr<Skill> next_skill = std::make_shared<Skill>();     // the level after it

    explicit SkillRaise(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
};
