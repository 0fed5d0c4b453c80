/*
 * Copies the token out of the shared player record, checking both pointers first.
 */
#include "util/SessionToken.h"

#include "GameConfig.h"
#include "model/PlayerInfo.h"

std::string SessionToken::fnOfPlayer() {
    const auto& player = GameConfig::game_playerInfo;
    return player && player->token() ? *player->token() : std::string();
}
