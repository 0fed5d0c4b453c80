/*
 * Runs the wait between choosing a duel and the battle screen. construct takes one of three ways
 * by the GameConfig flags: bAgain requests an open bet against the last opponent, bOther one that
 * excludes that opponent, and otherwise the searching phase starts at once. A reply that holds a
 * bet joins the same chain of timed phases, which ends in fnGoBattle dispatching the next-section
 * event. The coin bobs on its own tween loop meanwhile; m_bExited stops that loop and keeps a late
 * reply from moving the game on.
 */
#include "section/SectionConnecting.h"

#include <string>
#include <vector>

#include "GameConfig.h"
#include "Protocol.h"
#include "SessionManager.h"
#include "conf/musicConfig.h"
#include "event/GameEvent.h"
#include "handler/QXZMusicHandler.h"
#include "item/OpenBetReply.h"
#include "lib/QXZModeCheck.h"
#include "lib/RandomMachine.h"
#include "lib/TxtLangTransfer.h"
#include "lib/net/NetEvent.h"
#include "model/GameTable.h"
#include "model/OpenBetInfo.h"
#include "model/PlayerInfo.h"
#include "platform/core/Platform.h"
#include "platform/core/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenService.h"
#include "util/EventManager.h"
#include "util/GameBus.h"
#include "util/SessionToken.h"

namespace {

constexpr double kCoinX = 360;
constexpr double kCoinRestY = 600;
constexpr double kCoinTopY = 550;
constexpr std::int64_t kHalfBobMs = 1000;
constexpr std::int64_t kDevelopmentWaitMs = 100;
// One entry is drawn per phase, so a fresh duel waits between 1000 + 200 = 1200 ms and 2500 + 2000
// = 4500 ms in total.
const std::vector<int> kSearchingWaits = {1000, 1500, 2000, 2500};
const std::vector<int> kConnectingWaits = {200, 400, 800, 1000, 1500, 2000};

// A debug build ignores the list, so searching and connecting together take 200 ms. The list must
// not be empty, since a value is drawn from it without a check here.
std::int64_t waitOf(const std::vector<int>& choices) {
    if (QXZModeCheck::isDebugBuild()) return kDevelopmentWaitMs;
    return RandomMachine::fnGetRanOneValue(choices);
}

std::string lastEnemy() {
    return GameConfig::game_openBetInfo ? GameConfig::game_openBetInfo->enemy_uuid : std::string();
}

}  // namespace

void SectionConnecting::construct() {
    QXZSectionBase::construct();
    setName("connecting");
    auto& art = *plat::platform().art;
    m_mcBg = art.create("Poker_Lobby_Bg");
    m_mcBg->setName("bg");
    addChild(m_mcBg);
    m_mcCoin = art.create("Poker_Loading");
    m_mcCoin->setName("coin");
    m_mcCoin->setPosition(kCoinX, kCoinRestY);
    m_mcCoin->setVisible(false);
    addChild(m_mcCoin);
    m_mcConnecting = art.createAs<plat::Container>("Poker_Connecting");
    m_mcConnecting->setName("phase");
    m_mcConnecting->setVisible(false);
    m_txtConnecting = m_mcConnecting->getChildByNameAs<plat::TextField>("txt_connecting");
    addChild(m_mcConnecting);
    fnBobUp();

    auto music = QXZMusicHandler::fnGetInstance();
    // bAgain is tested first and wins if both flags are set. A rematch with the same opponent
    // keeps change_enemy_remind as it was, while the other two ways draw a new value.
    if (GameConfig::bAgain) {
        music->fnResume();
        plat::Event none("");
        fnRequestAgain(none);
    } else if (GameConfig::bOther) {
        music->fnSelectMusic(musicConfig::BATTLE_MUSIC(), 0.5);
        plat::Event none("");
        fnRequestOther(none);
    } else {
        GameConfig::change_enemy_remind =
            RandomMachine::fnGetRanOneValue(GameConfig::ar_enemy_leave);
        music->fnSelectMusic(musicConfig::BATTLE_MUSIC(), 0.5);
        fnSearching();
    }
}

void SectionConnecting::fnResize() {
    const double x = GameConfig::object_adjuct_position_x;
    m_mcBg->setX(360 + x);
    m_mcConnecting->setX(x);
    // Changes x alone, as y belongs to the bob tween; a resize in mid-bob doesn't make the coin
    // jump.
    m_mcCoin->setX(kCoinX + x);
}

// One half of an endless loop: the coin rises from 600 to 550 in a second, then completion calls
// fnBobDown, which leads back here. The exit flag breaks the circle.
void SectionConnecting::fnBobUp() {
    auto tweens = plat::platform().tweens;
    if (m_bExited || !tweens) return;
    tweens->to(m_mcCoin, kHalfBobMs, {{"y", kCoinTopY}},
               plat::TweenOptions()
                   .ease("easeOutQuart")
                   .onComplete(plat::bind(this, &SectionConnecting::fnBobDown)));
}

void SectionConnecting::fnBobDown() {
    auto tweens = plat::platform().tweens;
    if (m_bExited || !tweens) return;
    tweens->to(m_mcCoin, kHalfBobMs, {{"y", kCoinRestY}},
               plat::TweenOptions()
                   .ease("easeInQuart")
                   .onComplete(plat::bind(this, &SectionConnecting::fnBobUp)));
}

void SectionConnecting::fnShowPhase(const std::string& text) {
    m_mcCoin->setVisible(true);
    m_mcConnecting->setVisible(true);
    if (m_txtConnecting) m_txtConnecting->setText(text);
}

