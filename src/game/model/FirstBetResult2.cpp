/*
 * Maps the reply that ends a match by a fold: the result, the new balances and level, the rewards
 * and the player's cards.
 */
#include "model/FirstBetResult2.h"

FirstBetResult2::FirstBetResult2(const JsonValue& value) {
    input(value);
}

const JsonFields& FirstBetResult2::fields() const {
    // The strings are the keys of the reply, so a member can be renamed freely while its string
    // must stay. A new member also needs a row here, or it keeps its default from the header
    // whatever the reply carries.
    static const JsonFields table{NetPacket::fields(),
                                  {
                                      {"game_id", &FirstBetResult2::game_id},
                                      {"winlose", &FirstBetResult2::winlose},
                                      {"player_coin", &FirstBetResult2::player_coin},
                                      {"player_diamond", &FirstBetResult2::player_diamond},
                                      {"level", &FirstBetResult2::level},
                                      {"exp", &FirstBetResult2::exp},
                                      {"next_exp", &FirstBetResult2::next_exp},
                                      {"reward_coin", &FirstBetResult2::reward_coin},
                                      {"reward_diamond", &FirstBetResult2::reward_diamond},
                                      {"player_reward", &FirstBetResult2::player_reward},
                                      {"jp_bonus", &FirstBetResult2::jp_bonus},
                                      {"coin_back_pool", &FirstBetResult2::coin_back_pool},
                                      {"player_cards", &FirstBetResult2::player_cards},
                                      {"player_record", &FirstBetResult2::player_record},
                                  }};
    return table;
}
