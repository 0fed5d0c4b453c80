/*
 * Maps the exchange reply; the table extends NetPacket's own fields, so the common part of a reply
 * is read by the same pass.
 */
#include "model/ExchangeInfo.h"

ExchangeInfo::ExchangeInfo(const JsonValue& value) {
    input(value);
}

const JsonFields& ExchangeInfo::fields() const {
    static const JsonFields table{NetPacket::fields(),
                                  {
                                      {"exchange_rate", &ExchangeInfo::exchange_rate},
                                      {"player_coin", &ExchangeInfo::player_coin},
                                      {"player_diamond", &ExchangeInfo::player_diamond},
                                  }};
    return table;
}
