#pragma once
#include <string>

#include "Skill/skillItem/SkillBase.h"

// The row of skill 2: the critical chance of an exchange, shown as tenths of a percent.
class SkillItem_03 : public SkillBase {
  public:
    SkillItem_03();

    static std::string fnFormat(double v);

  protected:
    void fnShowValue(double current, double next) override;
    void fnRaise() override;
};
