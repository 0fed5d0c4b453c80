#pragma once
#include <string>

#include "Skill/skillItem/SkillBase.h"

// The row of skill 1: the coins the refill bank adds a minute, shown as a plain number.
class SkillItem_02 : public SkillBase {
  public:
    SkillItem_02();

    static std::string fnFormat(double v);

  protected:
    void fnShowValue(double current, double next) override;
    void fnRaise() override;
};
