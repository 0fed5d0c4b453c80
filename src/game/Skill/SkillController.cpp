/*
 * Takes a raise request from the bus, checks it against the player's levels and balances, asks the
 * server and writes the answer into the player. The bus listeners swap as the list opens and
 * closes: closed, the controller waits for the init event; open, for the destroy and raise events.
 * onRaise() keeps the index in _index, so sendRaise() can run again from the reconnect event,
 * which brings no index.
 */
#include "Skill/SkillController.h"

#include <cmath>
#include <string>

#include "GameConfig.h"
#include "Protocol.h"
#include "SessionManager.h"
#include "Skill/ISkillView.h"
#include "Skill/Model/Skill.h"
#include "Skill/Model/SkillRaise.h"
#include "Skill/SkillRaiseEvent.h"
#include "event/GameEvent.h"
#include "lib/net/NetEvent.h"
#include "lib/net/NetPacket.h"
#include "model/PlayerInfo.h"
#include "util/EventManager.h"
#include "util/GameBus.h"
#include "util/SessionToken.h"

namespace {}  // namespace

SkillController::SkillController(std::shared_ptr<ISkillView> view) : _view(std::move(view)) {}

void SkillController::construct() {
    Object::construct();
    EventManager::instance().register_(EVENT_SKILL_INIT,
                                       plat::listener(this, &SkillController::onInit));
    // The list may have opened before start-up finished: it said "SkillInit" to nobody.
    if (_view && _view->isOpen()) {
        plat::Event init(EVENT_SKILL_INIT);
        onInit(init);
    }
}

void SkillController::onInit(plat::Event&) {
    auto& bus = EventManager::instance();
    bus.remove(EVENT_SKILL_INIT, plat::listener(this, &SkillController::onInit));
    bus.register_(EVENT_SKILL_DESTORY, plat::listener(this, &SkillController::onDestory));
    bus.register_(EVENT_SKILL_RAISE, plat::listener(this, &SkillController::onRaise));
    _started = true;
}

void SkillController::onDestory(plat::Event&) {
    auto& bus = EventManager::instance();
    bus.remove(EVENT_SKILL_DESTORY, plat::listener(this, &SkillController::onDestory));
    bus.remove(EVENT_SKILL_RAISE, plat::listener(this, &SkillController::onRaise));
    bus.register_(EVENT_SKILL_INIT, plat::listener(this, &SkillController::onInit));
    _started = false;
}

void SkillController::onRaise(SkillRaiseEvent& e) {
    const auto& player = GameConfig::game_playerInfo;
    if (!player) return;
    const auto& skills = player->skills();
    const auto& next = player->skills_next();
    // The index must lie in both lists, as both are read below: with 7 current and 5 next levels,
    // index 5 is refused.
    if (e.index < 0 || static_cast<std::size_t>(e.index) >= next.size() ||
        static_cast<std::size_t>(e.index) >= skills.size()) {
        _view->showIndexError();
        return;
    }
    const auto i = static_cast<std::size_t>(e.index);
    if (skills[i] && skills[i]->level == SKILL_MAX_LEVEL) {
        _view->showArrivedTopLevel();
        return;
    }
    // A missing next level counts as free, which leaves the decision to the server.
    const double coin = next[i] ? next[i]->coin : 0;
    const double diamond = next[i] ? next[i]->diamond : 0;
    // A price equal to the balance passes: 500 coins pay for 500. Coins are tested first, so a
    // player short of both hears about coins.
    if (coin > player->coin()) {
        _view->showCoinNotEnought();
        return;
    }
    if (diamond > player->diamond()) {
        _view->showDiamondNotEnought();
        return;
    }
    _index = e.index;
    _view->showLoading();
    // Only fills sendRaise()'s listener signature; the event is not read.
    plat::Event none("");
    sendRaise(none);
}

void SkillController::sendRaise(plat::Event&) {
    // Registered before the request goes out, so a call that fails already has its retry in place.
    EventManager::instance().register_(GameEvent::GAME_RECONNECT_EVENT,
                                       plat::listener(this, &SkillController::sendRaise));
    GameBus::fnTrigger(GameEvent::GAME_LOADING_DISPLAY_EVENT);
    SessionManager::instance().request(
        Protocol::SKILL_RAISE, NetParams{{"token", SessionToken::fnOfPlayer()}, {"skill", _index}},
        plat::bind(this, &SkillController::onReply), plat::bind(this, &SkillController::onFail));
}

// Whatever the result code, a reply ends the retry; only a call that failed keeps it.
void SkillController::onReply(NetEvent& e) {
    _view->hideLoading();
    EventManager::instance().remove(GameEvent::GAME_RECONNECT_EVENT,
                                    plat::listener(this, &SkillController::sendRaise));
    GameBus::fnTrigger(GameEvent::GAME_LOADING_HIDE_EVENT);
    NetPacket packet(JsonValue(e.text()));
    // Codes -5 to -8 lead to the same messages as the checks in onRaise(). Every code but 1
    // returns before the player is touched.
    switch (packet.result) {
        case -8:
            _view->showDiamondNotEnought();
            return;
        case -7:
            _view->showCoinNotEnought();
            return;
        case -6:
            _view->showArrivedTopLevel();
            return;
        case -5:
            _view->showIndexError();
            return;
        case 1:
            break;
        default:
            _view->serverError("protocol :" + std::to_string(e.protocol) +
                               " inner error : " + std::to_string(packet.result));
            return;
    }
    const auto& player = GameConfig::game_playerInfo;
    if (!player) return;
    // The same text is read a second time, now for the raise's own fields. The index applied is
    // the reply's, not _index.
    SkillRaise raise{JsonValue(e.text())};
    player->skill_raise(raise.skill, raise.current_skill, raise.next_skill);
    // A balance missing from the reply is still NaN, fails this test and leaves the player's value
    // alone. Both balances are set before showRaiseSuccess(), because the view sends the refresh
    // event from there.
    if (std::isfinite(raise.player_coin)) player->coin(raise.player_coin);
    if (std::isfinite(raise.player_diamond)) player->diamond(raise.player_diamond);
    _view->showRaiseSuccess(raise);
}

void SkillController::onFail(NetEvent& e) {
    // The retry registration stays: the reconnect panel's button sends the raise again.
    _view->netError("net error : " + std::to_string(e.protocol));
}
