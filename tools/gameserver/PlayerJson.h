#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "gameserver/Store.h"

// The player's records as replies carry them.
namespace gs {

nlohmann::json skillJson(int skill, int level);
nlohmann::json nextSkillJson(int skill, int level);
nlohmann::json recordJson(int win, int lose);  // {win, lose, rate}

// The sign-in reply, "result" included; without "fb_id" when the account has no binding.
nlohmann::json signinReply(const PlayerState& player, const std::string& token,
                           std::int64_t expire);

}  // namespace gs
