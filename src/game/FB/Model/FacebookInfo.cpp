/*
 * Reads the player's profile from JSON; the table names match the reply's keys, the nested age
 * range included.
 */
#include "FB/Model/FacebookInfo.h"

FacebookInfo::FacebookInfo(const JsonValue& value) {
    input(value);
}

const JsonFields& FacebookInfo::fields() const {
    static const JsonFields table{
        {"id", &FacebookInfo::id},
        {"name", &FacebookInfo::name},
        {"gender", &FacebookInfo::gender},
        {"email", &FacebookInfo::email},
        {"age_range", &FacebookInfo::age_range},
    };
    return table;
}
