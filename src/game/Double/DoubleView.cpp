/*
 * Runs one double-up from the stake to the finish. fnDisplayPanel requests the multiples, onConfig
 * starts the countdown and the options, fnChoose takes a click or the timeout and sends the bet,
 * and onBet schedules the card, the pot's count and the end. The steps are linked by timeouts,
 * tweens and replies, so m_bChosen, m_bFinished and m_bDestroyed stop late or repeated calls.
 * While a request is pending, its method listens for the reconnect event to send it again.
 * fnFinish reports the end to the listeners.
 */
#include "Double/DoubleView.h"

#include <cctype>
#include <cmath>

#include "Double/DoubleController.h"
#include "Double/DoublePlayerStatusFooter.h"
#include "Double/Model/DoubleConfigs.h"
#include "Double/Model/DoubleResult.h"
#include "Enum/EnumDouble.h"
#include "Enum/EnumLocalSave.h"
#include "Enum/EnumStatus.h"
#include "GameConfig.h"
#include "base/ZoButtonState.h"
#include "base/ZoDisableTextField.h"
#include "conf/musicConfig.h"
#include "event/GameEvent.h"
#include "handler/QXZMusicHandler.h"
#include "handler/QXZSoundHandler.h"
#include "item/DecisionTiemr.h"
#include "item/MsgGameStatus.h"
#include "item/Poker.h"
#include "lib/QuenboCoin.h"
#include "lib/TxtLangTransfer.h"
#include "lib/net/NetEvent.h"
#include "lib/net/NetPacket.h"
#include "model/OpenBetInfo.h"
#include "model/PlayerInfo.h"
#include "platform/core/Numbers.h"
#include "platform/core/Platform.h"
#include "platform/core/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Rect.h"
#include "platform/display/TextField.h"
#include "platform/time/Timer.h"
#include "platform/tween/TweenService.h"
#include "util/EventManager.h"
#include "util/GameBus.h"
#include "util/LocalSaver.h"
#include "util/SessionToken.h"

namespace {

constexpr std::size_t kRecordLength = 8;
constexpr double kRecordScale = 0.6;
constexpr double kRecordX = -310, kRecordY = 242;
// How far the row moves right to free its first place for the newest card.
constexpr double kRecordSlide = 85.8;
// Counted from the config's reply: the stake leaves at 750 ms, and the pot shows it and the
// options light up at 1000 ms, which leaves 250 ms for the chip's flight.
constexpr std::int64_t kStakeOutMs = 750;
constexpr std::int64_t kOptionsOnMs = 1000;
// These four delays are all counted from the bet's reply, not from one another.
constexpr std::int64_t kCardMs = 500;
constexpr std::int64_t kCountMs = 1500;
constexpr std::int64_t kWinFinishMs = 8000;
constexpr std::int64_t kLoseFinishMs = 5000;
constexpr double kCountTickMs = 10;

std::shared_ptr<Poker> faceUp(int32_t index) {
    auto card = plat::create<Poker>(index);
    card->fnCardShow();
    card->setMouseEnabled(false);
    return card;
}

}  // namespace

DoubleView::~DoubleView() = default;

// Strict reading of a history such as "3:12": one bad entry rejects the whole text with nullopt.
// An empty text is a valid, empty history, but an empty entry is not, so "3:" fails.
std::optional<std::vector<int32_t>> DoubleView::fnParseRecord(const std::string& text) {
    std::vector<int32_t> cards;
    if (text.empty()) return cards;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(':', start);
        const std::string entry =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Nine digits at most keep the value below 2^31, so neither stol nor the cast to int32_t
        // can overflow.
        if (entry.empty() || entry.size() > 9) return std::nullopt;
        for (char c : entry) {
            // The cast is needed because isdigit is undefined for a negative char.
            if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        }
        const auto card = static_cast<int32_t>(std::stol(entry));
        if (!Poker::fnIsCardIndex(card)) return std::nullopt;
        cards.push_back(card);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return cards;
}