// Keeps one wait pending at most: the previous timer is cancelled before its id is overwritten,
// otherwise it could still fire and fnExit could no longer cancel it.
void SectionConnecting::fnWait(void (SectionConnecting::*next)(), std::int64_t ms) {
    auto& scheduler = *plat::platform().scheduler;
    scheduler.clearTimeout(m_nWait);
    m_nWait = scheduler.setTimeout(plat::bind(this, next), ms);
}

void SectionConnecting::fnSearching() {
    fnShowPhase(TxtLangTransfer::SEARCHING_ENEMY());
    fnWait(&SectionConnecting::fnConnecting, waitOf(kSearchingWaits));
}

void SectionConnecting::fnConnecting() {
    fnShowPhase(TxtLangTransfer::CONNECTING());
    fnWait(&SectionConnecting::fnGoBattle, waitOf(kConnectingWaits));
}

void SectionConnecting::fnGoBattle() {
    // The timer has just fired, so its stale id is dropped.
    m_nWait = 0;
    GameEvent next(GameEvent::GAME_EVENT, GameEvent::GAME_NEXT_SECTION_EVENT);
    dispatchEvent(next);
}

void SectionConnecting::fnRequestAgain(plat::Event&) {
    if (m_bExited) return;
    m_mcConnecting->setVisible(false);
    GameBus::fnTrigger(GameEvent::GAME_LOADING_DISPLAY_EVENT);
    // The step registers itself, so a reconnect event runs it again from the top with the last
    // opponent read afresh; onRematch takes the registration back.
    EventManager::instance().register_(GameEvent::GAME_RECONNECT_EVENT,
                                       plat::listener(this, &SectionConnecting::fnRequestAgain));
    fnSendOpenBet(lastEnemy(), "");
}

void SectionConnecting::fnRequestOther(plat::Event&) {
    if (m_bExited) return;
    // Each try meets a new opponent, with a new count of rematches.
    GameConfig::change_enemy_remind = RandomMachine::fnGetRanOneValue(GameConfig::ar_enemy_leave);
    m_mcConnecting->setVisible(false);
    GameBus::fnTrigger(GameEvent::GAME_LOADING_DISPLAY_EVENT);
    EventManager::instance().register_(GameEvent::GAME_RECONNECT_EVENT,
                                       plat::listener(this, &SectionConnecting::fnRequestOther));
    fnSendOpenBet("", lastEnemy());
}

void SectionConnecting::fnSendOpenBet(const std::string& assign, const std::string& exclude) {
    const std::string token = SessionToken::fnOfPlayer();
    const int32_t tableId = GameConfig::game_table ? GameConfig::game_table->id : 0;
    SessionManager::instance().request(
        Protocol::GAME_OPEN_BET,
        NetParams{
            {"token", token}, {"table_id", tableId}, {"assign", assign}, {"exclude", exclude}},
        plat::bind(this, &SectionConnecting::onRematch),
        plat::bind(this, &SectionConnecting::onRematchFail));
}

// Answers both kinds of request, so both registrations are removed without asking which one was
// made. That and hiding the overlay come before the exit check, because they concern shared state
// that has to be cleared even if the screen has gone.
void SectionConnecting::onRematch(NetEvent& e) {
    GameBus::fnTrigger(GameEvent::GAME_LOADING_HIDE_EVENT);
    auto& bus = EventManager::instance();
    bus.remove(GameEvent::GAME_RECONNECT_EVENT,
               plat::listener(this, &SectionConnecting::fnRequestAgain));
    bus.remove(GameEvent::GAME_RECONNECT_EVENT,
               plat::listener(this, &SectionConnecting::fnRequestOther));
    // The player left with the back key: the lobby has moved on without this match.
    if (m_bExited) return;
    switch (e.result) {
        case -6:
        case -7: {
            GameEvent back(GameEvent::GAME_EVENT, GameEvent::GAME_PREVIOUS_SECTION_EVENT);
            dispatchEvent(back);
            return;
        }
        default: {
            // As in the lobby: a hand that doesn't fit the battle screen's row is refused.
            auto info = OpenBetReply::fnRead(e);
            if (!info) return;
            // Either call just shows its text and sets a timer, so game_openBetInfo below is
            // stored before fnGoBattle can run. With bAgain the opponent is already known and the
            // search phase is skipped.
            if (GameConfig::bAgain) {
                fnConnecting();
            } else {
                fnSearching();
            }
            GameConfig::game_openBetInfo = info;
            // With player_coin 900 and a table bet of 100 the stored balance is 1000; with no
            // table the ante counts as 0.
            const double ante = GameConfig::game_table ? GameConfig::game_table->bet : 0;
            // The balance before the ante; the battle screen takes the ante itself.
            if (GameConfig::game_playerInfo)
                GameConfig::game_playerInfo->coin(info->player_coin + ante);
            return;
        }
    }
}

void SectionConnecting::onRematchFail(NetEvent& e) {
    plat::trace("rematch open bet failed: " + e.type());
}

void SectionConnecting::fnExit() {
    QXZSectionBase::fnExit();
    // Set before the tweens are killed, so that a completion arriving late finds the flag and
    // doesn't start another bob.
    m_bExited = true;
    auto& bus = EventManager::instance();
    bus.remove(GameEvent::GAME_RECONNECT_EVENT,
               plat::listener(this, &SectionConnecting::fnRequestAgain));
    bus.remove(GameEvent::GAME_RECONNECT_EVENT,
               plat::listener(this, &SectionConnecting::fnRequestOther));
    if (plat::hasPlatform()) {
        if (auto scheduler = plat::platform().scheduler) scheduler->clearTimeout(m_nWait);
        if (auto tweens = plat::platform().tweens) tweens->killTweensOf(m_mcCoin);
    }
    m_nWait = 0;
    removeChildren();
}
