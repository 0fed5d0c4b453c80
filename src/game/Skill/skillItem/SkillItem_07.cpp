/*
 * Sets up this row in SkillBase and turns fractions into percentages through a local helper with a
 * fixed number of decimals.
 */
#include "Skill/skillItem/SkillItem_07.h"

#include <cstdio>

#include "lib/TxtLangTransfer.h"
#include "platform/core/NumberText.h"

namespace {

std::string fnPercentOneDecimal(double v) {
    char text[64];
    // A fraction of 0.05 becomes "5.0": the zero stays, so every row value has one decimal.
    std::snprintf(text, sizeof text, "%.1f", v * 100);
    return std::string(text) + "%";
}

}  // namespace

SkillItem_07::SkillItem_07()
    : SkillBase(6, "Poker_Btn_Skill_07", TxtLangTransfer::SKILL_07(),
                TxtLangTransfer::SKILL_CURRENT_07(), TxtLangTransfer::SKILL_NEXT_07()) {}

std::string SkillItem_07::fnFormat(double v) {
    return fnPercentOneDecimal(v);
}

void SkillItem_07::fnShowValue(double current, double next) {
    fnSetValueTexts(fnFormat(current), next == -1 ? "----" : fnFormat(next));
}

void SkillItem_07::fnRaise() {
    fnTriggerRaise();
}