// Tests the entries one at a time with fnParseRecord and keeps the good ones in order: "3::x:12"
// gives 3 and 12 if both are in the deck. The size check drops empty entries, which parse to an
// empty list. If more than eight remain, the oldest at the front go.
std::vector<int32_t> DoubleView::fnSalvageRecord(const std::string& text) {
    std::vector<int32_t> cards;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(':', start);
        if (end == std::string::npos) end = text.size();
        if (auto one = fnParseRecord(text.substr(start, end - start)); one && one->size() == 1)
            cards.push_back(one->front());
        // After the last entry end equals the text's size, so start passes it and the loop stops.
        // A start equal to the size is still valid for substr and gives an empty entry.
        start = end + 1;
    }
    // Never more than the history holds.
    if (cards.size() > kRecordLength)
        cards.erase(cards.begin(), cards.end() - static_cast<std::ptrdiff_t>(kRecordLength));
    return cards;
}

// The text runs from the oldest card to the newest, an order that fnDrawRecord relies on. The list
// is taken by value, so the caller's own stays whole.
std::string DoubleView::fnAppendRecord(std::vector<int32_t> cards, int32_t card) {
    // Keep the newest seven, so that with the new card there are eight.
    while (cards.size() >= kRecordLength) cards.erase(cards.begin());
    cards.push_back(card);
    std::string text;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (i) text += ':';
        text += std::to_string(cards[i]);
    }
    return text;
}

// Picks a step that brings the pot from stake to final value in roughly 100 ticks: 100 to 1000
// gives 9 per tick. The step is at least 1 in size and has the sign of the difference, so a small
// one still moves: 30 rounds to 0 and becomes 1. Equal values give 0, and fnCountTick then stops
// on its first tick.
double DoubleView::fnTickFor(double stake, double finalCoin) {
    const double d = finalCoin - stake;
    if (d == 0) return 0;
    const double step = std::floor(d / 100 + 0.5);
    if (d > 0) return step < 1 ? 1 : step;
    return step > -1 ? -1 : step;
}

