/*
 * Ties seven "twd_" keys to the members of the same names, so that a JSON object fills a bonus
 * record.
 */
#include "model/IAPBonus.h"

IAPBonus::IAPBonus(const JsonValue& value) {
    input(value);
}

const JsonFields& IAPBonus::fields() const {
    static const JsonFields table{
        {"twd_60", &IAPBonus::twd_60},       {"twd_150", &IAPBonus::twd_150},
        {"twd_300", &IAPBonus::twd_300},     {"twd_600", &IAPBonus::twd_600},
        {"twd_1500", &IAPBonus::twd_1500},   {"twd_3000", &IAPBonus::twd_3000},
        {"twd_10000", &IAPBonus::twd_10000},
    };
    return table;
}
