/*
 * Supplies SkillBase with this row's index, art name and texts, and writes its values as
 * multipliers.
 */
#include "Skill/skillItem/SkillItem_05.h"

#include "lib/TxtLangTransfer.h"
#include "platform/core/NumberText.h"

SkillItem_05::SkillItem_05()
    : SkillBase(4, "Poker_Btn_Skill_05", TxtLangTransfer::SKILL_05(),
                TxtLangTransfer::SKILL_CURRENT_05(), TxtLangTransfer::SKILL_NEXT_05()) {}

std::string SkillItem_05::fnFormat(double v) {
    // The number isn't scaled: 1.5 is joined to the prefix as it stands.
    return "x" + plat::numberToString(v);
}

void SkillItem_05::fnShowValue(double current, double next) {
    fnSetValueTexts(fnFormat(current), next == -1 ? "----" : fnFormat(next));
}

void SkillItem_05::fnRaise() {
    fnTriggerRaise();
}