void DoubleView::construct() {
    plat::Container::construct();
    auto& art = *plat::platform().art;
    _control = plat::create<DoubleController>();
    m_buttonState = std::make_shared<ZoButtonState>();

    m_mc = art.createAs<plat::Clip>("Poker_Double");
    m_mc->setName("panel");
    addChild(m_mc);
    m_spRecord = plat::create<plat::Container>();
    m_spRecord->setName("record");
    m_spRecord->setPosition(kRecordX, kRecordY);
    addChild(m_spRecord);
    // The mask belongs to the view and not to the row, so it stays in place while the row slides
    // beneath it.
    m_spRecordMask = std::make_shared<plat::Rect>(708, 250, 0x000000, 1);
    m_spRecordMask->setPosition(-360, 100);
    addChild(m_spRecordMask);
    m_spRecord->setMask(m_spRecordMask);
    m_spCard = plat::create<plat::Container>();
    m_spCard->setName("card");
    m_spCard->setPosition(0, 490);
    addChild(m_spCard);
    // The face-down card; fnShowCard later lays the drawn card over it.
    m_mcPoker = plat::create<Poker>(1);
    m_mcPoker->fnCardHide();
    m_mcPoker->setMouseEnabled(false);
    m_spCard->addChild(m_mcPoker);
    m_coCoin = plat::create<QuenboCoin>();
    m_coCoin->setName("pot");
    m_coCoin->setPosition(300, -10);
    addChild(m_coCoin);
    m_coDecisionTime = plat::create<DecisionTiemr>();
    m_coDecisionTime->setName("countdown");
    m_coDecisionTime->setScaleX(0.7);
    m_coDecisionTime->setScaleY(0.7);
    m_coDecisionTime->setPosition(250, 60);
    addChild(m_coDecisionTime);
    m_coFooter = plat::create<DoublePlayerStatusFooter>();
    m_coFooter->setName("footer");
    // The footer is drawn in screen coordinates; the view's origin lies at (360, 110).
    m_coFooter->setPosition(-360, -110);
    addChild(m_coFooter);
    m_coGameStatus = plat::create<MsgGameStatus>();
    m_coGameStatus->setName("banner");
    m_coGameStatus->setPosition(0, -110);
    addChild(m_coGameStatus);

    m_txtResult = m_mc->getChildByNameAs<plat::TextField>("txt_result");
    if (m_txtResult) {
        m_txtResult->setMouseEnabled(false);
        // Stays hidden until a win; fnChoose fills in the text and fnStartCount shows it.
        m_txtResult->setVisible(false);
    }
    for (int32_t option = 1; option <= EnumDouble::COUNT; ++option) {
        auto button = m_mc->getChildByName(EnumDouble::BUTTONS[option - 1]);
        // Stored even when the art lacks the button, so that index i always means option i + 1.
        // Every use of the list has to allow for null.
        m_arOptions.push_back(button);
        if (!button) continue;
        ZoDisableTextField::fnSetButtonAndDisableAllTextField(button);
        if (auto holder = std::dynamic_pointer_cast<plat::Container>(button)) {
            // The circle marks the chosen option, so it is hidden until fnChoose.
            if (auto circle = holder->getChildByName("circle")) circle->setVisible(false);
        }
        button->addEventListener(plat::MouseEvent::CLICK,
                                 plat::listener(this, &DoubleView::fnOptionHandler));
        if (auto label = m_mc->getChildByNameAs<plat::TextField>(EnumDouble::LABELS[option - 1]))
            label->setMouseEnabled(false);
    }
    m_coDecisionTime->addEventListener(GameEvent::GAME_EVENT,
                                       plat::listener(this, &DoubleView::fnTimeHandler));
    // The options stay dark and deaf to clicks until fnOptionsOn.
    fnSetOptions(false);
    m_coFooter->fnCoinChange();
    m_coFooter->fnDiamondChange();
    setVisible(false);
}

// Switches look and clicks together, so a dark button can't be chosen.
void DoubleView::fnSetOptions(bool lit) {
    for (const auto& button : m_arOptions) {
        if (!button) continue;
        if (lit) {
            m_buttonState->fnEnableMcState(button);
        } else {
            m_buttonState->fnDisableAndDarkMcState(button);
        }
        button->setMouseEnabled(lit);
    }
}

void DoubleView::fnDisplayPanel(double nBet, int32_t nWin, int32_t nLose) {
    if (m_bDestroyed) return;
    setVisible(true);
    QXZMusicHandler::fnGetInstance()->fnSelectMusic(musicConfig::GAME_MUSIC_DOUBLE, 0.5);
    m_nBet = nBet;
    // The pot's count starts from the stake; fnCountTick moves this value on to the final one.
    m_nCurrentCoin = nBet;
    fnDrawRecord();
    m_coFooter->fnCoinChange();
    m_coFooter->fnDiamondChange();
    m_coFooter->fnSetWinLoseRate(nWin, nLose);
    // The request methods have a listener's signature so that the reconnect event can call them; a
    // direct call passes an empty event.
    plat::Event none("");
    fnRequestConfig(none);
}

// No saved text gives an empty history and a clean one is used as it is. A damaged one is salvaged
// and traced, so a bad entry doesn't cost the player the good cards.
std::vector<int32_t> DoubleView::fnReadRecord() {
    const auto text = LocalSaver::instance().getText(EnumLocalSave::DOUBLE_RECORD);
    if (!text) return {};
    if (auto cards = fnParseRecord(*text)) return *cards;
    auto kept = fnSalvageRecord(*text);
    plat::trace("DOUBLE_RECORD does not parse; the history keeps its " +
                std::to_string(kept.size()) + " cards of the deck");
    return kept;
}

