/*
 * Maps the older first-bet reply onto its members.
 */
#include "model/FirstBetInfo.h"

FirstBetInfo::FirstBetInfo(const JsonValue& value) {
    input(value);
}

const JsonFields& FirstBetInfo::fields() const {
    // Built once, on the first call, and shared by all instances: it holds pointers to members,
    // not values.
    static const JsonFields table{NetPacket::fields(),
                                  {
                                      {"game_id", &FirstBetInfo::game_id},
                                      {"winlose", &FirstBetInfo::winlose},
                                      {"player_coin", &FirstBetInfo::player_coin},
                                      {"enemy_buying_amount", &FirstBetInfo::enemy_buying_amount},
                                  }};
    return table;
}
