/*
 * Fills the signed-in player from JSON, then repairs the two skill lists so that code indexing
 * them finds an object in each slot. The constructor runs the repair once; PlayerInfo runs it
 * again whenever it replaces a list.
 */
#include "model/Player.h"

Player::Player(const JsonValue& value) {
    input(value);
    // Must follow input(), which fills the lists; run earlier, it would find nothing to pad.
    completeSkills();
}

// Three skills with one next level end up with three next levels, the last two default; a
// skills_next longer than skills is not cut.
void Player::completeSkills() {
    // Every held skill has its next level; a missing or null one is a default Skill.
    if (skills_next.size() < skills.size()) skills_next.resize(skills.size());
    for (auto& next : skills_next) {
        if (!next) next = std::make_shared<Skill>();
    }
    for (auto& current : skills) {
        if (!current) current = std::make_shared<Skill>();
    }
}

const JsonFields& Player::fields() const {
    static const JsonFields table{
        {"token", &Player::token},
        {"expire", &Player::expire},
        {"coin", &Player::coin},
        {"diamond", &Player::diamond},
        {"level", &Player::level},
        {"exp", &Player::exp},
        {"next_exp", &Player::next_exp},
        {"refill_timestamp", &Player::refill_timestamp},
        {"reward_coin", &Player::reward_coin},
        {"reward_diamond", &Player::reward_diamond},
        {"uncomplete_game_id", &Player::uncomplete_game_id},
        {"uncomplete_winlose", &Player::uncomplete_winlose},
        {"fb_id", &Player::fb_id},
        {"coin_back_pool", &Player::coin_back_pool},
        {"nickname", &Player::nickname},
        {"exchange_rate", &Player::exchange_rate},
        {"skills", &Player::skills},
        {"skills_next", &Player::skills_next},
        {"player_record", &Player::player_record},
    };
    return table;
}