void DoubleView::fnDrawRecord() {
    m_spRecord->removeChildren();
    const auto cards = fnReadRecord();
    double x = 0;
    // Walks backwards, because the newest card is stored last but drawn first, at the left.
    for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
        auto card = faceUp(*it);
        card->setScaleX(kRecordScale);
        card->setScaleY(kRecordScale);
        card->setX(x);
        m_spRecord->addChild(card);
        // The scale is set before this, so the width read here is meant to be that of the small
        // card, plus a gap of 2.
        x += card->width() + 2;
    }
}

void DoubleView::fnRequestConfig(plat::Event&) {
    if (m_bDestroyed) return;
    // Registered before the request goes out, so a reconnect during the wait sends it again.
    // onConfig takes the listener off.
    EventManager::instance().register_(GameEvent::GAME_RECONNECT_EVENT,
                                       plat::listener(this, &DoubleView::fnRequestConfig));
    GameBus::fnTrigger(GameEvent::GAME_LOADING_DISPLAY_EVENT);
    _control->fetchConfig(SessionToken::fnOfPlayer(), plat::bind(this, &DoubleView::onConfig),
                          nullptr);
}

void DoubleView::onConfig(NetEvent& e) {
    // The listener and the loading sign are dealt with before the check for a destroyed view: both
    // are shared with the rest of the game and must not be left behind by a late reply.
    EventManager::instance().remove(GameEvent::GAME_RECONNECT_EVENT,
                                    plat::listener(this, &DoubleView::fnRequestConfig));
    GameBus::fnTrigger(GameEvent::GAME_LOADING_HIDE_EVENT);
    if (m_bDestroyed) return;
    if (e.result != 1) {
        // Nothing to choose from: the player goes back to the result as after a double-up.
        QXZMusicHandler::fnGetInstance()->fnStopMusic();
        fnFinish();
        return;
    }
    _configs = std::make_shared<DoubleConfigs>(JsonValue(e.text()));
    for (int32_t option = 1; option <= EnumDouble::COUNT; ++option) {
        auto label = m_mc->getChildByNameAs<plat::TextField>(EnumDouble::LABELS[option - 1]);
        if (!label) continue;
        const auto config = _configs->config(option);
        // An option that the reply doesn't list shows "x0".
        label->setText("x" + std::to_string(config ? config->multiple : 0));
        label->setMouseEnabled(false);
    }
    if (auto caption = m_mc->getChildByNameAs<plat::TextField>("txt_bet"))
        caption->setText(TxtLangTransfer::BET_AMOUNT());
    m_coDecisionTime->fnStartResultTime();
    fnLater(&DoubleView::fnStakeOut, kStakeOutMs);
    fnLater(&DoubleView::fnOptionsOn, kOptionsOnMs);
}

// Schedules a member function and keeps the timeout's id, so that fnDestory can cancel it.
void DoubleView::fnLater(void (DoubleView::*step)(), std::int64_t ms) {
    m_arLater.push_back(plat::platform().scheduler->setTimeout(plat::bind(this, step), ms));
}

void DoubleView::fnStakeOut() {
    if (m_bDestroyed) return;
    // The minus sign makes the footer send a chip out instead of bringing winnings in.
    m_coFooter->fnBetCoins(-m_nBet);
}

void DoubleView::fnOptionsOn() {
    if (m_bDestroyed) return;
    m_coCoin->fnSetValue(m_nBet);
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSoundCoin();
    // The countdown is already running by now; if it has ended in a choice, the options must stay
    // dark.
    if (!m_bChosen) fnSetOptions(true);
}

void DoubleView::fnOptionHandler(plat::Event& e) {
    for (std::size_t i = 0; i < m_arOptions.size(); ++i) {
        // Compares with the object that carries the listener, so a click on a child of the button
        // still finds its option.
        if (m_arOptions[i].get() == e.currentTarget()) {
            fnChoose(static_cast<int32_t>(i) + 1);
            return;
        }
    }
}

