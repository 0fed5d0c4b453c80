/*
 * Maps four JSON names to the members of a skill level, in one table shared by all instances.
 */
#include "Skill/Model/Skill.h"

Skill::Skill(const JsonValue& v) {
    input(v);
}

const JsonFields& Skill::fields() const {
    static const JsonFields table{
        {"level", &Skill::level},
        {"value", &Skill::value},
        {"coin", &Skill::coin},
        {"diamond", &Skill::diamond},
    };
    return table;
}
