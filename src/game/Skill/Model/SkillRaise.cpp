/*
 * Maps the raise reply's JSON names to members, the two nested skill levels included, in one table
 * shared by all instances.
 */
#include "Skill/Model/SkillRaise.h"

SkillRaise::SkillRaise(const JsonValue& value) {
    input(value);
}

const JsonFields& SkillRaise::fields() const {
    static const JsonFields table{
        {"player_coin", &SkillRaise::player_coin},
        {"player_diamond", &SkillRaise::player_diamond},
        {"skill", &SkillRaise::skill},
        {"current_skill", &SkillRaise::current_skill},
        {"next_skill", &SkillRaise::next_skill},
    };
    return table;
}
