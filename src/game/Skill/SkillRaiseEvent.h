#pragma once
#include <cstdint>

#include "platform/core/Event.h"

// Asks the skills controller, on the bus, to raise one skill.
class SkillRaiseEvent : public plat::Event {
  public:
    static constexpr const char* SKILL_RAISE = "SkillRaise";

    explicit SkillRaiseEvent(std::int32_t i) : plat::Event(SKILL_RAISE), index(i) {}

    std::int32_t index = -1;
};
