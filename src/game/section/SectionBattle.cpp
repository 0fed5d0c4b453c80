/*
 * Plays one match as a chain of statuses: fnSetStatus hands a name to the status sign, a gap-time
 * event comes back through onPokerEvent, and fnStatusGapTime runs that status's step. The steps
 * drive both player modules, the action bar and the countdown, whose events move the chain on. A
 * betting round repeats action, gap and fnNextTurn until fnReportRound sends it off; the checked
 * reply then selects the next status or a delayed outcome. Replies are shared through GameConfig
 * records. fnExit sets m_bExited, which makes late events and round replies stop early.
 */
#include "section/SectionBattle.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <functional>
#include <set>

#include "Enum/EnumAction.h"
#include "Enum/EnumMsg.h"
#include "Enum/EnumStatus.h"
#include "GameConfig.h"
#include "Protocol.h"
#include "SessionManager.h"
#include "event/GameEvent.h"
#include "event/GameMessageEvent.h"
#include "event/NetConnectionEvent.h"
#include "event/PokerEvent.h"
#include "handler/QXZMusicHandler.h"
#include "handler/QXZSoundHandler.h"
#include "item/DecisionTiemr.h"
#include "item/Marquee.h"
#include "item/MsgGameStatus.h"
#include "lib/RandomMachine.h"
#include "lib/VersionNumber.h"
#include "lib/net/NetEvent.h"
#include "lib/net/NetPacket.h"
#include "model/BuyingInfo.h"
#include "model/FirstBetResult1.h"
#include "model/FirstBetResult2.h"
#include "model/GameTable.h"
#include "model/OpenBetInfo.h"
#include "model/PickInfo.h"
#include "model/PlayerInfo.h"
#include "model/PlayerRecord.h"
#include "model/SecondBetInfo.h"
#include "module/EnemyModule.h"
#include "module/PlayerModule.h"
#include "platform/core/Numbers.h"
#include "platform/core/Platform.h"
#include "platform/core/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/time/Timer.h"
#include "platform/time/TimerEvent.h"
#include "platform/tween/TweenService.h"
#include "ui/ErrorMessagePanel.h"
#include "ui/PlayerActionAll.h"
#include "ui/PlayerStatusFooter.h"
#include "ui/ResultPanel.h"
#include "util/EventManager.h"
#include "util/GameBus.h"
#include "util/SessionToken.h"

namespace {

constexpr std::int64_t kActionGapMs = 1000;
// Compared with a strict greater-than, so an absence of exactly 20000 ms still resumes.
// kGiveUpText spells out the 20 seconds and has to change together with this value.
constexpr std::int64_t kGiveUpMs = 20000;
constexpr std::int64_t kFoldOutcomeMs = 1500;
constexpr std::int64_t kSecondFoldOutcomeMs = 2000;
constexpr std::int64_t kShowdownOutcomeMs = 1500;
constexpr int32_t kHighestCard = 52;  // 52 cards and the joker
const char* const kGiveUpText = "\n比賽中斷\n\n離開超過20秒視同放棄!";

// The pointer form of any_cast gives null on another type instead of throwing, and it matches
// exact types, hence one test per number type. Anything else counts as 0 units.
int32_t argUnits(const ZoBasicEvent& e) {
    const std::any& a = e.m_eventArgs;
    if (auto* i = std::any_cast<int>(&a)) return *i;
    if (auto* d = std::any_cast<double>(&a)) return plat::toInt32(*d);
    if (auto* l = std::any_cast<std::int64_t>(&a)) return static_cast<int32_t>(*l);
    return 0;
}

// The ante, and the unit in which raises are counted. It is 0 without a table, so code that
// divides by it has to test it first.
double bet() {
    return GameConfig::game_table ? GameConfig::game_table->bet : 0;
}

int32_t gameId() {
    return GameConfig::game_openBetInfo ? GameConfig::game_openBetInfo->game_id : 0;
}

double playerCoin() {
    return GameConfig::game_playerInfo ? GameConfig::game_playerInfo->coin() : 0;
}

JsonValue replyObject(const NetEvent& e) {
    return NetPacket::fnReplyObject(e.text());
}

// Looks at the raw reply: a key that is absent, null or a text of digits fails. The presence test
// comes first so that no absent key is read.
bool hasNumbers(const JsonValue& v, std::initializer_list<const char*> keys) {
    for (const char* k : keys) {
        if (!v.contains(k) || !v[k].is_number()) return false;
    }
    return true;
}

bool hasTexts(const JsonValue& v, std::initializer_list<const char*> keys) {
    for (const char* k : keys) {
        if (!v.contains(k) || !v[k].is_string()) return false;
    }
    return true;
}

// The reply's coin-back pool when it carries one as a finite number; the records read null
// as 0 and a text of digits as its number, so the reply itself is looked at.
std::optional<double> finitePool(const JsonValue& v) {
    if (!v.contains("coin_back_pool") || !v["coin_back_pool"].is_number()) return std::nullopt;
    const double pool = v["coin_back_pool"].get<double>();
    // An unset result tells the caller to leave the stored pool as it is, which differs from a
    // pool of 0.
    return std::isfinite(pool) ? std::optional<double>(pool) : std::nullopt;
}

// A match moves at most both piles: the ante and both rounds' ratio caps in antes (the
// opponent's caps are held to them too). Anything past that no table can reach.
bool reachableWinLose(const JsonValue& v) {
    const auto& t = GameConfig::game_table;
    if (!t || !v.contains("winlose") || !v["winlose"].is_number()) return false;
    // With an ante of 100 and ratios of 3 and 5 the limit is 100 * (1 + 3 + 5) = 900: both 900 and
    // -900 pass, 901 fails.
    const double most = t->bet * (1 + t->max_ratio1 + t->max_ratio2);
    return std::fabs(v["winlose"].get<double>()) <= most;
}

bool hasRecord(const JsonValue& v) {
    return v.contains("player_record") && v["player_record"].is_object();
}

// Five distinct card indexes of the deck, holding both shown cards.
bool validFinalHand(const JsonValue& v, const std::vector<int32_t>& shown) {
    if (!v.is_array() || v.size() != 5) return false;
    std::set<int32_t> seen;
    for (const auto& c : v) {
        if (!c.is_number_integer()) return false;
        // Read as 64 bits and range-checked before narrowing, so a huge number can't wrap round
        // into a card index.
        const auto index = c.get<std::int64_t>();
        if (index < 0 || index > kHighestCard) return false;
        seen.insert(static_cast<int32_t>(index));
    }
    // The set drops duplicates: 3, 3, 9, 20, 31 leaves four entries and fails. With 3 and 9 shown,
    // 3, 9, 20, 31, 52 passes.
    if (seen.size() != 5) return false;
    // An empty shown list passes, which is the case when there is no pick record.
    return std::all_of(shown.begin(), shown.end(), [&](int32_t s) { return seen.count(s) != 0; });
}

// The reply that settled the match, in the fields both settling records share.
struct Settlement {
    double winlose = 0;
    double player_coin = 0;
    int32_t player_diamond = 0;
    int32_t level = 0;
    int32_t exp = 0;
    int32_t next_exp = 0;
    int32_t reward_coin = 0;
    int32_t reward_diamond = 0;
    // May be null; fnShowResultPanel then puts an empty record in its place.
    std::shared_ptr<PlayerRecord> player_record;
};

template <class R>
Settlement settlementOf(const R& r) {
    // Filled by position, so this order has to follow the members of Settlement. Two swapped
    // fields of the same type would still compile.
    return {r.winlose,  r.player_coin, r.player_diamond, r.level,        r.exp,
            r.next_exp, r.reward_coin, r.reward_diamond, r.player_record};
}

}  // namespace

