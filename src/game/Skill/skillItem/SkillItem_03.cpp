/*
 * Gives SkillBase the index, art name and texts of this row, and formats its values.
 */
#include "Skill/skillItem/SkillItem_03.h"

#include "lib/TxtLangTransfer.h"
#include "platform/core/NumberText.h"

SkillItem_03::SkillItem_03()
    : SkillBase(2, "Poker_Btn_Skill_03", TxtLangTransfer::SKILL_03(),
                TxtLangTransfer::SKILL_CURRENT_03(), TxtLangTransfer::SKILL_NEXT_03()) {}

std::string SkillItem_03::fnFormat(double v) {
    // Dividing a double keeps the fraction: 125 gives 12.5 before the sign.
    return plat::numberToString(v / 10) + "%";
}

void SkillItem_03::fnShowValue(double current, double next) {
    fnSetValueTexts(fnFormat(current), next == -1 ? "----" : fnFormat(next));
}

void SkillItem_03::fnRaise() {
    fnTriggerRaise();
}
