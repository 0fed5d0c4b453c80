/*
 * Builds the display parts of the player's side and turns a finished card pick into a server
 * request whose checked reply is kept in GameConfig. A pick runs through fnPickCard,
 * fnPickCardFinish, fnRequestPick and onPick, which dispatches NET_PICK_FINISH_EVENT so that a
 * listener can carry the match on. The request is also registered under GAME_RECONNECT_EVENT and
 * stays there after a failure until onPick or fnDestory removes it. construct has to run first,
 * since the game methods use its parts without a null test.
 */
#include "module/PlayerModule.h"

#include <nlohmann/json.hpp>

#include "GameConfig.h"
#include "Protocol.h"
#include "SessionManager.h"
#include "event/GameEvent.h"
#include "event/NetConnectionEvent.h"
#include "item/ActionMsg.h"
#include "item/BetCoin.h"
#include "item/CardResult.h"
#include "lib/net/NetEvent.h"
#include "model/GameTable.h"
#include "model/OpenBetInfo.h"
#include "model/PickInfo.h"
#include "model/PlayerInfo.h"
#include "model/SecondBetInfo.h"
#include "platform/core/Platform.h"
#include "platform/core/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "ui/ErrorMessagePanel.h"
#include "ui/PlayerPorkerAll.h"
#include "util/EventManager.h"
#include "util/GameBus.h"
#include "util/SessionToken.h"

namespace {
constexpr int32_t kHighestCard = 52;  // 52 cards and the joker

// The opponent's two shown cards: two distinct card indexes.
bool validPick(const PickInfo& info) {
    // The size is tested first because the last line reads indexes 0 and 1. {0, 52} passes, {5, 5}
    // and {5, 53} fail.
    if (info.enemy_pick.size() != 2) return false;
    for (int32_t card : info.enemy_pick) {
        if (card < 0 || card > kHighestCard) return false;
    }
    return info.enemy_pick[0] != info.enemy_pick[1];
}
}  // namespace

// Child order is drawing order: lower layer, pile, card row, upper layer, then the signs. The two
// empty layers exist so that the pile can be moved below or above the cards later.
void PlayerModule::construct() {
    plat::Container::construct();
    auto& art = *plat::platform().art;
    m_mcLower = plat::create<plat::Container>();
    m_mcLower->setName("lower");
    addChild(m_mcLower);
    m_betCoin = plat::create<BetCoin>(BetCoin::Side::Player);
    m_betCoin->setName("pile");
    m_betCoin->setPosition(360, 695);
    m_betCoin->setVisible(false);
    addChild(m_betCoin);
    m_porkerAll = plat::create<PlayerPorkerAll>();
    m_porkerAll->setName("cards");
    m_porkerAll->setPosition(350, 852);
    addChild(m_porkerAll);
    m_mcUpper = plat::create<plat::Container>();
    m_mcUpper->setName("upper");
    addChild(m_mcUpper);
    m_mcYourTurn = art.create("Poker_Msg_Your_Turn");
    m_mcYourTurn->setName("turn");
    m_mcYourTurn->setPosition(100, 700);
    m_mcYourTurn->setVisible(false);
    addChild(m_mcYourTurn);
    m_actionMsg = plat::create<ActionMsg>();
    m_actionMsg->setName("action");
    m_actionMsg->setPosition(360, 550);
    m_actionMsg->setVisible(false);
    addChild(m_actionMsg);
    m_cardResult = plat::create<CardResult>();
    m_cardResult->setName("result");
    m_cardResult->setY(1000);
    m_cardResult->setVisible(false);
    addChild(m_cardResult);
}

PlayerModule::~PlayerModule() = default;

void PlayerModule::m_nCoin(double amount) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // amounts.
    if (!(amount > 0)) return;
    m_nCoinTotal += amount;
    // The pile gets the new total, not the increment: 100 followed by 200 passes 100, then 300.
    m_betCoin->m_nBetCoins(m_nCoinTotal);
}

void PlayerModule::fnGameStart() {
    // Set directly, because m_nCoin(0) would be ignored by its own guard.
    m_nCoinTotal = 0;
    m_porkerAll->fnNewGame();
    m_mcYourTurn->setVisible(false);
    m_betCoin->m_nBetCoins(0);
    m_betCoin->setVisible(true);
}

void PlayerModule::fnDeal(const std::vector<int32_t>& cards) {
    m_porkerAll->fnDeal(cards, true);
}

void PlayerModule::fnPickCard() {
    m_porkerAll->fnPickCard();
}

void PlayerModule::fnPickCardFinish() {
    const std::vector<int32_t> picks = m_porkerAll->fnShowPickCard();
    // The picks sit at indexes 0 and 3 of the returned list: {7, 1, 2, 9, 3, 4} gives 7 and 9.
    // With fewer than six entries nothing is sent and m_arPick keeps its old content.
    if (picks.size() < 6) {
        plat::trace("PlayerModule: the row placed fewer than two picks");
        return;
    }
    m_arPick = {picks[0], picks[3]};
    plat::Event none("");
    fnRequestPick(none);
}

