#pragma once
#include <string>

#include "Skill/skillItem/SkillBase.h"

// The row of skill 3: the critical multiplier of an exchange, shown as a multiplier.
class SkillItem_04 : public SkillBase {
  public:
    SkillItem_04();

    static std::string fnFormat(double v);

  protected:
    void fnShowValue(double current, double next) override;
    void fnRaise() override;
};