// --- Rules of a betting round -------------------------------------------------------

SectionBattle::Turn SectionBattle::fnTurnRule(double playerPile, double enemyPile,
                                              const std::string& playerAction,
                                              const std::string& enemyAction) {
    // The smaller pile has to act, whatever was said before. With equal piles each side still
    // needs one action. Example: at 100 each the player calls, so the opponent is next; it raises
    // to 300, so the player is next; the player calls to 300 and the round is complete.
    if (playerPile > enemyPile) return Turn::Enemy;
    if (playerPile < enemyPile) return Turn::Player;
    if (enemyAction.empty()) return Turn::Enemy;
    if (playerAction.empty()) return Turn::Player;
    return Turn::Complete;
}

int32_t SectionBattle::fnExpGained(int32_t levelBefore, int32_t expBefore, int32_t nextExpBefore,
                                   int32_t level, int32_t exp) {
    // Within a level the gain is the difference: 40 to 70 gives 30. Across a level it is the rest
    // of the old level plus the new exp: 80 of 100, then 15, gives 20 + 15 = 35. The 64-bit sum
    // can't overflow on 32-bit inputs.
    const std::int64_t gained = levelBefore == level
                                    ? std::int64_t{exp} - expBefore
                                    : std::int64_t{nextExpBefore} - expBefore + exp;
    return plat::toInt32(static_cast<double>(gained));
}

// --- Construction ---------------------------------------------------------------------

void SectionBattle::construct() {
    QXZSectionBase::construct();
    setName("battle");
    // Held by the screen for the ratio caps and time limits of its turns, while bet() reads
    // GameConfig each time.
    m_gameTable = GameConfig::game_table;
    auto& art = *plat::platform().art;

    m_mcBg = art.create("Poker_BG");
    m_mcBg->setName("bg");
    m_coMarquee = plat::create<Marquee>();
    m_coMarquee->setName("marquee");
    m_coPlayerActionAll = plat::create<PlayerActionAll>();
    m_coPlayerActionAll->setName("actionBar");
    m_coEnemyModule = plat::create<EnemyModule>();
    m_coEnemyModule->setName("enemy");
    m_coPlayerModule = plat::create<PlayerModule>();
    m_coPlayerModule->setName("player");
    m_coMsgGameStatus = plat::create<MsgGameStatus>();
    m_coMsgGameStatus->setName("status");
    m_coDecisionTimer = plat::create<DecisionTiemr>();
    m_coDecisionTimer->setName("timer");
    m_coFooter = plat::create<PlayerStatusFooter>();
    m_coFooter->setName("footer");
    m_mcMask = art.create("Poker_Mask_Base");
    m_mcMask->setName("cover");
    m_coResultPanel = plat::create<ResultPanel>();
    m_coResultPanel->setName("result");

    // 1. The record on the footer.
    if (const auto& record = GameConfig::game_playerRecord())
        m_coFooter->fnSetWinLoseRate(record->win, record->lose, record->rate);
    // 2. The balance before the ante; the ante's handler takes it off visibly.
    if (GameConfig::game_openBetInfo)
        fnPlayerCoin(GameConfig::game_openBetInfo->player_coin + bet());
    // 3. The parts, bottom to top.
    addChild(m_mcBg);
    addChild(m_coMarquee);
    addChild(m_coPlayerActionAll);
    addChild(m_coEnemyModule);
    addChild(m_coPlayerModule);
    addChild(m_coMsgGameStatus);
    addChild(m_coDecisionTimer);
    addChild(m_coFooter);
    // The cover lies above every part except the result panel, so it can hide the table behind the
    // panel.
    addChild(m_mcMask);
    addChild(m_coResultPanel);
    m_coMsgGameStatus->setVisible(false);
    m_mcMask->setVisible(false);
    m_coDecisionTimer->setPosition(580, 540);
    m_coResultPanel->setY(500);
    m_coResultPanel->setVisible(false);

    // 4. Listeners; the parts are the screen's own, so they hold it weakly.
    const auto gameEvent = plat::listener(this, &SectionBattle::onGameEvent);
    m_coDecisionTimer->addEventListener(GameEvent::GAME_EVENT, gameEvent);
    m_coResultPanel->addEventListener(GameEvent::GAME_EVENT, gameEvent);
    const auto poker = plat::listener(this, &SectionBattle::onPokerEvent);
    m_coMsgGameStatus->addEventListener(PokerEvent::POKER_EVENT, poker);
    m_coPlayerModule->addEventListener(PokerEvent::POKER_EVENT, poker);
    m_coEnemyModule->addEventListener(PokerEvent::POKER_EVENT, poker);
    m_coPlayerActionAll->addEventListener(PokerEvent::POKER_EVENT, poker);
    // The pick reply comes as a NetConnectionEvent, not a PokerEvent, so the player module needs
    // this second listener.
    m_coPlayerModule->addEventListener(NetConnectionEvent::NET_EVENT,
                                       plat::listener(this, &SectionBattle::onNetEvent));

    // Errors of the parts' requests (pick, exchange) stop the match as the screen's own do.
    EventManager::instance().register_(GameEvent::GAME_ERROR_MESSAGE_EVENT,
                                       plat::listener(this, &SectionBattle::onErrorShown));

    // Fires once per start. fnActionGap resets it before each use.
    m_actionGap = plat::create<plat::Timer>(static_cast<double>(kActionGapMs), 1);
    m_actionGap->addEventListener(plat::TimerEvent::TIMER_COMPLETE,
                                  plat::listener(this, &SectionBattle::onActionGapEnd).weak());

    // 5. The opponent's plate.
    if (const auto& open = GameConfig::game_openBetInfo)
        m_coEnemyModule->fnSetName(open->enemy_name, open->enemy_level);
    // 6. Game start.
    fnGameStart();
}

