/*
 * Turns player data into the JSON that replies carry, working only from its arguments and the
 * skill catalogue. The sign-in reply is the largest piece: it walks the skills once, fills two
 * parallel arrays through the smaller builders, and adds the match record and account fields
 * around them.
 */
#include "gameserver/PlayerJson.h"

#include <cmath>

#include "gameserver/RouteTable.h"

namespace gs {

namespace {

// Current and next levels both pass through here, so the two always carry the same four keys.
nlohmann::json levelJson(const catalogue::SkillLevel& s) {
    return {{"level", s.level}, {"value", s.value}, {"coin", s.coin}, {"diamond", s.diamond}};
}

}  // namespace

nlohmann::json skillJson(int skill, int level) {
    return levelJson(catalogue::skillLevel(skill, level));
}

nlohmann::json nextSkillJson(int skill, int level) {
    return levelJson(catalogue::nextSkillLevel(skill, level));
}

// With no matches played the rate is 0.0, which avoids a division by zero. Otherwise 2 wins and 1
// loss give 2000 / 3 = 666.67, rounded to 667 and sent as 0.667.
nlohmann::json recordJson(int win, int lose) {
    const int played = win + lose;
    // A fraction of matches won, to three places.
    const double rate = played > 0 ? std::round(1000.0 * win / played) / 1000.0 : 0.0;
    return {{"win", win}, {"lose", lose}, {"rate", rate}};
}

nlohmann::json signinReply(const PlayerState& p, const std::string& token, std::int64_t expire) {
    nlohmann::json skills = nlohmann::json::array();
    nlohmann::json next = nlohmann::json::array();
    // Position i in both arrays is the skill number, so neither array may skip an entry.
    for (int i = 0; i < catalogue::kSkillCount; ++i) {
        skills.push_back(skillJson(i, p.skills[i]));
        next.push_back(nextSkillJson(i, p.skills[i]));
    }
    nlohmann::json reply = {
        {"result", code::kOk},
        {"token", token},
        {"expire", expire},
        {"coin", p.coin},
        {"diamond", p.diamond},
        {"level", p.level},
        {"exp", p.exp},
        {"next_exp", catalogue::nextExp(p.level)},
        {"refill_timestamp", p.refillAt},
        {"reward_coin", p.rewardCoin},
        {"reward_diamond", p.rewardDiamond},
        {"uncomplete_game_id", p.uncompleteGameId},
        {"uncomplete_winlose", p.uncompleteWinlose},
        {"coin_back_pool", p.coinBackPool},
        {"nickname", p.nickname},
        {"exchange_rate", catalogue::kCoinsPerDiamond},
        {"skills", skills},
        {"skills_next", next},
        {"player_record", recordJson(p.win, p.lose)},
    };
    // The client reads only an absent key as "not bound".
    if (p.fbId) reply["fb_id"] = *p.fbId;
    return reply;
}

}  // namespace gs
