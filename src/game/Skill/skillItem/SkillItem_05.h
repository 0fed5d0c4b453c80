#pragma once
#include <string>

#include "Skill/skillItem/SkillBase.h"

// The row of skill 4: the experience multiplier of a match, shown as a multiplier.
class SkillItem_05 : public SkillBase {
  public:
    SkillItem_05();

    static std::string fnFormat(double v);

  protected:
    void fnShowValue(double current, double next) override;
    void fnRaise() override;
};
