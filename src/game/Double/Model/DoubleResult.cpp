/*
 * Adds the names of the drawn card and the settlement to those of NetPacket, so that one input
 * call covers both parts of the reply.
 */
#include "Double/Model/DoubleResult.h"

DoubleResult::DoubleResult(const JsonValue& value) {
    input(value);
}

const JsonFields& DoubleResult::fields() const {
    static const JsonFields table{NetPacket::fields(),
                                  {
                                      {"game_id", &DoubleResult::game_id},
                                      {"result_card", &DoubleResult::result_card},
                                      {"win_lose", &DoubleResult::win_lose},
                                      {"player_coin", &DoubleResult::player_coin},
                                  }};
    return table;
}
