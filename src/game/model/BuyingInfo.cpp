/*
 * Fills the card-exchange reply from JSON through a table that maps each key to a member.
 */
#include "model/BuyingInfo.h"

BuyingInfo::BuyingInfo(const JsonValue& value) {
    // Called here and not in a base constructor, because only now does the virtual fields()
    // resolve to this class's table.
    input(value);
}

const JsonFields& BuyingInfo::fields() const {
    static const JsonFields table{NetPacket::fields(),
                                  {
                                      {"game_id", &BuyingInfo::game_id},
                                      {"whos_turn", &BuyingInfo::whos_turn},
                                      {"player_reward", &BuyingInfo::player_reward},
                                      {"enemy_max_multiple", &BuyingInfo::enemy_max_multiple},
                                      {"player_replace_cards", &BuyingInfo::player_replace_cards},
                                      {"player_cards", &BuyingInfo::player_cards},
                                  }};
    return table;
}
