/*
 * Handles a pick reply in two ways: the object is filled through its key table, while a separate
 * static check on the raw text tells whether the two round fields hold usable numbers.
 */
#include "model/PickInfo.h"

PickInfo::PickInfo(const JsonValue& value) {
    input(value);
}

const JsonFields& PickInfo::fields() const {
    static const JsonFields table{NetPacket::fields(),
                                  {
                                      {"game_id", &PickInfo::game_id},
                                      {"whos_turn", &PickInfo::whos_turn},
                                      {"enemy_max_multiple", &PickInfo::enemy_max_multiple},
                                      {"enemy_pick", &PickInfo::enemy_pick},
                                  }};
    return table;
}

bool PickInfo::fnRoundFieldsValid(const std::string& replyText, double ratioCap) {
    const JsonValue reply = NetPacket::fnReplyObject(replyText);
    // With a ratioCap of 5, a whos_turn of 1 and an enemy_max_multiple of 5 pass; a 2 or a 6
    // fails.
    return NetPacket::fnWholeIn(reply, "whos_turn", 0, 1) &&
           NetPacket::fnWholeIn(reply, "enemy_max_multiple", 0, ratioCap);
}
