/*
 * Sets up this row in SkillBase and turns values held in tenths into percentages.
 */
#include "Skill/skillItem/SkillItem_06.h"

#include "lib/TxtLangTransfer.h"
#include "platform/core/NumberText.h"

SkillItem_06::SkillItem_06()
    : SkillBase(5, "Poker_Btn_Skill_06", TxtLangTransfer::SKILL_06(),
                TxtLangTransfer::SKILL_CURRENT_06(), TxtLangTransfer::SKILL_NEXT_06()) {}

std::string SkillItem_06::fnFormat(double v) {
    return plat::numberToString(v / 10) + "%";
}

void SkillItem_06::fnShowValue(double current, double next) {
    // Only next has the -1 marker; current is formatted whatever its value.
    fnSetValueTexts(fnFormat(current), next == -1 ? "----" : fnFormat(next));
}

void SkillItem_06::fnRaise() {
    fnTriggerRaise();
}
