#pragma once
#include <string>

#include "Skill/skillItem/SkillBase.h"

// The row of skill 5: the share of a lost stake that comes back, shown as tenths of a percent.
class SkillItem_06 : public SkillBase {
  public:
    SkillItem_06();

    static std::string fnFormat(double v);

  protected:
    void fnShowValue(double current, double next) override;
    void fnRaise() override;
};