// Other details of the same event are ignored. When the time is up, the joker option is chosen for
// the player.
void DoubleView::fnTimeHandler(plat::Event& e) {
    auto* event = dynamic_cast<GameEvent*>(&e);
    if (event && event->detail() == GameEvent::GAME_TIME_FINISH) fnChoose(EnumDouble::JOKER);
}

// The first choice counts, by click or by timeout, and later ones return at once. option must lie
// between 1 and EnumDouble::COUNT, since it is used as an index without a check.
void DoubleView::fnChoose(int32_t option) {
    if (m_bChosen || m_bDestroyed) return;
    m_bChosen = true;
    const auto& button = m_arOptions[static_cast<std::size_t>(option - 1)];
    if (auto holder = std::dynamic_pointer_cast<plat::Container>(button)) {
        if (auto circle = holder->getChildByName("circle")) circle->setVisible(true);
    }
    fnSetOptions(false);
    m_nBetOption = option;
    auto label = m_mc->getChildByNameAs<plat::TextField>(EnumDouble::LABELS[option - 1]);
    // The result text takes over the chosen option's multiple, ready to be shown if the player
    // wins.
    if (m_txtResult && label) m_txtResult->setText(label->text());
    m_coDecisionTime->fnCountDownStop();
    // Together with the stopped countdown this keeps a timeout from following a click.
    m_coDecisionTime->removeEventListener(GameEvent::GAME_EVENT,
                                          plat::listener(this, &DoubleView::fnTimeHandler));
    plat::Event none("");
    fnSendBet(none);
}

// Option and stake are read from members set earlier, so a repeat after a reconnect sends the same
// choice.
void DoubleView::fnSendBet(plat::Event&) {
    if (m_bDestroyed) return;
    EventManager::instance().register_(GameEvent::GAME_RECONNECT_EVENT,
                                       plat::listener(this, &DoubleView::fnSendBet));
    GameBus::fnTrigger(GameEvent::GAME_LOADING_DISPLAY_EVENT);
    const double gameId = GameConfig::game_openBetInfo ? GameConfig::game_openBetInfo->game_id : 0;
    _control->bet(SessionToken::fnOfPlayer(), gameId, m_nBetOption, m_nBet,
                  plat::bind(this, &DoubleView::onBet), nullptr);
}

void DoubleView::onBet(NetEvent& e) {
    // As in onConfig, the shared listener, loading sign and music are cleared up even when the
    // view is already destroyed.
    EventManager::instance().remove(GameEvent::GAME_RECONNECT_EVENT,
                                    plat::listener(this, &DoubleView::fnSendBet));
    GameBus::fnTrigger(GameEvent::GAME_LOADING_HIDE_EVENT);
    QXZMusicHandler::fnGetInstance()->fnStopMusic();
    if (m_bDestroyed) return;
    if (e.result != 1) {
        // Refused (coins short, no such option...): a normal finish, the balance unchanged.
        fnFinish();
        return;
    }
    // A drawn card outside the deck is no card to show or keep: a reply the view can't use
    // ends the double-up as a refused one does.
    if (!NetPacket::fnWholeIn(NetPacket::fnReplyObject(e.text()), "result_card", 0,
                              Poker::CARD_COUNT - 1)) {
        plat::trace("DoubleView: the drawn card is not a card of the deck");
        fnFinish();
        return;
    }
    // Built only after the card has passed the check, because fnShowCard and fnRecordSlid use
    // result_card as it is and the history saves it.
    _result = std::make_shared<DoubleResult>(JsonValue(e.text()));
    // The player info has the new balance from here on, while the footer's figure waits for the
    // chips to arrive.
    if (GameConfig::game_playerInfo) GameConfig::game_playerInfo->coin(_result->player_coin);
    // A loss may come as a negative number; the pot then counts down to 0 and not below.
    m_nFinalCoin = _result->win_lose > 0 ? _result->win_lose : 0;
    m_nAddTickCoin = fnTickFor(m_nBet, m_nFinalCoin);
    // Getting exactly the stake back counts as a win: stake 100 and final 100 give a difference of
    // 0.
    m_bWin = m_nFinalCoin - m_nBet >= 0;
    fnLater(&DoubleView::fnShowCard, kCardMs);
    fnLater(&DoubleView::fnStartCount, kCountMs);
    // A win stays three seconds longer, which leaves room for the pot's bounce and the chips after
    // the count.
    fnLater(&DoubleView::fnFinish, m_bWin ? kWinFinishMs : kLoseFinishMs);
}

