/*
 * Maps the reply's single key to the count that input() fills.
 */
#include "Prize/Model/PrizeAmount.h"

PrizeAmount::PrizeAmount(const JsonValue& value) {
    input(value);
}

const JsonFields& PrizeAmount::fields() const {
    static const JsonFields table{
        {"prize_amount", &PrizeAmount::prize_amount},
    };
    return table;
}