// Clears the per-match counters before setting the first status, which starts the chain.
void SectionBattle::fnGameStart() {
    m_coMsgGameStatus->setVisible(true);
    // Who folded: -1 nobody, 0 the player, 1 the opponent. The value is sent to the server and
    // decides which reply settles the match.
    m_nFold = -1;
    m_nPlayerActionMaxSendServer1ST = m_nEnemyActionMaxSendServer1ST = 0;
    m_nPlayerActionMaxSendServer2ND = m_nEnemyActionMaxSendServer2ND = 0;
    // Counted in antes, without the ante itself, as is the opponent's counter below.
    m_nActionMaxMutiple = 0;
    m_coEnemyModule->m_nActionMaxMutiple = 0;
    m_coPlayerModule->fnHideDecision();
    m_coEnemyModule->fnHideDecision();
    fnSetStatus(EnumStatus::STATUS_BET);
    m_coPlayerActionAll->setVisible(false);
}

// Parts placed around the middle get 360 plus the shift, the modules with coordinates of their own
// get the shift alone, and the timer keeps its 580. A shift of 40 gives 400, 40 and 620.
void SectionBattle::fnResize() {
    const double d = GameConfig::object_adjuct_position_x;
    for (const plat::DisplayObjectPtr& part : std::initializer_list<plat::DisplayObjectPtr>{
             m_mcBg, m_coMsgGameStatus, m_mcMask, m_coMarquee, m_coResultPanel})
        part->setX(360 + d);
    for (const plat::DisplayObjectPtr& part : std::initializer_list<plat::DisplayObjectPtr>{
             m_coPlayerModule, m_coEnemyModule, m_coPlayerActionAll, m_coFooter})
        part->setX(d);
    m_coDecisionTimer->setX(580 + d);
}

// --- The status machine -------------------------------------------------------------

const std::string& SectionBattle::fnGameStatus() const {
    return m_coMsgGameStatus->m_strGameStatus();
}

void SectionBattle::fnSetStatus(const std::string& status) {
    // Keeps a late step from restarting the chain on a screen that has been left.
    if (m_bExited) return;
    m_coMsgGameStatus->m_strGameStatus(status);
}

// Turns the parts' events into steps. The status tests below keep a late confirmation from acting
// once the exchange is over; the betting methods test the status themselves.
void SectionBattle::onPokerEvent(plat::Event& e) {
    auto* poker = dynamic_cast<PokerEvent*>(&e);
    if (!poker || m_bExited) return;
    const std::string& d = poker->detail();
    if (d == PokerEvent::POKER_STATUS_GAP_TIME_EVENT) {
        fnStatusGapTime();
    } else if (d == PokerEvent::POKER_DEAL_FINISH_EVENT) {
        fnSetStatus(EnumStatus::STATUS_PICK);
    } else if (d == PokerEvent::POKER_PLAYER_RAISE_EVENT) {
        fnPlayerRaise(argUnits(*poker));
    } else if (d == PokerEvent::POKER_PLAYER_CALL_EVENT) {
        fnPlayerCall();
    } else if (d == PokerEvent::POKER_PLAYER_FOLD_EVENT) {
        fnPlayerFold();
    } else if (d == PokerEvent::POKER_ENEMY_RAISE_EVENT) {
        fnEnemyRaise(argUnits(*poker));
    } else if (d == PokerEvent::POKER_ENEMY_CALL_EVENT) {
        fnEnemyCall(argUnits(*poker));
    } else if (d == PokerEvent::POKER_ENEMY_FOLD_EVENT) {
        fnEnemyFold();
    } else if (d == PokerEvent::POKER_PLAYER_OK_EVENT) {
        if (fnGameStatus() == EnumStatus::STATUS_BUYING) fnBuyingConfirm();
    } else if (d == PokerEvent::POKER_PLAYER_BUYING_CONFIRM_EVENT ||
               d == PokerEvent::POKER_ENEMY_BUYING_CONFIRM_EVENT) {
        // Either side's confirmation leads to the same method, which works out from its flag and
        // the confirmed marks who comes next.
        if (fnGameStatus() == EnumStatus::STATUS_BUYING) fnBuyingTurn();
    } else if (d == PokerEvent::POKER_ENEMY_OPEN_CARD_FINISH_EVENT) {
        onEnemyOpenCardFinish();
    }
}

void SectionBattle::onNetEvent(plat::Event& e) {
    auto* net = dynamic_cast<NetConnectionEvent*>(&e);
    if (!net || m_bExited) return;
    if (net->detail() == NetConnectionEvent::NET_PICK_FINISH_EVENT)
        fnSetStatus(EnumStatus::STATUS_PICK_FINISH);
}

void SectionBattle::onGameEvent(plat::Event& e) {
    auto* game = dynamic_cast<GameEvent*>(&e);
    if (!game || m_bExited) return;
    // The result panel reports to this listener too, so the target is compared to make sure that
    // the countdown itself has ended.
    if (game->detail() == GameEvent::GAME_TIME_FINISH && e.target() == m_coDecisionTimer.get()) {
        fnTimeFinish();
    } else if (game->detail() == GameEvent::GAME_DOUBLE_FINISH_EVENT) {
        m_coFooter->fnCoinChange();
    }
}

void SectionBattle::fnStatusGapTime() {
    using S = EnumStatus;
    // A copy, because the steps below set new statuses while this one is still being compared.
    const std::string status = fnGameStatus();
    if (status == S::STATUS_BET) {
        fnBet();
    } else if (status == S::STATUS_DEAL) {
        fnDeal();
    } else if (status == S::STATUS_PICK) {
        fnPick();
    } else if (status == S::STATUS_PICK_FINISH) {
        fnPickFinish();
    } else if (status == S::STATUS_1STBET || status == S::STATUS_2NDBET) {
        fnRoundStart();
    } else if (status == S::STATUS_CALL_DEAL) {
        // The signs are cleared right away, and the exchange itself begins with the gap event of
        // the next status.
        fnCallDeal();
        fnSetStatus(S::STATUS_BUYING);
    } else if (status == S::STATUS_BUYING) {
        fnBuyingTurn();
    } else if (status == S::STATUS_CALL_DEAL2) {
        fnCallDeal();
        fnSetStatus(S::STATUS_OPEN_CARD);
    } else if (status == S::STATUS_OPEN_CARD) {
        fnOpenCard();
    } else if (status == S::STATUS_PLAYER_WIN) {
        fnWinLose(true);
    } else if (status == S::STATUS_PLAYER_LOSE) {
        fnWinLose(false);
    } else if (status == S::STATUS_SHOW_RESULT_PANEL) {
        fnShowResultPanel();
    }
}