// Serves the first send and each reconnect alike. It builds the parameters afresh from m_arPick,
// so a retry carries the same picks.
void PlayerModule::fnRequestPick(plat::Event&) {
    if (m_bDestroyed) return;
    GameBus::fnTrigger(GameEvent::GAME_LOADING_DISPLAY_EVENT);
    EventManager::instance().register_(GameEvent::GAME_RECONNECT_EVENT,
                                       plat::listener(this, &PlayerModule::fnRequestPick));
    const std::string token = SessionToken::fnOfPlayer();
    const int32_t gameId = GameConfig::game_openBetInfo ? GameConfig::game_openBetInfo->game_id : 0;
    SessionManager::instance().request(Protocol::GAME_PICK,
                                       NetParams{{"token", token},
                                                 {"game_id", gameId},
                                                 {"player_pick", nlohmann::ordered_json(m_arPick)}},
                                       plat::bind(this, &PlayerModule::onPick),
                                       plat::bind(this, &PlayerModule::onPickFail));
}

void PlayerModule::onPick(NetEvent& e) {
    // The loading overlay and the retry registration are cleared before the m_bDestroyed test, so
    // a reply that comes after fnDestory still cleans up both.
    GameBus::fnTrigger(GameEvent::GAME_LOADING_HIDE_EVENT);
    EventManager::instance().remove(GameEvent::GAME_RECONNECT_EVENT,
                                    plat::listener(this, &PlayerModule::fnRequestPick));
    if (m_bDestroyed) return;
    if (e.result != 1) {
        fnPickError(e.result);
        return;
    }
    auto info = std::make_shared<PickInfo>(JsonValue(e.text()));
    if (!validPick(*info)) {
        plat::trace("PlayerModule: the pick reply's shown cards are not two card indexes");
        fnPickError(e.result);
        return;
    }
    const double ratio = GameConfig::game_table ? GameConfig::game_table->max_ratio1 : 0;
    if (!PickInfo::fnRoundFieldsValid(e.text(), ratio)) {
        plat::trace("PlayerModule: the pick reply's first mover or cap is not one the table has");
        fnPickError(e.result);
        return;
    }
    // Stored before the event goes out, because SectionBattle reads the first mover and the
    // opponent's cap from this record afterwards.
    GameConfig::game_pickInfo = info;
    NetConnectionEvent done(NetConnectionEvent::NET_EVENT,
                            NetConnectionEvent::NET_PICK_FINISH_EVENT, false);
    dispatchEvent(done);
}

void PlayerModule::fnPickError(int32_t code) {
    nlohmann::ordered_json record = {{"result", code}};
    ErrorMessagePanel::fnPost("onPick " + record.dump());
}

void PlayerModule::onPickFail(NetEvent&) {
    plat::trace("PlayerModule: the pick request failed; it stays registered for the retry");
}

void PlayerModule::fnPlayerDecision() {
    m_mcYourTurn->setVisible(true);
    m_actionMsg->setVisible(false);
    // Puts the pile in front of the card row while the player decides; fnBuyingTime moves it
    // behind the row for the exchange.
    m_mcUpper->addChild(m_betCoin);
}

void PlayerModule::fnAction(const std::string& word) {
    // SectionBattle's turn rule reads this word; an empty one means the player hasn't acted in
    // this round.
    m_strActionWord = word;
    m_actionMsg->setVisible(true);
    m_actionMsg->fnAction(word);
    m_mcYourTurn->setVisible(false);
}

void PlayerModule::fnHideDecision() {
    m_actionMsg->setVisible(false);
}

void PlayerModule::fnBuyingTime() {
    m_mcYourTurn->setVisible(true);
    m_porkerAll->fnBuyingTime();
    m_mcLower->addChild(m_betCoin);
}

void PlayerModule::fnBuyingConfirm() {
    m_porkerAll->fnBuyingConfirm();
    // SectionBattle checks this flag to see whether the player's exchange is already done.
    m_bBuyingConfirmed = true;
    m_mcYourTurn->setVisible(false);
}

void PlayerModule::fnShowCardResult() {
    m_cardResult->setVisible(true);
    const auto& info = GameConfig::game_2ndBetInfo;
    m_cardResult->fnShowResult(info ? info->player_reward : std::string());
}

void PlayerModule::fnDestory() {
    // From here on fnRequestPick sends nothing and onPick stops after its clean-up.
    m_bDestroyed = true;
    EventManager::instance().remove(GameEvent::GAME_RECONNECT_EVENT,
                                    plat::listener(this, &PlayerModule::fnRequestPick));
}
