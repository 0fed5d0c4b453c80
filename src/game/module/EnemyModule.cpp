/*
 * Plays the opponent's side of the table, drawing its decisions at random. fnEnemyDecision() and
 * fnBuying() show the turn sign and start a timer, with m_turn telling which turn it is for;
 * onTurnTimer() then decides the bet or runs the exchange. A bet ends in a POKER_EVENT whose
 * detail names a fold, call or raise. construct() must run before the game methods, as they use
 * its children unchecked. A pause stops the timer but keeps m_turn, and fnResume() needs both
 * m_turn and a visible turn sign to start it again.
 */
#include "module/EnemyModule.h"

#include <cmath>

#include "GameConfig.h"
#include "event/PokerEvent.h"
#include "item/ActionMsg.h"
#include "item/BetCoin.h"
#include "item/CardResult.h"
#include "lib/RandomMachine.h"
#include "model/GameTable.h"
#include "model/OpenBetInfo.h"
#include "model/SecondBetInfo.h"
#include "platform/core/Numbers.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/TextField.h"
#include "platform/time/Timer.h"
#include "ui/EnemyPorkerAll.h"

namespace {
// The seconds' whole numbers that delays are drawn from stay far below this.
constexpr double kLongestTurnSeconds = 3600;
}  // namespace

void EnemyModule::construct() {
    plat::Container::construct();
    auto& art = *plat::platform().art;
    m_mcName = art.createAs<plat::Container>("Poker_Enemy_Name");
    m_mcName->setName("name");
    addChild(m_mcName);
    m_porkerAll = plat::create<EnemyPorkerAll>();
    m_porkerAll->setName("cards");
    m_porkerAll->setPosition(350, 212.35);
    addChild(m_porkerAll);
    m_betCoin = plat::create<BetCoin>(BetCoin::Side::Enemy);
    m_betCoin->setName("pile");
    m_betCoin->setPosition(360, 395);
    // Hidden until fnGameStart() shows it with an empty pile.
    m_betCoin->setVisible(false);
    addChild(m_betCoin);
    m_mcEnemyTurn = art.create("Poker_Msg_Enemy_Turn");
    m_mcEnemyTurn->setName("turn");
    m_mcEnemyTurn->setPosition(100, 360);
    m_mcEnemyTurn->setVisible(false);
    addChild(m_mcEnemyTurn);
    m_actionMsg = plat::create<ActionMsg>();
    m_actionMsg->setName("action");
    m_actionMsg->setPosition(360, 444);
    m_actionMsg->setVisible(false);
    addChild(m_actionMsg);
    m_cardResult = plat::create<CardResult>();
    m_cardResult->setName("result");
    m_cardResult->setY(360);
    m_cardResult->setVisible(false);
    addChild(m_cardResult);
}

EnemyModule::~EnemyModule() {
    // The listener points at this object, so the timer is stopped before the object goes.
    if (m_turnTimer) m_turnTimer->stop();
}

std::shared_ptr<plat::TextField> EnemyModule::nameField(const std::string& name) const {
    return m_mcName->getChildByNameAs<plat::TextField>(name);
}

bool EnemyModule::turnTimerRunning() const {
    return m_turnTimer && m_turnTimer->running();
}

void EnemyModule::m_nCoin(double amount) {
    // Written as a negation so that NaN is refused along with 0 and negative amounts.
    if (!(amount > 0)) return;
    // Adds and does not replace: 100 and then 50 makes a pile of 150.
    m_nCoinTotal += amount;
    m_betCoin->m_nBetCoins(m_nCoinTotal);
}

void EnemyModule::fnSetName(const std::string& name, int32_t level) {
    // The id shown is 0 while no opening reply is stored.
    const int32_t gameId = GameConfig::game_openBetInfo ? GameConfig::game_openBetInfo->game_id : 0;
    if (auto f = nameField("txt_name")) f->setText(name);
    if (auto f = nameField("txt_level")) f->setText("LV- " + std::to_string(level));
    if (auto f = nameField("txt_game_id")) f->setText("ID: " + std::to_string(gameId));
}

