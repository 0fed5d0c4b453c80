#pragma once
#include <string>

#include "Skill/skillItem/SkillBase.h"

// The row of skill 6: the commission on a won match, shown as a fraction, shown as a percentage
// with one decimal.
class SkillItem_07 : public SkillBase {
  public:
    SkillItem_07();

    static std::string fnFormat(double v);

  protected:
    void fnShowValue(double current, double next) override;
    void fnRaise() override;
};
