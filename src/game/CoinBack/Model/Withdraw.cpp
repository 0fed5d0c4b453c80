/*
 * Ties the reply's two JSON names to the members that input fills.
 */
#include "CoinBack/Model/Withdraw.h"

Withdraw::Withdraw(const JsonValue& value) {
    input(value);
}

const JsonFields& Withdraw::fields() const {
    static const JsonFields table{
        {"coin", &Withdraw::coin},
        {"player_coin", &Withdraw::player_coin},
    };
    return table;
}