void EnemyModule::fnGameStart() {
    m_nCoinTotal = 0;
    m_porkerAll->fnNewGame();
    m_betCoin->m_nBetCoins(0);
    m_betCoin->setVisible(true);
    m_mcEnemyTurn->setVisible(false);
}

void EnemyModule::fnDeal(const std::vector<int32_t>& cards) {
    m_porkerAll->fnDeal(cards, false);
}

void EnemyModule::fnPickCardFinish() {
    m_porkerAll->fnShowPickCard();
}

// For 10 seconds n is 9 and the pick is 1000 to 9000 ms; 2.5 rounds up to 3 and gives 1000 or
// 2000. One second or less, or NaN, gives 0.
int64_t EnemyModule::fnDecisionDelay(double seconds) {
    // One entry per whole second from 1 below the given seconds; picked by place, without
    // building the list.
    if (!(seconds > 1)) return 0;
    // Capped before the cast, so that a huge or infinite value still fits an integer.
    const double capped = seconds < kLongestTurnSeconds ? seconds : kLongestTurnSeconds;
    const auto n = static_cast<std::size_t>(plat::toInt64(std::ceil(capped)) - 1);
    return static_cast<int64_t>(RandomMachine::fnGetRanIndex(n) + 1) * 1000;
}

void EnemyModule::fnEnemyDecision(int32_t enemyUnits, int32_t playerUnits, int32_t cap,
                                  double seconds) {
    m_mcEnemyTurn->setVisible(true);
    m_actionMsg->setVisible(false);
    // Differences of any two 32-bit units, clamped: the rule below only compares them.
    const auto clamped = [](std::int64_t v) { return plat::toInt32(static_cast<double>(v)); };
    // Kept in members because fnDecide() runs later, from the timer. With 1 enemy unit, 3 player
    // units and a cap of 5, the minimum is 2, which matches the player, and the maximum is 4.
    m_nEnemyCanBetMaxMultiple = cap;
    m_nMinMutiple = clamped(std::int64_t{playerUnits} - enemyUnits);
    m_nMaxMultiple = clamped(std::int64_t{cap} - enemyUnits);
    m_nPlayerMultiple = playerUnits;
    fnStartTurnTimer(fnDecisionDelay(seconds), Turn::Bet);
}

void EnemyModule::fnBuying() {
    m_mcEnemyTurn->setVisible(true);
    // Without a table the delay is 0, but the exchange still goes through the timer.
    const double seconds = GameConfig::game_table ? GameConfig::game_table->time_buying : 0;
    fnStartTurnTimer(fnDecisionDelay(seconds), Turn::Buying);
}

void EnemyModule::fnStartTurnTimer(int64_t delayMs, Turn turn) {
    // Drops the earlier turn first, so that two timers never wait at once.
    fnDropTimer();
    m_turn = turn;
    m_turnTimer = std::make_shared<plat::Timer>(static_cast<double>(delayMs), 1);
    m_turnTimer->addEventListener(plat::TimerEvent::TIMER,
                                  plat::listener(this, &EnemyModule::onTurnTimer));
    // While the app is paused the timer is only prepared; m_turn is already set, which lets
    // fnResume() start it.
    if (!GameConfig::appPause) m_turnTimer->start();
}

void EnemyModule::fnDropTimer() {
    if (!m_turnTimer) return;
    m_turnTimer->stop();
    // Anything else still holding the timer can then no longer make it call back here.
    m_turnTimer->removeAllEventListeners();
    m_turnTimer.reset();
}

void EnemyModule::onTurnTimer(plat::Event&) {
    const Turn turn = m_turn;
    // Fired once: a resume must not run the same turn again.
    m_turn = Turn::None;
    if (turn == Turn::Bet) fnDecide();
    if (turn == Turn::Buying) fnBuyingNow();
}

