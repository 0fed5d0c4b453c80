/*
 * Reads the friend total from JSON; it is 0 in a fresh object.
 */
#include "FB/Model/FacebookSummary.h"

FacebookSummary::FacebookSummary(const JsonValue& value) {
    input(value);
}

const JsonFields& FacebookSummary::fields() const {
    static const JsonFields table{
        {"total_count", &FacebookSummary::total_count},
    };
    return table;
}
