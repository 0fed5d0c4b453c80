/*
 * Reads a prize reply: the "coin" and "diamond" amounts and the two "player_" ones.
 */
#include "model/SNPrize.h"

SNPrize::SNPrize(const JsonValue& value) {
    input(value);
}

const JsonFields& SNPrize::fields() const {
    // Starts from the NetPacket keys, so the four below add to them.
    static const JsonFields table{NetPacket::fields(),
                                  {
                                      {"coin", &SNPrize::coin},
                                      {"diamond", &SNPrize::diamond},
                                      {"player_coin", &SNPrize::player_coin},
                                      {"player_diamond", &SNPrize::player_diamond},
                                  }};
    return table;
}
