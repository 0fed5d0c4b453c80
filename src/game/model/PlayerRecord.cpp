/*
 * Reads win, lose and rate from a JSON object nested in a sign-in or showdown reply.
 */
#include "model/PlayerRecord.h"

PlayerRecord::PlayerRecord(const JsonValue& value) {
    input(value);
}

const JsonFields& PlayerRecord::fields() const {
    static const JsonFields table{
        {"win", &PlayerRecord::win},
        {"lose", &PlayerRecord::lose},
        {"rate", &PlayerRecord::rate},
    };
    return table;
}
