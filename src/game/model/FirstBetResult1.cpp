/*
 * Maps the reply for a match that goes on; player_record is a nested object with its own fields.
 */
#include "model/FirstBetResult1.h"

FirstBetResult1::FirstBetResult1(const JsonValue& value) {
    input(value);
}

const JsonFields& FirstBetResult1::fields() const {
    static const JsonFields table{
        NetPacket::fields(),
        {
            {"game_id", &FirstBetResult1::game_id},
            {"player_coin", &FirstBetResult1::player_coin},
            {"enemy_buying_amount", &FirstBetResult1::enemy_buying_amount},
            {"player_record", &FirstBetResult1::player_record},
        }};
    return table;
}
