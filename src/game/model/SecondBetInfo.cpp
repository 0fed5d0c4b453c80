/*
 * Turns the showdown reply into typed values: the result in coins, both hands and their names,
 * experience, rewards and a nested PlayerRecord. The constructor hands the JSON to input(), and
 * fields() supplies the table that ties each key to a member. EnemyModule takes the opponent's
 * hand name from here.
 */
#include "model/SecondBetInfo.h"

SecondBetInfo::SecondBetInfo(const JsonValue& value) {
    // Called in this constructor and not in a base one, where a virtual fields() would not yet
    // reach this class.
    input(value);
}

const JsonFields& SecondBetInfo::fields() const {
    // Built once, on the first call, and shared by all objects: it holds member pointers, not
    // values.
    static const JsonFields table{NetPacket::fields(),
                                  {
                                      {"game_id", &SecondBetInfo::game_id},
                                      {"winlose", &SecondBetInfo::winlose},
                                      {"player_coin", &SecondBetInfo::player_coin},
                                      {"player_diamond", &SecondBetInfo::player_diamond},
                                      {"player_reward", &SecondBetInfo::player_reward},
                                      {"enemy_reward", &SecondBetInfo::enemy_reward},
                                      {"level", &SecondBetInfo::level},
                                      {"exp", &SecondBetInfo::exp},
                                      {"next_exp", &SecondBetInfo::next_exp},
                                      {"reward_coin", &SecondBetInfo::reward_coin},
                                      {"reward_diamond", &SecondBetInfo::reward_diamond},
                                      {"jp_bonus", &SecondBetInfo::jp_bonus},
                                      {"coin_back_pool", &SecondBetInfo::coin_back_pool},
                                      {"player_cards", &SecondBetInfo::player_cards},
                                      {"enemy_cards", &SecondBetInfo::enemy_cards},
                                      {"player_record", &SecondBetInfo::player_record},
                                  }};
    return table;
}
