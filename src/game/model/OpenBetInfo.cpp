/*
 * Turns the reply that opens a match into typed values: the match id, coins, the opponent's name
 * and level, and the player's cards.
 */
#include "model/OpenBetInfo.h"

OpenBetInfo::OpenBetInfo(const JsonValue& value) {
    // Runs after the header's defaults are set, so they cannot overwrite what it reads.
    input(value);
}

const JsonFields& OpenBetInfo::fields() const {
    static const JsonFields table{NetPacket::fields(),
                                  {
                                      {"game_id", &OpenBetInfo::game_id},
                                      {"player_coin", &OpenBetInfo::player_coin},
                                      {"enemy_uuid", &OpenBetInfo::enemy_uuid},
                                      {"enemy_name", &OpenBetInfo::enemy_name},
                                      {"enemy_level", &OpenBetInfo::enemy_level},
                                      {"player_cards", &OpenBetInfo::player_cards},
                                  }};
    return table;
}
