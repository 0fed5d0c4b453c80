/*
 * Sets up this row in SkillBase and formats its current and next values as multipliers.
 */
#include "Skill/skillItem/SkillItem_04.h"

#include "lib/TxtLangTransfer.h"
#include "platform/core/NumberText.h"

SkillItem_04::SkillItem_04()
    : SkillBase(3, "Poker_Btn_Skill_04", TxtLangTransfer::SKILL_04(),
                TxtLangTransfer::SKILL_CURRENT_04(), TxtLangTransfer::SKILL_NEXT_04()) {}

std::string SkillItem_04::fnFormat(double v) {
    return "x" + plat::numberToString(v);
}

void SkillItem_04::fnShowValue(double current, double next) {
    // The -1 test comes before formatting, so "x-1" isn't shown for next.
    fnSetValueTexts(fnFormat(current), next == -1 ? "----" : fnFormat(next));
}

void SkillItem_04::fnRaise() {
    fnTriggerRaise();
}