void EnemyModule::fnDecide() {
    // Folds when no unit is left under the cap, or when the player is already past it, as with 6
    // units against a cap of 5.
    if (m_nMaxMultiple <= 0 || m_nEnemyCanBetMaxMultiple < m_nPlayerMultiple) {
        fnSend(PokerEvent::POKER_ENEMY_FOLD_EVENT, 0, false);
        return;
    }
    // The list 0, 1, 1, 1, 1, 1, 1: its first place, a fold, comes one time in twelve.
    if (RandomMachine::fnGetRanIndex(7) == 0) {
        fnSend(PokerEvent::POKER_ENEMY_FOLD_EVENT, 0, false);
        return;
    }
    const int32_t low = m_nMinMutiple;
    // Counted in 64 bits, since the + 1 could overflow an int32_t.
    const std::int64_t span = std::int64_t{m_nMaxMultiple} - low + 1;
    if (span <= 0) {
        // The player is past what the opponent may still put in.
        fnSend(PokerEvent::POKER_ENEMY_FOLD_EVENT, 0, false);
        return;
    }
    // A low of 2 and a span of 3 give 2, 3 or 4 units.
    const int32_t k =
        low + static_cast<int32_t>(RandomMachine::fnGetRanIndex(static_cast<std::size_t>(span)));
    // A pick of 0, possible when both sides have put in the same, adds no coins.
    if (k > 0) {
        const double ante = GameConfig::game_table ? GameConfig::game_table->bet : 0;
        m_nCoin(k * ante);
        // Must come before the comparison below. From 1 unit, a k of 2 makes 3, equal to the
        // player's 3 and so a call; a k of 3 makes 4, a raise.
        m_nActionMaxMutiple += k;
    }
    fnSend(m_nActionMaxMutiple == m_nPlayerMultiple ? PokerEvent::POKER_ENEMY_CALL_EVENT
                                                    : PokerEvent::POKER_ENEMY_RAISE_EVENT,
           k, true);
}

void EnemyModule::fnBuyingNow() {
    // Set before the exchange starts, so code that runs from it already reads true.
    m_bBuyingConfirmed = true;
    m_mcEnemyTurn->setVisible(false);
    m_porkerAll->fnBuyingConfirm();
}

void EnemyModule::fnSend(const char* detail, int32_t units, bool withUnits) {
    PokerEvent e(PokerEvent::POKER_EVENT, detail, false);
    // A fold carries no argument; a call or raise carries the units added in this turn, not the
    // round's total.
    if (withUnits) e.m_eventArgs = static_cast<int>(units);
    dispatchEvent(e);
}

void EnemyModule::fnAction(const std::string& word) {
    m_strActionWord = word;
    m_actionMsg->setVisible(true);
    m_actionMsg->fnAction(word);
    // Hiding the sign also keeps fnResume() from starting the timer again.
    m_mcEnemyTurn->setVisible(false);
}

void EnemyModule::fnHideDecision() {
    m_actionMsg->setVisible(false);
}

void EnemyModule::fnOpenCard() {
    m_porkerAll->fnOpenCard();
}

void EnemyModule::fnShowCardResult() {
    m_cardResult->setVisible(true);
    const auto& info = GameConfig::game_2ndBetInfo;
    // The name is empty while no showdown reply is stored.
    m_cardResult->fnShowResult(info ? info->enemy_reward : std::string());
}

void EnemyModule::fnPause() {
    // m_turn is left alone, so the waiting turn is not lost.
    if (m_turnTimer && m_turnTimer->running()) m_turnTimer->stop();
}

void EnemyModule::fnResume() {
    // A turn that has fired has left m_turn at None, and one already shown by fnAction() has a
    // hidden sign; neither may run again.
    if (m_turnTimer && !m_turnTimer->running() && m_turn != Turn::None &&
        m_mcEnemyTurn->visible()) {
        m_turnTimer->reset();
        m_turnTimer->start();
    }
}

void EnemyModule::fnDestory() {
    // Cleared along with the timer, so no turn is left marked as waiting.
    m_turn = Turn::None;
    fnDropTimer();
}
