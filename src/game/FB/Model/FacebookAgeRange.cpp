/*
 * Reads an age range from JSON through a table that pairs key and member.
 */
#include "FB/Model/FacebookAgeRange.h"

FacebookAgeRange::FacebookAgeRange(const JsonValue& value) {
    input(value);
}

const JsonFields& FacebookAgeRange::fields() const {
    static const JsonFields table{
        {"min", &FacebookAgeRange::min},
    };
    return table;
}