// Both fnGameStart calls zero the piles, so they have to come before the antes are added.
void SectionBattle::fnBet() {
    m_coPlayerModule->fnGameStart();
    m_coEnemyModule->fnGameStart();
    m_coMsgGameStatus->setVisible(true);
    // The record's balance already has the ante taken off. With 900 in the record and an ante of
    // 100, construct showed 1000 and this line sets 900.
    if (GameConfig::game_openBetInfo) fnPlayerCoin(GameConfig::game_openBetInfo->player_coin);
    m_coFooter->fnBetCoins(-bet());
    m_coPlayerModule->m_nCoin(bet());
    m_coEnemyModule->m_nCoin(bet());
    fnSetStatus(EnumStatus::STATUS_DEAL);
}

// The opponent's five cards are random values from 0 to 16 that only fill the row; its final hand
// comes with the second-bet reply. The player's cards come from the open-bet record.
void SectionBattle::fnDeal() {
    std::vector<int32_t> deck;
    for (int32_t i = 0; i <= 16; ++i) deck.push_back(i);
    const std::vector<int32_t> drawn = RandomMachine::fnGetRanArray(deck, 10);
    std::vector<int32_t> placeholders;
    // Takes entries 5 to 9 of the draw. Testing the size as well means that a shorter draw gives
    // fewer cards instead of reading past the end.
    for (std::size_t i = 5; i < drawn.size() && placeholders.size() < 5; ++i)
        placeholders.push_back(drawn[i]);
    m_coEnemyModule->fnDeal(placeholders);
    std::vector<int32_t> cards;
    if (GameConfig::game_openBetInfo) cards = GameConfig::game_openBetInfo->player_cards;
    m_coPlayerModule->fnDeal(cards);
}

void SectionBattle::fnPick() {
    m_coPlayerModule->fnPickCard();
    // When this countdown ends, fnTimeFinish sends the picks.
    m_coDecisionTimer->fnStartPcik();
}

void SectionBattle::fnPickFinish() {
    fnSetStatus(EnumStatus::STATUS_1STBET);
    m_coEnemyModule->fnPickCardFinish();
    const bool playerFirst =
        GameConfig::game_pickInfo && fnPlayerFirstRound1(GameConfig::game_pickInfo->whos_turn);
    // fnRoundStart and fnBuyingTurn read these flags, so the side that opens round one also opens
    // the exchange. Without a pick record the opponent goes first.
    m_bPlayerTurn = m_bPlayerBuyingTurn = playerFirst;
}

void SectionBattle::fnCallDeal() {
    m_coPlayerModule->fnHideDecision();
    m_coEnemyModule->fnHideDecision();
    m_coPlayerActionAll->fnHideAction();
}

// Each call flips the flag and serves one side; a side that has already confirmed ends the
// exchange. With the player first: call one waits for the player, call two starts the opponent's
// exchange, and call three finds the player confirmed and moves to the second round.
void SectionBattle::fnBuyingTurn() {
    if (m_bPlayerBuyingTurn) {
        m_bPlayerBuyingTurn = false;
        if (m_coPlayerModule->m_bBuyingConfirm()) {
            fnSetStatus(EnumStatus::STATUS_2NDBET);
            return;
        }
        m_coPlayerActionAll->setVisible(true);
        m_coPlayerActionAll->fnShowOk();
        m_coPlayerModule->fnBuyingTime();
        m_coDecisionTimer->fnStartBuying();
    } else {
        // Set before the opponent starts, so the call that follows its confirmation goes to the
        // player's branch.
        m_bPlayerBuyingTurn = true;
        if (m_coEnemyModule->m_bBuyingConfirm()) {
            fnSetStatus(EnumStatus::STATUS_2NDBET);
            return;
        }
        m_coEnemyModule->fnBuying();
    }
}

void SectionBattle::fnBuyingConfirm() {
    // The OK button and the countdown's end can't both confirm one exchange.
    if (m_coPlayerModule->m_bBuyingConfirm()) return;
    m_coPlayerModule->fnBuyingConfirm();
    m_coPlayerActionAll->fnHideOk();
    m_coDecisionTimer->fnCountDownStop();
}

void SectionBattle::fnOpenCard() {
    m_coEnemyModule->fnOpenCard();
}

void SectionBattle::onEnemyOpenCardFinish() {
    m_coPlayerModule->fnShowCardResult();
    m_coEnemyModule->fnShowCardResult();
    // Leaves both hand names on view for a while before the win or lose status is set.
    fnLater(&SectionBattle::fnOutcome, kShowdownOutcomeMs);
}

void SectionBattle::fnOutcome() {
    // A fold in round one is settled by the first-bet reply, everything else by the second.
    double winlose = 0;
    // The fold mark alone doesn't tell the round, since a fold in round two sets it too. The
    // second first-bet record exists only when round one was settled by a fold.
    if (m_nFold != -1 && GameConfig::game_1stBetInfo2) {
        winlose = GameConfig::game_1stBetInfo2->winlose;
    } else if (GameConfig::game_2ndBetInfo) {
        winlose = GameConfig::game_2ndBetInfo->winlose;
    }
    // A result of exactly 0 takes the lose path.
    fnSetStatus(winlose > 0 ? EnumStatus::STATUS_PLAYER_WIN : EnumStatus::STATUS_PLAYER_LOSE);
}

// Runs a step later and keeps the timeout's id so that fnExit can cancel it. Ids that have already
// fired are dropped first, which keeps the list short.
void SectionBattle::fnLater(void (SectionBattle::*step)(), std::int64_t ms) {
    auto& scheduler = *plat::platform().scheduler;
    std::erase_if(m_arDelays, [&](plat::TimeoutId id) { return !scheduler.isPending(id); });
    m_arDelays.push_back(scheduler.setTimeout(plat::bind(this, step), ms));
}

namespace {

// Selects the record by the same rule as fnOutcome, so the amounts shown belong to the win or loss
// announced. Empty when neither record is there.
std::optional<Settlement> settlement(int32_t fold) {
    if (fold != -1 && GameConfig::game_1stBetInfo2)
        return settlementOf(*GameConfig::game_1stBetInfo2);
    if (GameConfig::game_2ndBetInfo) return settlementOf(*GameConfig::game_2ndBetInfo);
    return std::nullopt;
}

}  // namespace