void DoubleView::fnShowCard() {
    if (m_bDestroyed || !_result) return;
    m_spCard->addChild(faceUp(_result->result_card));
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound055();
    // The history is read again from the save and written back with the new card. The row on
    // screen isn't redrawn; it slides aside and the card is added next to it.
    const auto cards = fnReadRecord();
    LocalSaver::instance().save(EnumLocalSave::DOUBLE_RECORD,
                                fnAppendRecord(cards, _result->result_card));
    plat::platform().tweens->to(m_spRecord, 500, {{"x", kRecordX + kRecordSlide}},
                                plat::TweenOptions()
                                    .ease("easeOutExpo")
                                    .onComplete(plat::bind(this, &DoubleView::fnRecordSlid)));
}

void DoubleView::fnRecordSlid() {
    if (m_bDestroyed || !_result) return;
    auto card = faceUp(_result->result_card);
    card->setName("newest");
    card->setPosition(kRecordX, kRecordY);
    card->setScaleX(0);
    card->setScaleY(0);
    // Added to the view right above the row, not inside it, so the row's shift and mask don't
    // apply to the new card.
    addChildAt(card, getChildIndex(m_spRecord) + 1);
    plat::platform().tweens->to(card, 250, {{"scaleX", kRecordScale}, {"scaleY", kRecordScale}},
                                plat::TweenOptions().ease("easeOutBack"));
    auto ring = plat::platform().art->createAs<plat::Clip>("Poker_Circle_Ani");
    ring->setName("ring");
    ring->setMouseEnabled(false);
    ring->setPosition(kRecordX + card->width() / 2, kRecordY);
    addChildAt(ring, getChildIndex(card) + 1);
    ring->gotoAndPlay(2);
}

// Shows the banner and starts the pot's count. The result text appears only for a win.
void DoubleView::fnStartCount() {
    if (m_bDestroyed) return;
    if (m_bWin) {
        m_coGameStatus->m_strGameStatus(EnumStatus::STATUS_PLAYER_WIN);
        if (m_txtResult) m_txtResult->setVisible(true);
        QXZSoundHandler::fnGetInstance()->fnEmbeddedSoundWin();
    } else {
        m_coGameStatus->m_strGameStatus(EnumStatus::STATUS_PLAYER_LOSE);
        QXZSoundHandler::fnGetInstance()->fnEmbeddedSoundLose();
    }
    m_timer = plat::create<plat::Timer>(kCountTickMs);
    m_timer->addEventListener(plat::TimerEvent::TIMER,
                              plat::listener(this, &DoubleView::fnCountTick));
    m_timer->start();
}

