/*
 * Ties the JSON names of the bet body to its members; the table is built at the first call and
 * then shared.
 */
#include "Double/Model/DoubleSettle.h"

DoubleSettle::DoubleSettle(const JsonValue& value) {
    input(value);
}

const JsonFields& DoubleSettle::fields() const {
    static const JsonFields table{
        {"token", &DoubleSettle::token},
        {"game_id", &DoubleSettle::game_id},
        {"bet_option", &DoubleSettle::bet_option},
        {"bet_amount", &DoubleSettle::bet_amount},
    };
    return table;
}
