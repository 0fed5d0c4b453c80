/*
 * Binds the JSON names of the collect reply to their members, in one shared table.
 */
#include "Refill/Model/RefillCoin.h"

RefillCoin::RefillCoin(const JsonValue& value) {
    input(value);
}

const JsonFields& RefillCoin::fields() const {
    static const JsonFields table{{"refill_coin", &RefillCoin::refill_coin},
                                  {"player_coin", &RefillCoin::player_coin}};
    return table;
}