// Adds one step and tests against the final value in the direction of the count. An overshoot is
// cut off: from 100 to 1044 the step is 9, tick 104 shows 1036, and tick 105 would reach 1045 but
// shows 1044.
void DoubleView::fnCountTick(plat::Event&) {
    if (m_bDestroyed) return;
    m_nCurrentCoin += m_nAddTickCoin;
    const bool reached = m_bWin ? m_nCurrentCoin >= m_nFinalCoin : m_nCurrentCoin <= m_nFinalCoin;
    if (!reached) {
        m_coCoin->fnSetValue(m_nCurrentCoin);
        return;
    }
    m_nCurrentCoin = m_nFinalCoin;
    m_timer->stop();
    m_coCoin->fnSetValue(m_nFinalCoin);
    // After a loss nothing follows the count; the timeout set in onBet ends the round.
    if (!m_bWin) return;
    plat::platform().tweens->to(m_coCoin, 500, {{"scaleX", 1.5}, {"scaleY", 1.5}},
                                plat::TweenOptions()
                                    .ease("easeOutBack")
                                    .onComplete(plat::bind(this, &DoubleView::fnBounceBack)));
}

// Second half of the bounce: the pot returns to its normal size, and only then do the winnings
// leave it.
void DoubleView::fnBounceBack() {
    if (m_bDestroyed) return;
    plat::platform().tweens->to(m_coCoin, 500, {{"scaleX", 1.0}, {"scaleY", 1.0}},
                                plat::TweenOptions()
                                    .ease("easeOutBack")
                                    .onComplete(plat::bind(this, &DoubleView::fnWinningsIn)));
}

void DoubleView::fnWinningsIn() {
    if (m_bDestroyed || !_result) return;
    // The whole payout goes to the footer, stake included, since the footer took the stake off
    // earlier. The check matters because fnBetCoins treats 0 as an outgoing chip.
    if (_result->win_lose > 0) m_coFooter->fnBetCoins(_result->win_lose);
}

void DoubleView::fnFinish() {
    if (m_bFinished || m_bDestroyed) return;
    // Set before the event is dispatched, so a listener that calls back into the view can't cause
    // a second finish.
    m_bFinished = true;
    GameEvent finish(GameEvent::GAME_EVENT, GameEvent::GAME_DOUBLE_FINISH_EVENT, true);
    dispatchEvent(finish);
    setVisible(false);
}

// Holds the decision countdown only; timeouts from fnLater and the pot's timer run on.
void DoubleView::fnPause() {
    m_coDecisionTime->fnPause();
}

void DoubleView::fnResume() {
    m_coDecisionTime->fnResume();
}

// Removes both listeners without asking which request is pending.
void DoubleView::fnStopReconnect() {
    auto& bus = EventManager::instance();
    bus.remove(GameEvent::GAME_RECONNECT_EVENT, plat::listener(this, &DoubleView::fnRequestConfig));
    bus.remove(GameEvent::GAME_RECONNECT_EVENT, plat::listener(this, &DoubleView::fnSendBet));
}

void DoubleView::fnDestory() {
    // Set first, so that any callback arriving during or after the clean-up returns early.
    m_bDestroyed = true;
    fnStopReconnect();
    // The view may be destroyed after the platform is gone, so the platform, its scheduler and its
    // tweens are each tested before use.
    if (plat::hasPlatform()) {
        if (auto scheduler = plat::platform().scheduler) {
            for (auto id : m_arLater) scheduler->clearTimeout(id);
        }
        if (auto tweens = plat::platform().tweens) {
            tweens->killTweensOf(m_spRecord);
            tweens->killTweensOf(m_coCoin);
        }
    }
    m_arLater.clear();
    if (m_timer) m_timer->stop();
    m_coDecisionTime->removeEventListener(GameEvent::GAME_EVENT,
                                          plat::listener(this, &DoubleView::fnTimeHandler));
    m_coDecisionTime->fnCountDownStop();
    m_coDecisionTime->fnDestory();
    m_coGameStatus->fnDestory();
    m_coFooter->fnDestory();
    // The view itself is among the holders because the newest card of the history is its direct
    // child, while the others sit in the row and the card box.
    for (const auto& holder :
         {m_spRecord, m_spCard, std::static_pointer_cast<plat::Container>(self<DoubleView>())}) {
        for (const auto& child : holder->children()) {
            if (auto card = std::dynamic_pointer_cast<Poker>(child)) card->fnDestory();
        }
    }
}
