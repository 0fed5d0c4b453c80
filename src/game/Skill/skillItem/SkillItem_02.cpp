/*
 * Passes the fixed index, art name and texts to SkillBase, and turns the row's numbers into
 * display text.
 */
#include "Skill/skillItem/SkillItem_02.h"

#include "lib/TxtLangTransfer.h"
#include "platform/core/NumberText.h"

SkillItem_02::SkillItem_02()
    : SkillBase(1, "Poker_Btn_Skill_02", TxtLangTransfer::SKILL_02(),
                TxtLangTransfer::SKILL_CURRENT_02(), TxtLangTransfer::SKILL_NEXT_02()) {}

std::string SkillItem_02::fnFormat(double v) {
    return plat::numberToString(v);
}

void SkillItem_02::fnShowValue(double current, double next) {
    // A next of -1 shows dashes instead of a number.
    fnSetValueTexts(fnFormat(current), next == -1 ? "----" : fnFormat(next));
}

void SkillItem_02::fnRaise() {
    fnTriggerRaise();
}