void SectionBattle::fnWinLose(bool win) {
    m_coPlayerModule->fnHideDecision();
    m_coEnemyModule->fnHideDecision();
    m_coPlayerActionAll->setVisible(false);
    // Set before the amounts are handled, so the result panel follows even when there is no
    // settlement.
    fnSetStatus(EnumStatus::STATUS_SHOW_RESULT_PANEL);
    // The cover starts transparent; fnShowResultPanel takes an opaque one as the sign that it has
    // already run.
    m_mcMask->setAlpha(0);
    m_mcMask->setVisible(true);
    QXZMusicHandler::fnGetInstance()->fnPauseMusic();
    if (win) {
        QXZSoundHandler::fnGetInstance()->fnEmbeddedSoundWin();
    } else {
        QXZSoundHandler::fnGetInstance()->fnEmbeddedSoundLose();
    }
    const auto r = settlement(m_nFold);
    if (!r) return;
    if (r->winlose > 0) m_coFooter->fnBetCoins(r->winlose);
    // The settled balance from the server replaces the one that was counted down locally during
    // the betting.
    fnPlayerCoin(r->player_coin);
    // Less than one ante flies no chip, and a loss none at all: the figure would keep the
    // balance from before the settlement.
    if (!(bet() > 0 && r->winlose >= bet())) m_coFooter->fnCoinChange();
}

void SectionBattle::fnShowResultPanel() {
    // Lets the panel open once. A second run would show a gain of 0, because the player's level
    // and exp have been overwritten by then.
    if (m_mcMask->visible() && m_mcMask->alpha() >= 1) return;
    m_mcMask->setAlpha(1);
    m_mcMask->setVisible(true);
    const auto r = settlement(m_nFold);
    auto& player = GameConfig::game_playerInfo;
    if (!r || !player) return;
    // Has to come before the setters below, since it needs the level, exp and next_exp from before
    // the match.
    const int32_t gained = fnExpGained(plat::toInt32(player->level()), plat::toInt32(player->exp()),
                                       plat::toInt32(player->next_exp()), r->level, r->exp);
    m_coResultPanel->fnDisplayPanel(r->winlose, gained, r->level, r->next_exp, r->reward_coin,
                                    r->reward_diamond);
    player->diamond(r->player_diamond);
    player->level(r->level);
    player->exp(r->exp);
    player->next_exp(r->next_exp);
    auto record = r->player_record ? r->player_record : std::make_shared<PlayerRecord>();
    GameConfig::game_playerRecord(record);
    m_coFooter->fnSetWinLoseRate(record->win, record->lose, record->rate);
}

// Acts for a player who let the time run out: the picks are sent, a bet is called or the exchange
// is confirmed. It never folds. The action bar is disabled first, so no button can add a second
// action.
void SectionBattle::fnTimeFinish() {
    using S = EnumStatus;
    m_coPlayerActionAll->fnDisableAction();
    const std::string status = fnGameStatus();
    if (status == S::STATUS_PICK) {
        m_coPlayerModule->fnPickCardFinish();
    } else if (status == S::STATUS_1STBET || status == S::STATUS_2NDBET) {
        fnPlayerCall();
    } else if (status == S::STATUS_BUYING) {
        fnBuyingConfirm();
    }
}

// --- Betting rounds -----------------------------------------------------------------

bool SectionBattle::fnIsFirstRound() const {
    return fnGameStatus() == EnumStatus::STATUS_1STBET;
}

// Empties both action words, because fnTurnRule would otherwise take those of round one as actions
// of round two. Clearing m_bReporting lets actions through again.
void SectionBattle::fnRoundStart() {
    m_coPlayerModule->m_strAction("");
    m_coEnemyModule->m_strAction("");
    m_arActionQueue.clear();
    m_bReporting = false;
    if (fnIsFirstRound()) {
        // The raise counters need no reset here, as fnGameStart has set them to 0; round two does
        // it below, so each round's cap starts afresh.
        m_nPlayerActionMaxSendServer1ST = m_nEnemyActionMaxSendServer1ST = 0;
        fnPlayerTurnOrEnemy(m_bPlayerTurn);
    } else {
        m_nPlayerActionMaxSendServer2ND = m_nEnemyActionMaxSendServer2ND = 0;
        m_nActionMaxMutiple = 0;
        m_coEnemyModule->m_nActionMaxMutiple = 0;
        // Without an exchange record the player opens round two, unlike round one, where the
        // opponent is the default.
        const bool playerFirst = !GameConfig::game_buyingInfo ||
                                 fnPlayerFirstRound2(GameConfig::game_buyingInfo->whos_turn);
        fnPlayerTurnOrEnemy(playerFirst);
    }
}

void SectionBattle::fnPlayerTurnOrEnemy(bool player) {
    if (player) {
        fnPlayerTurn();
    } else {
        fnEnemyTurn();
    }
}

void SectionBattle::fnPlayerTurn() {
    const bool first = fnIsFirstRound();
    m_coPlayerModule->fnPlayerDecision();
    m_coPlayerActionAll->setVisible(true);
    // The player's cap comes from the table. Without a table the cap and the time limit are both
    // 0.
    const double cap =
        m_gameTable ? (first ? m_gameTable->max_ratio1 : m_gameTable->max_ratio2) : 0;
    m_coPlayerActionAll->fnShow1STBetAction(m_nActionMaxMutiple,
                                            m_coEnemyModule->m_nActionMaxMutiple, cap);
    const double seconds =
        m_gameTable ? (first ? m_gameTable->time_1st_bet : m_gameTable->time_2nd_bet) : 0;
    m_coDecisionTimer->fnStartDecision(plat::toInt32(seconds));
}

void SectionBattle::fnEnemyTurn() {
    const bool first = fnIsFirstRound();
    // The opponent's cap comes from the server, with the pick reply for round one and the exchange
    // reply for round two, and is 0 without that record.
    int32_t cap = 0;
    if (first && GameConfig::game_pickInfo) cap = GameConfig::game_pickInfo->enemy_max_multiple;
    if (!first && GameConfig::game_buyingInfo)
        cap = GameConfig::game_buyingInfo->enemy_max_multiple;
    const double seconds =
        m_gameTable ? (first ? m_gameTable->time_1st_bet : m_gameTable->time_2nd_bet) : 0;
    // The acting side's own counter goes first here, as it does in fnPlayerTurn, so the two calls
    // pass them in opposite order.
    m_coEnemyModule->fnEnemyDecision(m_coEnemyModule->m_nActionMaxMutiple, m_nActionMaxMutiple, cap,
                                     plat::toInt32(seconds));
}

namespace {

bool bettingStatus(const std::string& s) {
    return s == EnumStatus::STATUS_1STBET || s == EnumStatus::STATUS_2NDBET;
}

}  // namespace

