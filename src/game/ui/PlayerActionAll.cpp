/*
 * Offers the player a betting choice or an OK button and turns an accepted tap into one outgoing
 * event. construct builds the bar closed, fnShow1STBetAction opens it for a turn, and a tap closes
 * it again before fnSend dispatches the choice. Open or closed is held in the mouseChildren flag
 * of m_mcActionAll, which the tap handlers and fnResume read. The OK button lies outside that
 * container and uses its own visibility as its gate. construct must run before the bar is shown,
 * closed or paused, because those methods use its objects unchecked.
 */
#include "ui/PlayerActionAll.h"

#include <string>

#include "GameConfig.h"
#include "base/ZoButtonState.h"
#include "base/ZoDisableTextField.h"
#include "event/PokerEvent.h"
#include "handler/QXZSoundHandler.h"
#include "item/BtnCall.h"
#include "item/BtnFold.h"
#include "lib/CoinValueTransfer.h"
#include "lib/DisplayLanguage.h"
#include "model/GameTable.h"
#include "platform/core/Numbers.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/time/Timer.h"

namespace {
// These positions are relative to m_mcActionAll, except the OK pair: that button is a direct child
// of the bar.
constexpr double kRaiseY = 965;
constexpr double kFoldX = 120;
constexpr double kCallX = 380;
constexpr double kCallFoldY = 1075;
constexpr double kOkX = 360;
constexpr double kOkY = 1110;
}  // namespace

void PlayerActionAll::construct() {
    plat::Container::construct();
    auto& art = *plat::platform().art;
    m_mcActionAll = plat::create<plat::Container>();
    m_mcActionAll->setName("actions");
    addChild(m_mcActionAll);

    m_mcRaiseAll = art.createAs<plat::Container>("Poker_Btn_Raise_All");
    m_mcRaiseAll->setName("raise");
    m_mcRaiseAll->setY(kRaiseY);
    m_mcActionAll->addChild(m_mcRaiseAll);
    // The ante is read once, here, so the labels keep the amounts of the table current at
    // construction. Without a table they are worked out from 0.
    const double ante = GameConfig::game_table ? GameConfig::game_table->bet : 0;
    for (int k = 1; k <= kRaises; ++k) {
        auto btn = m_mcRaiseAll->getChildByName("btn_" + std::to_string(k) + "x");
        m_arRaise[static_cast<std::size_t>(k - 1)] = btn;
        // Missing art leaves a null entry in m_arRaise. Code that walks the array has to test for
        // it.
        if (!btn) continue;
        if (auto holder = std::dynamic_pointer_cast<plat::Container>(btn)) {
            auto inner = holder->getChildByNameAs<plat::Container>("btn");
            if (auto label =
                    inner ? inner->getChildByNameAs<plat::TextField>("txt_coin") : nullptr) {
                // The label shows coins, while the event sent by onRaise carries only k. With a
                // bet of 500, the 3x button reads as 1500 and sends 3.
                const double amount = k * ante;
                label->setText(DisplayLanguage::fnIsChinese()
                                   ? CoinValueTransfer::fnCoinValueTransferUnitTW(amount)
                                   : CoinValueTransfer::fnCoinValueTransferUnit(amount));
            }
        }
        ZoDisableTextField::fnSetButtonAndDisableAllTextField(btn);
        btn->addEventListener(plat::MouseEvent::CLICK,
                              plat::listener(this, &PlayerActionAll::onRaise));
    }

    m_btnCall = plat::create<BtnCall>();
    m_btnCall->setName("call");
    m_btnCall->setPosition(kCallX, kCallFoldY);
    m_mcActionAll->addChild(m_btnCall);
    m_btnCall->addEventListener(plat::MouseEvent::CLICK,
                                plat::listener(this, &PlayerActionAll::onCall));
    m_btnFold = plat::create<BtnFold>();
    m_btnFold->setName("fold");
    m_btnFold->setPosition(kFoldX, kCallFoldY);
    m_mcActionAll->addChild(m_btnFold);
    m_btnFold->addEventListener(plat::MouseEvent::CLICK,
                                plat::listener(this, &PlayerActionAll::onFold));

    // Rings last, over the buttons, centred on each and blind to taps.
    for (int k = 1; k <= kRaises; ++k) {
        auto ringClip = art.createAs<plat::Clip>("Poker_Circle_Ani");
        ringClip->setName("ring_" + std::to_string(k) + "x");
        ringClip->setMouseEnabled(false);
        ringClip->setMouseChildren(false);
        if (const auto& btn = m_arRaise[static_cast<std::size_t>(k - 1)]) {
            // The button's coordinates are relative to m_mcRaiseAll but the ring is a child of
            // m_mcActionAll, so the group's offset is added. A button at y 40 with height 100 puts
            // its ring at 965 + 40 + 50 = 1055.
            ringClip->setPosition(m_mcRaiseAll->x() + btn->x() + btn->width() / 2,
                                  m_mcRaiseAll->y() + btn->y() + btn->height() / 2);
        }
        // A ring is stored even when its button is missing, so the loops over m_arRing need no
        // null test.
        m_arRing[static_cast<std::size_t>(k - 1)] = ringClip;
        m_mcActionAll->addChild(ringClip);
    }

    m_btnOk = art.create("Poker_Btn_Ok");
    m_btnOk->setName("ok");
    m_btnOk->setPosition(kOkX, kOkY);
    m_btnOk->setVisible(false);
    ZoDisableTextField::fnSetButtonAndDisableAllTextField(m_btnOk);
    m_btnOk->addEventListener(plat::MouseEvent::CLICK,
                              plat::listener(this, &PlayerActionAll::onOk));
    // Adding this to the bar rather than to m_mcActionAll lets fnShowOk hide the actions and still
    // show OK.
    addChild(m_btnOk);

    m_ringTimer = std::make_shared<plat::Timer>(static_cast<double>(kRingReplayMs));
    m_ringTimer->addEventListener(plat::TimerEvent::TIMER,
                                  plat::listener(this, &PlayerActionAll::onRingTimer));
    // This has to stay last: it uses the call and fold buttons, the rings and the timer without
    // checking them.
    fnDisableAction();
}

