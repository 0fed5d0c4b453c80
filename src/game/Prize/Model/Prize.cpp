/*
 * Ties the keys of a claim reply to the record's members, which the constructor fills through
 * input().
 */
#include "Prize/Model/Prize.h"

Prize::Prize(const JsonValue& value) {
    input(value);
}

const JsonFields& Prize::fields() const {
    static const JsonFields table{
        {"prize_id", &Prize::prize_id},
        {"player_coin", &Prize::player_coin},
        {"player_diamond", &Prize::player_diamond},
    };
    return table;
}