// k is everything this action adds, in antes, the matching part included. With an ante of 100 and
// piles of 100 and 300, k = 2 only draws level, while k = 3 leads by 100.
void SectionBattle::fnPlayerRaise(int32_t k) {
    // m_bReporting turns away a button press that arrives after the round has been closed.
    if (!bettingStatus(fnGameStatus()) || m_bReporting || k <= 0) return;
    const double amount = bet() * k;
    m_coFooter->fnBetCoins(-amount);
    // Raises the running total used against the cap. The next line adds the same k to the count
    // that is reported for this round.
    m_nActionMaxMutiple += k;
    (fnIsFirstRound() ? m_nPlayerActionMaxSendServer1ST : m_nPlayerActionMaxSendServer2ND) += k;
    m_coPlayerModule->fnAction(EnumAction::RAISE);
    m_coDecisionTimer->fnCountDownStop();
    m_arActionQueue.push_back(EnumAction::RAISE);
    m_coPlayerModule->m_nCoin(amount);
    fnPlayerCoin(playerCoin() - amount);
    fnActionGap();
}

// Tops the player's pile up to the opponent's. With an ante of 100 and piles of 100 and 300, d is
// 200 and both counters grow by 2. When the piles are level no coins move and just the word is
// recorded.
void SectionBattle::fnPlayerCall() {
    if (!bettingStatus(fnGameStatus()) || m_bReporting) return;
    m_coPlayerModule->fnAction(EnumAction::CALL);
    m_arActionQueue.push_back(EnumAction::CALL);
    const double d = m_coEnemyModule->m_nCoin() - m_coPlayerModule->m_nCoin();
    if (d > 0) {
        m_coPlayerModule->m_nCoin(d);
        m_coFooter->fnBetCoins(-d);
        fnPlayerCoin(playerCoin() - d);
        // Turns coins back into antes; the test avoids a division by zero when there is no table.
        const int32_t u = bet() > 0 ? plat::toInt32(d / bet()) : 0;
        m_nActionMaxMutiple += u;
        (fnIsFirstRound() ? m_nPlayerActionMaxSendServer1ST : m_nPlayerActionMaxSendServer2ND) += u;
    }
    m_coDecisionTimer->fnCountDownStop();
    fnActionGap();
}

void SectionBattle::fnPlayerFold() {
    if (!bettingStatus(fnGameStatus()) || m_bReporting) return;
    // Has to be set before the report, which sends it. A fold ends the round at once, with no gap
    // and no further turn.
    m_nFold = 0;
    m_coPlayerModule->fnAction(EnumAction::FOLD);
    m_arActionQueue.push_back(EnumAction::FOLD);
    m_coDecisionTimer->fnCountDownStop();
    m_coPlayerActionAll->fnHideAction();
    plat::Event none("");
    fnReportRound(none);
}

// Adds to the reported count and records the word, but leaves the opponent's pile alone.
// fnNextTurn compares piles, so the chips of the raise have to be in m_nCoin by the end of the
// gap.
void SectionBattle::fnEnemyRaise(int32_t n) {
    if (!bettingStatus(fnGameStatus()) || m_bReporting) return;
    (fnIsFirstRound() ? m_nEnemyActionMaxSendServer1ST : m_nEnemyActionMaxSendServer2ND) += n;
    m_coEnemyModule->fnAction(EnumAction::RAISE);
    m_arActionQueue.push_back(EnumAction::RAISE);
    fnActionGap();
}

void SectionBattle::fnEnemyCall(int32_t n) {
    if (!bettingStatus(fnGameStatus()) || m_bReporting) return;
    (fnIsFirstRound() ? m_nEnemyActionMaxSendServer1ST : m_nEnemyActionMaxSendServer2ND) += n;
    m_coEnemyModule->fnAction(EnumAction::CALL);
    m_arActionQueue.push_back(EnumAction::CALL);
    // Unlike a raise, a call brings the opponent's pile level here: 300 against 100 adds 200. If
    // the pile is already level, nothing is added.
    const double d = m_coPlayerModule->m_nCoin() - m_coEnemyModule->m_nCoin();
    if (d > 0) m_coEnemyModule->m_nCoin(d);
    fnActionGap();
}

void SectionBattle::fnEnemyFold() {
    if (!bettingStatus(fnGameStatus()) || m_bReporting) return;
    m_nFold = 1;
    m_coEnemyModule->fnAction(EnumAction::FOLD);
    m_arActionQueue.push_back(EnumAction::FOLD);
    plat::Event none("");
    fnReportRound(none);
}

void SectionBattle::fnActionGap() {
    m_actionGap->reset();
    // Set even while the app is paused. The timer then stays still, and fnResume starts it because
    // of this flag.
    m_bGapPending = true;
    if (!GameConfig::appPause) m_actionGap->start();
}

void SectionBattle::onActionGapEnd(plat::Event&) {
    // Cleared before the next turn, which may itself start a new gap and set the flag again.
    m_bGapPending = false;
    if (m_bExited) return;
    fnNextTurn();
}

// Runs after the gap of a raise or call; folds skip it. The guard stops a turn from starting when
// the round is already being reported.
void SectionBattle::fnNextTurn() {
    if (!bettingStatus(fnGameStatus()) || m_bReporting) return;
    switch (fnTurnRule(m_coPlayerModule->m_nCoin(), m_coEnemyModule->m_nCoin(),
                       m_coPlayerModule->m_strAction(), m_coEnemyModule->m_strAction())) {
        case Turn::Enemy:
            fnEnemyTurn();
            break;
        case Turn::Player:
            fnPlayerTurn();
            break;
        case Turn::Complete: {
            plat::Event none("");
            fnReportRound(none);
            break;
        }
    }
}

// Sends the finished round, and sends it again on a reconnect. The flag set here blocks further
// betting until fnRoundStart, so a retry carries the same actions and counts.
void SectionBattle::fnReportRound(plat::Event&) {
    if (m_bExited) return;
    m_bReporting = true;
    const bool first = fnIsFirstRound();
    GameBus::fnTrigger(GameEvent::GAME_LOADING_DISPLAY_EVENT);
    EventManager::instance().register_(GameEvent::GAME_RECONNECT_EVENT,
                                       plat::listener(this, &SectionBattle::fnReportRound));
    JsonValue actions = JsonValue::array();
    // Both sides' actions go into one list, in the order they were played.
    for (const auto& a : m_arActionQueue) actions.push_back(a);
    NetParams params{
        {"token", SessionToken::fnOfPlayer()},
        {"game_id", gameId()},
        {"actions", actions},
        {"player_mutiple",
         first ? m_nPlayerActionMaxSendServer1ST : m_nPlayerActionMaxSendServer2ND},
        {"enemy_mutiple", first ? m_nEnemyActionMaxSendServer1ST : m_nEnemyActionMaxSendServer2ND},
        {"fold", m_nFold}};
    // The two rounds share the parameters and the failure handler, but their replies have
    // different forms and need their own handlers.
    if (first) {
        SessionManager::instance().request(Protocol::GAME_FIRST_BET, params,
                                           plat::bind(this, &SectionBattle::onFirstBet),
                                           plat::bind(this, &SectionBattle::onReportFail));
    } else {
        SessionManager::instance().request(Protocol::GAME_SECOND_BET, params,
                                           plat::bind(this, &SectionBattle::onSecondBet),
                                           plat::bind(this, &SectionBattle::onReportFail));
    }
}