PlayerActionAll::~PlayerActionAll() {
    // The timer is null if construct never ran.
    if (m_ringTimer) m_ringTimer->stop();
}

// k counts from 1 and the array from 0. Null means either that k is out of range or that the
// button's art was missing.
plat::DisplayObjectPtr PlayerActionAll::raiseButton(int k) const {
    if (k < 1 || k > kRaises) return nullptr;
    return m_arRaise[static_cast<std::size_t>(k - 1)];
}

std::shared_ptr<plat::Clip> PlayerActionAll::ring(int k) const {
    if (k < 1 || k > kRaises) return nullptr;
    return m_arRing[static_cast<std::size_t>(k - 1)];
}

bool PlayerActionAll::ringTimerRunning() const {
    return m_ringTimer && m_ringTimer->running();
}

// Opens the bar for one turn. With playerUnits 3, enemyUnits 5 and maxRatio 10, low is 3 and high
// is 7, so 3x to 6x are offered and 1x and 2x are darkened. When high is below low no raise is
// offered, but call and fold still are.
void PlayerActionAll::fnShow1STBetAction(int32_t playerUnits, int32_t enemyUnits, double maxRatio) {
    m_mcActionAll->setVisible(true);
    m_mcActionAll->setMouseChildren(true);
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSoundSystem46();
    // Widening before the subtraction keeps extreme int32 values from overflowing. With equal
    // units low is 1; when the player is ahead it drops to 0 or less and excludes no button.
    const int64_t low = int64_t{enemyUnits} - playerUnits + 1;
    const int64_t high = plat::toInt64(maxRatio - playerUnits);
    for (int k = 1; k <= kRaises; ++k) {
        const auto& btn = m_arRaise[static_cast<std::size_t>(k - 1)];
        const auto& ringClip = m_arRing[static_cast<std::size_t>(k - 1)];
        if (!btn) continue;
        if (low <= k && k <= high) {
            // Frame 1 and taps, the disabled mark kept: no over or down looks here.
            if (auto clip = std::dynamic_pointer_cast<plat::Clip>(btn)) clip->gotoAndStop(1);
            btn->setMouseEnabled(true);
            ringClip->setVisible(true);
            ringClip->gotoAndPlay(2);
        } else {
            ZoButtonState().fnDisableAndDarkMcState(btn);
            // onRaise tests this flag as well, so a darkened button sends nothing even if a click
            // reaches the handler.
            btn->setMouseEnabled(false);
            ringClip->gotoAndStop(1);
            ringClip->setVisible(false);
        }
    }
    m_btnCall->fnBtnNormalState();
    m_btnFold->fnBtnNormalState();
    // While the application is paused the timer is left stopped. The bar is already open by now,
    // so a later fnResume will start it.
    if (!GameConfig::appPause) {
        m_ringTimer->reset();
        m_ringTimer->start();
    }
}

// Closes the bar without hiding it, and may be called repeatedly. The OK button is not affected.
void PlayerActionAll::fnDisableAction() {
    m_mcActionAll->setMouseChildren(false);
    ZoButtonState looks;
    for (const auto& btn : m_arRaise) {
        if (!btn) continue;
        looks.fnDisableAndDarkMcState(btn);
        btn->setMouseEnabled(false);
    }
    m_btnCall->fnDisableBtn();
    m_btnFold->fnDisableBtn();
    for (const auto& ringClip : m_arRing) {
        ringClip->gotoAndStop(1);
        ringClip->setVisible(false);
    }
    m_ringTimer->stop();
}

