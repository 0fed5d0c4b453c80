/*
 * The row of skill index 0, which shows its values as a number followed by the minute text.
 */
#include "Skill/skillItem/SkillItem_01.h"

#include "lib/TxtLangTransfer.h"
#include "platform/core/NumberText.h"

SkillItem_01::SkillItem_01()
    : SkillBase(0, "Poker_Btn_Skill_01", TxtLangTransfer::SKILL_01(),
                TxtLangTransfer::SKILL_CURRENT_01(), TxtLangTransfer::SKILL_NEXT_01()) {}

std::string SkillItem_01::fnFormat(double v) {
    return plat::numberToString(v) + TxtLangTransfer::MINUTE();
}

void SkillItem_01::fnShowValue(double current, double next) {
    // The raw number is compared before formatting, so -1 never appears with a unit.
    fnSetValueTexts(fnFormat(current), next == -1 ? "----" : fnFormat(next));
}

void SkillItem_01::fnRaise() {
    fnTriggerRaise();
}