// The listener is built anew from the same object and method, and has to match the one that
// fnReportRound registered.
void SectionBattle::fnRemoveReport() {
    EventManager::instance().remove(GameEvent::GAME_RECONNECT_EVENT,
                                    plat::listener(this, &SectionBattle::fnReportRound));
}

// Result 1 means that round one was played out and the exchange follows; result 2 settles a fold
// and is accepted only if someone has folded. Any other combination, or a reply without the needed
// fields, ends in fnError.
void SectionBattle::onFirstBet(NetEvent& e) {
    GameBus::fnTrigger(GameEvent::GAME_LOADING_HIDE_EVENT);
    fnRemoveReport();
    // Tested after the clean-up above, so a reply that arrives once the status has moved on still
    // takes down the overlay and the retry, but changes nothing in the match.
    if (m_bExited || fnGameStatus() != EnumStatus::STATUS_1STBET) return;
    const JsonValue reply = replyObject(e);
    if (e.result == 1 && hasNumbers(reply, {"player_coin", "enemy_buying_amount"})) {
        auto info = std::make_shared<FirstBetResult1>(JsonValue(e.text()));
        GameConfig::game_1stBetInfo1 = info;
        fnPlayerCoin(info->player_coin);
        fnSetStatus(EnumStatus::STATUS_CALL_DEAL);
        return;
    }
    if (e.result == 2 && m_nFold != -1 &&
        hasNumbers(reply, {"winlose", "player_coin", "level", "exp", "next_exp"}) &&
        hasRecord(reply) && reachableWinLose(reply)) {
        auto info = std::make_shared<FirstBetResult2>(JsonValue(e.text()));
        // Kept apart from the record of a played-out round, since its presence is what marks a
        // match settled in round one.
        GameConfig::game_1stBetInfo2 = info;
        const auto pool = finitePool(reply);
        // This path updates the coin-back pool on a loss only, whereas the second-bet reply does
        // so whatever the result.
        if (info->winlose < 0 && pool && GameConfig::game_playerInfo)
            GameConfig::game_playerInfo->coin_back_pool(*pool);
        fnLater(&SectionBattle::fnOutcome, kFoldOutcomeMs);
        return;
    }
    fnError("FirstBet " + std::to_string(e.result));
}

void SectionBattle::onSecondBet(NetEvent& e) {
    GameBus::fnTrigger(GameEvent::GAME_LOADING_HIDE_EVENT);
    fnRemoveReport();
    if (m_bExited || fnGameStatus() != EnumStatus::STATUS_2NDBET) return;
    const JsonValue reply = replyObject(e);
    std::vector<int32_t> shown;
    // The shown cards were fixed by the pick reply, and the final hand is checked against them.
    if (GameConfig::game_pickInfo) shown = GameConfig::game_pickInfo->enemy_pick;
    // The amounts are always required. Hand names and the opponent's five cards are needed only
    // without a fold, because only then are the cards opened; an absent card list becomes null and
    // fails the check.
    const bool complete =
        hasNumbers(reply, {"winlose", "player_coin", "level", "exp", "next_exp"}) &&
        hasRecord(reply) && reachableWinLose(reply) &&
        (m_nFold != -1 || (hasTexts(reply, {"player_reward", "enemy_reward"}) &&
                           validFinalHand(reply.value("enemy_cards", JsonValue()), shown)));
    if (e.result != 1 || !complete) {
        fnError(
            "SecondBet" + std::to_string(e.result) +
            "\nm_nPlayerActionMaxSendServer2ND:" + std::to_string(m_nPlayerActionMaxSendServer2ND) +
            "\nm_nEnemyActionMaxSendServer2ND" + std::to_string(m_nEnemyActionMaxSendServer2ND));
        return;
    }
    auto info = std::make_shared<SecondBetInfo>(JsonValue(e.text()));
    GameConfig::game_2ndBetInfo = info;
    if (const auto pool = finitePool(reply); pool && GameConfig::game_playerInfo)
        GameConfig::game_playerInfo->coin_back_pool(*pool);
    // Without a fold the chain goes on to open the cards, and fnOutcome follows from there. After
    // a fold it is scheduled directly below.
    if (m_nFold == -1) {
        fnSetStatus(EnumStatus::STATUS_CALL_DEAL2);
        return;
    }
    m_mcMask->setAlpha(0);
    m_mcMask->setVisible(true);
    fnLater(&SectionBattle::fnOutcome, kSecondFoldOutcomeMs);
}

// Leaves m_bReporting and the retry registration set, so the round stays closed and the next
// reconnect event sends it again.
void SectionBattle::onReportFail(NetEvent& e) {
    plat::trace("SectionBattle: round report failed (" + e.type() + ")");
}

void SectionBattle::fnPlayerCoin(double value) {
    if (GameConfig::game_playerInfo) GameConfig::game_playerInfo->coin(value);
}

void SectionBattle::fnError(const std::string& text) {
    // Besides showing the text, an error opens the way out through fnPhysicalBack.
    m_bErrorShown = true;
    ErrorMessagePanel::fnPost(text);
}

void SectionBattle::onErrorShown(plat::Event&) {
    if (!m_bExited) m_bErrorShown = true;
}

// --- Pause, resume and giving up ------------------------------------------------------

void SectionBattle::fnPause() {
    // After fnExit the gap timer is null, so this test has to come before its use below.
    if (m_bExited) return;
    m_coDecisionTimer->fnPause();
    m_coPlayerActionAll->fnPause();
    m_coEnemyModule->fnPause();
    m_coResultPanel->fnPause();
    // Stops the gap but leaves m_bGapPending set, which is how fnResume knows that a turn is still
    // due.
    if (m_actionGap->running()) m_actionGap->stop();
    m_pausePassTime = plat::platform().scheduler->nowMs();
}

