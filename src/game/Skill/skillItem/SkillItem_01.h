#pragma once
#include <string>

#include "Skill/skillItem/SkillBase.h"

// The row of skill 0: the refill-bank capacity in minutes, shown as the value and the unit without
// a space.
class SkillItem_01 : public SkillBase {
  public:
    SkillItem_01();

    static std::string fnFormat(double v);

  protected:
    void fnShowValue(double current, double next) override;
    void fnRaise() override;
};