void PlayerActionAll::fnHideAction() {
    m_mcActionAll->setVisible(false);
    fnDisableAction();
}

void PlayerActionAll::fnShowOk() {
    fnDisableAction();
    m_mcActionAll->setVisible(false);
    m_btnOk->setVisible(true);
}

// Hiding OK does not bring the actions back; fnShow1STBetAction makes them visible again.
void PlayerActionAll::fnHideOk() {
    fnDisableAction();
    m_btnOk->setVisible(false);
}

// Stops only the ring replay; the bar stays open, and that is how fnResume knows whether to
// restart it.
void PlayerActionAll::fnPause() {
    if (m_ringTimer->running()) m_ringTimer->stop();
}

void PlayerActionAll::fnResume() {
    if (!m_ringTimer->running() && m_mcActionAll->mouseChildren()) m_ringTimer->start();
}

// Each removal names the same event type, object and method as the registration in construct. A
// listener added there needs its counterpart here.
void PlayerActionAll::fnDestory() {
    for (const auto& btn : m_arRaise) {
        if (btn)
            btn->removeEventListener(plat::MouseEvent::CLICK,
                                     plat::listener(this, &PlayerActionAll::onRaise));
    }
    m_btnCall->removeEventListener(plat::MouseEvent::CLICK,
                                   plat::listener(this, &PlayerActionAll::onCall));
    m_btnFold->removeEventListener(plat::MouseEvent::CLICK,
                                   plat::listener(this, &PlayerActionAll::onFold));
    m_btnOk->removeEventListener(plat::MouseEvent::CLICK,
                                 plat::listener(this, &PlayerActionAll::onOk));
    m_ringTimer->stop();
    m_ringTimer->removeEventListener(plat::TimerEvent::TIMER,
                                     plat::listener(this, &PlayerActionAll::onRingTimer));
}

// One handler serves the six raise buttons and recovers k by comparing the event's currentTarget
// with the stored pointers.
void PlayerActionAll::onRaise(plat::Event& e) {
    // Taps come through only while the actions are open and the button is enabled.
    if (!m_mcActionAll->mouseChildren()) return;
    for (int k = 1; k <= kRaises; ++k) {
        const auto& btn = m_arRaise[static_cast<std::size_t>(k - 1)];
        if (btn && btn.get() == e.currentTarget()) {
            if (!btn->mouseEnabled()) return;
            QXZSoundHandler::fnGetInstance()->fnEmbeddedSound000();
            // Closing comes before sending, so a second tap finds the bar shut, and a listener
            // that reopens the bar during the dispatch does not have its work undone.
            fnDisableAction();
            fnSend(PokerEvent::POKER_PLAYER_RAISE_EVENT, k, true);
            return;
        }
    }
}

void PlayerActionAll::onCall(plat::Event&) {
    if (!m_mcActionAll->mouseChildren()) return;
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound000();
    fnDisableAction();
    fnSend(PokerEvent::POKER_PLAYER_CALL_EVENT, 0, false);
}

void PlayerActionAll::onFold(plat::Event&) {
    if (!m_mcActionAll->mouseChildren()) return;
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound000();
    fnDisableAction();
    fnSend(PokerEvent::POKER_PLAYER_FOLD_EVENT, 0, false);
}

void PlayerActionAll::onOk(plat::Event&) {
    if (!m_btnOk->visible()) return;
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound000();
    // Hidden before the event goes out, so one showing of the button yields at most one OK event.
    m_btnOk->setVisible(false);
    fnSend(PokerEvent::POKER_PLAYER_OK_EVENT, 0, false);
}

void PlayerActionAll::onRingTimer(plat::Event&) {
    fnPlayRings();
}

// Restarts hidden rings too; visibility, set when the turn opened, decides which are seen. Play
// begins at frame 2 because frame 1 is where a ring rests when switched off.
void PlayerActionAll::fnPlayRings() {
    for (const auto& ringClip : m_arRing) ringClip->gotoAndPlay(2);
}

void PlayerActionAll::fnSend(const char* detail, int32_t units, bool withUnits) {
    PokerEvent e(PokerEvent::POKER_EVENT, detail, false);
    // Only a raise carries a number. For the other choices the 0 passed as units is ignored and
    // the event's arguments stay as constructed.
    if (withUnits) e.m_eventArgs = static_cast<int>(units);
    dispatchEvent(e);
}