void SectionBattle::fnResume() {
    if (m_bExited || m_bLeaving) return;
    // Leaving drops the switcher's hold on the screen while this runs.
    auto keep = shared_from_this();
    const auto since = m_pausePassTime;
    // An activate without a deactivate must not measure from an old pause.
    m_pausePassTime.reset();
    // Paused at 5000, a return at 25000 goes on with the match, while one at 25001 leaves it.
    // Without a recorded pause the match simply goes on.
    if (since && plat::platform().scheduler->nowMs() - *since > kGiveUpMs) {
        // With the result panel open the match is already settled, so the screen is left without
        // the notice about giving up.
        if (!m_coResultPanel->visible()) {
            GameMessageEvent msg(GameMessageEvent::MESSAGE_EVENT);
            msg.m_strType = EnumMsg::MSG_TYPE_OK;
            msg.m_strMsg = kGiveUpText;
            EventManager::instance().trigger(msg);
        }
        fnLeave();
        return;
    }
    m_coDecisionTimer->fnResume();
    m_coPlayerActionAll->fnResume();
    m_coEnemyModule->fnResume();
    m_coResultPanel->fnResume();
    if (m_bGapPending && !m_actionGap->running()) {
        // The gap starts from the beginning again, so the next turn comes a full second after the
        // return.
        m_actionGap->reset();
        m_actionGap->start();
    }
}

void SectionBattle::fnPhysicalBack() {
    auto keep = shared_from_this();
    // The key works only after an error. The other two tests keep a second press from signing in
    // and leaving twice.
    if (m_bErrorShown && !m_bLeaving && !m_bExited) fnLeave();
}

// The flag is set first so that a resume or back key during the steps below does nothing. The
// sign-in then fetches the player's data anew, since the local balance may hold bets from a match
// that was never settled here.
void SectionBattle::fnLeave() {
    m_bLeaving = true;
    plat::Event none("");
    fnSignin(none);
    QXZMusicHandler::fnGetInstance()->fnSelectMusic("resource/music/menu.mp3", 0.5);
    GameEvent back(GameEvent::GAME_EVENT, GameEvent::GAME_PREVIOUS_SECTION_EVENT);
    dispatchEvent(back);
}

// The sign-in outlives the screen: its callbacks hold it until the reply.
void SectionBattle::fnSignin(plat::Event&) {
    EventManager::instance().register_(GameEvent::GAME_RECONNECT_EVENT,
                                       plat::listener(this, &SectionBattle::fnSignin));
    SessionManager::instance().request(Protocol::USER_SIGNIN,
                                       NetParams{{"uuid", GameConfig::UUID()},
                                                 {"device", GameConfig::DEVICE()},
                                                 {"version", VersionNumber::fnGetVersionNumber()}},
                                       plat::bind(this, &SectionBattle::onSignin),
                                       plat::bind(this, &SectionBattle::onSigninFail));
}

// Has no m_bExited test on purpose of its job: the screen has usually been left by now, and the
// reply updates shared data rather than the screen.
void SectionBattle::onSignin(NetEvent& e) {
    EventManager::instance().remove(GameEvent::GAME_RECONNECT_EVENT,
                                    plat::listener(this, &SectionBattle::fnSignin));
    if (e.result != 1) {
        GameBus::fnTrigger(GameEvent::GAME_LOADING_HIDE_EVENT);
        ErrorMessagePanel::fnPost("onSignin " + std::to_string(e.result));
        return;
    }
    auto player = std::make_shared<PlayerInfo>(JsonValue(e.text()));
    // Stored before the broadcast, so code that reacts to it finds the new player in GameConfig.
    GameConfig::game_playerInfo = player;
    player->boardcast();
    GameConfig::game_playerRecord(player->player_record());
}

void SectionBattle::onSigninFail(NetEvent& e) {
    // The registration from fnSignin stays, so a reconnect event sends the sign-in again.
    plat::trace("SectionBattle: sign-in failed (" + e.type() + ")");
}

// --- Exit -----------------------------------------------------------------------------

namespace {

// Stops the tweens of a node and then, if it is a container, those of everything below it. A node
// of another type ends the recursion.
void killSubtreeTweens(plat::TweenService& tweens, const plat::DisplayObjectPtr& node) {
    tweens.killTweensOf(node);
    if (auto c = std::dynamic_pointer_cast<plat::Container>(node)) {
        for (int i = 0; i < c->numChildren(); ++i) killSubtreeTweens(tweens, c->getChildAt(i));
    }
}

}  // namespace

void SectionBattle::fnExit() {
    QXZSectionBase::fnExit();
    // Set early, so that whatever the teardown below triggers is ignored by the handlers that test
    // it.
    m_bExited = true;
    GameConfig::fnClearBattelData();
    fnRemoveReport();
    EventManager::instance().remove(GameEvent::GAME_ERROR_MESSAGE_EVENT,
                                    plat::listener(this, &SectionBattle::onErrorShown));
    // The tweens and delayed steps can only be cancelled while a platform exists; the rest of the
    // teardown runs without one.
    if (plat::hasPlatform()) {
        if (auto tweens = plat::platform().tweens) {
            // Walks the display tree, so it has to run before removeChildren empties it.
            for (int i = 0; i < numChildren(); ++i) killSubtreeTweens(*tweens, getChildAt(i));
        }
        if (auto scheduler = plat::platform().scheduler) {
            // Cancels outcomes that are still waiting, for example when the screen is left during
            // the delay after a fold.
            for (plat::TimeoutId id : m_arDelays) scheduler->clearTimeout(id);
        }
    }
    m_arDelays.clear();
    m_coResultPanel->fnDestory();
    m_coPlayerModule->fnDestory();
    m_coFooter->fnDestory();
    m_coEnemyModule->fnDestory();
    m_coDecisionTimer->fnDestory();
    m_coPlayerActionAll->fnDestory();
    m_coMsgGameStatus->fnDestory();
    if (m_actionGap) {
        m_actionGap->stop();
        m_actionGap->removeAllEventListeners();
        // From here on the pointer is null, and fnPause and fnResume rely on their m_bExited test
        // to stay away from it.
        m_actionGap.reset();
    }
    m_bGapPending = false;
    // These removals mirror the registrations in construct, listener for listener; one added there
    // needs its counterpart here.
    const auto gameEvent = plat::listener(this, &SectionBattle::onGameEvent);
    m_coDecisionTimer->removeEventListener(GameEvent::GAME_EVENT, gameEvent);
    m_coResultPanel->removeEventListener(GameEvent::GAME_EVENT, gameEvent);
    const auto poker = plat::listener(this, &SectionBattle::onPokerEvent);
    m_coMsgGameStatus->removeEventListener(PokerEvent::POKER_EVENT, poker);
    m_coPlayerModule->removeEventListener(PokerEvent::POKER_EVENT, poker);
    m_coEnemyModule->removeEventListener(PokerEvent::POKER_EVENT, poker);
    m_coPlayerActionAll->removeEventListener(PokerEvent::POKER_EVENT, poker);
    m_coPlayerModule->removeEventListener(NetConnectionEvent::NET_EVENT,
                                          plat::listener(this, &SectionBattle::onNetEvent));
    // Comes last, since the steps above still work on the parts and their subtrees.
    removeChildren();
}
