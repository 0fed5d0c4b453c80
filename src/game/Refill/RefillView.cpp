/*
 * Stands between the menu and the bank's controller. Its operations, from init() to destory(),
 * only raise events on the bus, and the results come back through the IRefillView overrides, which
 * draw them. A controller must already be constructed when init() is called, or the event finds no
 * listener. The show methods use the children without a check, so construct() has to build them
 * first.
 */
#include "Refill/RefillView.h"

#include "GameConfig.h"
#include "Refill/BankViewParts.h"
#include "Refill/RefillBar.h"
#include "Refill/RefillController.h"
#include "event/GameEvent.h"
#include "handler/QXZSoundHandler.h"
#include "lib/ResultPanelCoin.h"
#include "lib/TxtLangTransfer.h"
#include "model/PlayerInfo.h"
#include "platform/core/Platform.h"
#include "platform/core/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/TextField.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenService.h"
#include "util/EventManager.h"

namespace {

// The single view lives in a pointer made on first use, so fnResetForTest can empty it and the
// next fnGetInstance builds a new one.
std::shared_ptr<RefillView>& slot() {
    static std::shared_ptr<RefillView> view;
    return view;
}

void triggerBus(const char* name) {
    plat::Event e(name);
    EventManager::instance().trigger(e);
}

}  // namespace

std::shared_ptr<RefillView> RefillView::fnGetInstance() {
    if (!slot()) slot() = plat::create<RefillView>(Token{});
    return slot();
}

void RefillView::fnResetForTest() {
    slot().reset();
}

void RefillView::construct() {
    Container::construct();
    setName("refillView");
    // The box beneath takes the taps.
    setMouseEnabled(false);
    setMouseChildren(false);
    setPosition(kOriginX, kOriginY);

    // Placed in the box's own units, whatever the origin.
    m_mcCoin = BankViewParts::fnCoinIcon();
    // Subtracting the origin cancels the view's own offset: 40 - (-170) is 210 inside the view,
    // which lands at 40 in the box.
    m_mcCoin->setPosition(40 - kOriginX, 200 - kOriginY);
    addChild(m_mcCoin);

    m_coBar = plat::create<RefillBar>();
    m_coBar->setPosition(60 - kOriginX, 170 - kOriginY);
    addChild(m_coBar);

    m_txtStatus = BankViewParts::fnStatusText();
    m_txtStatus->setPosition(20 - kOriginX, 250 - kOriginY);
    addChild(m_txtStatus);

    // Added last, so popups are drawn over the bar and the status line. Having a container of
    // their own lets them be cleared without touching the other children.
    m_spPopup = plat::create<plat::Container>();
    m_spPopup->setName("popups");
    addChild(m_spPopup);
}

void RefillView::init() {
    triggerBus(RefillController::EVENT_REFILL_INIT);
}

void RefillView::refill() {
    triggerBus(RefillController::EVENT_REFILL);
}

void RefillView::fnPause() {
    triggerBus(RefillController::EVENT_REFILL_PAUSE);
}

void RefillView::fnResume() {
    triggerBus(RefillController::EVENT_REFILL_RESUME);
}

void RefillView::destory() {
    triggerBus(RefillController::EVENT_REFILL_DESTORY);
}

void RefillView::netError(const std::string& message) {
    plat::trace("refill: " + message);
}

void RefillView::serverError(const std::string& message) {
    plat::trace("refill: " + message);
}

void RefillView::showLoading() {
    plat::trace("refill: asking the server");
}

// Counterpart of the display event that the controller's sendRefill triggers itself; showLoading
// above only traces.
void RefillView::hideLoading() {
    GameEvent hide(GameEvent::GAME_LOADING_HIDE_EVENT);
    EventManager::instance().trigger(hide);
}

void RefillView::showClock(double hour, double minute, double second) {
    m_coBar->showClock(hour, minute, second);
}

void RefillView::showCoin(double current, double max) {
    m_coBar->showCoin(current, max);
}

void RefillView::showRefill(double refill_coin, double player_coin) {
    // player_coin is the whole balance after the collect, so it replaces the old figure rather
    // than being added to it; refill_coin is only the gain shown in the popup.
    if (GameConfig::game_playerInfo) GameConfig::game_playerInfo->coin(player_coin);
    BankViewParts::fnPopGain(*m_spPopup, refill_coin, kPopupX, kPopupY,
                             plat::bind(this, &RefillView::fnRemovePopups));
}

void RefillView::fnRemovePopups() {
    m_spPopup->removeChildren();
}

// Reached both from the controller's own limit check and from the server's refusal.
void RefillView::showNoMoney() {
    m_txtStatus->setText(TxtLangTransfer::BANK_CANNOT_DRAW());
    plat::platform().scheduler->setTimeout(plat::bind(this, &RefillView::fnClearStatus), 2000);
}

void RefillView::fnClearStatus() {
    m_txtStatus->setText("");
}
