/*
 * Shows the vault's pool, status line and gains as the controller and the event bus ask for them.
 * The parts are built in construct and placed in onAdded. The pool's figure arrives by two ways, a
 * direct showPool and the GAME_COIN_BACK_CHANGE event, which reads the pool again through
 * CoinBackController::fnPool. A paid withdrawal also writes the new balance into the shared player
 * info.
 */
#include "CoinBack/CoinBackView.h"

#include <cmath>

#include "CoinBack/CoinBackController.h"
#include "GameConfig.h"
#include "Refill/BankViewParts.h"
#include "event/GameEvent.h"
#include "handler/QXZSoundHandler.h"
#include "lib/QuenboCoin.h"
#include "lib/ResultPanelCoin.h"
#include "lib/TxtLangTransfer.h"
#include "model/PlayerInfo.h"
#include "platform/core/NumberText.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/TextField.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenService.h"
#include "util/EventManager.h"

namespace {

// Holds the single view in a function static, made on first use; fnGetInstance and fnResetForTest
// work on the same pointer through the returned reference.
std::shared_ptr<CoinBackView>& slot() {
    static std::shared_ptr<CoinBackView> view;
    return view;
}

}  // namespace

// The constructor is public for plat::create, yet it takes the private Token, which code outside
// the class cannot name.
std::shared_ptr<CoinBackView> CoinBackView::fnGetInstance() {
    if (!slot()) slot() = plat::create<CoinBackView>(Token{});
    return slot();
}

// The listener is taken off before the pointer is dropped, since the view's address is needed to
// name it.
void CoinBackView::fnResetForTest() {
    if (slot()) {
        EventManager::instance().remove(GameEvent::GAME_COIN_BACK_CHANGE,
                                        plat::listener(slot().get(), &CoinBackView::onPoolChange));
    }
    slot().reset();
}

void CoinBackView::construct() {
    Container::construct();
    setName("coinBackView");
    // The box beneath takes the taps.
    setMouseEnabled(false);
    setMouseChildren(false);

    m_mcCoin = BankViewParts::fnCoinIcon();

    m_coPool = plat::create<QuenboCoin>();
    m_coPool->setName("pool");

    m_txtStatus = BankViewParts::fnStatusText();

    m_spPopup = plat::create<plat::Container>();
    m_spPopup->setName("popups");

    addEventListener(plat::Event::ADDED_TO_STAGE, plat::listener(this, &CoinBackView::onAdded));
    EventManager::instance().register_(GameEvent::GAME_COIN_BACK_CHANGE,
                                       plat::listener(this, &CoinBackView::onPoolChange));
}

// The children are laid out again whenever the view lands in a new box.
void CoinBackView::onAdded(plat::Event&) {
    // Placed in the box's own units, whatever the origin.
    setPosition(kOriginX, kOriginY);
    // Subtracting the origin cancels the view's own position: x is 60 - 250 = -190 here, and 250 -
    // 190 = 60 in the box.
    m_mcCoin->setPosition(60 - kOriginX, 230 - kOriginY);
    addChild(m_mcCoin);
    m_coPool->setPosition(90 - kOriginX, 215 - kOriginY);
    addChild(m_coPool);
    m_txtStatus->setPosition(17 - kOriginX, 290 - kOriginY);
    addChild(m_txtStatus);
    addChild(m_spPopup);
}

void CoinBackView::onPoolChange(plat::Event&) {
    showPool(CoinBackController::fnPool());
}

// Errors and loading have no display in the vault; the figures stay as they are.
void CoinBackView::netError(const std::string&) {}

void CoinBackView::serverError(const std::string&) {}

void CoinBackView::showLoading() {}

void CoinBackView::hideLoading() {}

void CoinBackView::showWithdraw(double withdraw_coin, double player_coin) {
    // Written as a negation so that NaN is turned away too. A tap within the countdown arrives
    // with a gain of 0 and so changes nothing.
    if (!(withdraw_coin > 0)) return;
    const auto& player = GameConfig::game_playerInfo;
    // player_coin is NaN until a reply has filled it in; the known balance is kept then.
    if (player && std::isfinite(player_coin)) player->coin(player_coin);
    BankViewParts::fnPopGain(*m_spPopup, withdraw_coin, kPopupX, kPopupY,
                             plat::bind(this, &CoinBackView::fnRemovePopups));
}

// Empties the whole layer, so any popup still in it goes at the same time.
void CoinBackView::fnRemovePopups() {
    m_spPopup->removeChildren();
}

void CoinBackView::showPool(double coin) {
    m_coPool->fnSetValue2(std::isfinite(coin) ? coin : 0);
}

void CoinBackView::showBelowWithdrawMin(double withdraw_min) {
    std::string text = TxtLangTransfer::COIN_BANK_WITHDRAWMIN();
    // The three characters of "{0}" give way to the minimum; a text without the mark is shown
    // unchanged.
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, plat::numberToString(withdraw_min));
    m_txtStatus->setText(text);
    plat::platform().scheduler->setTimeout(plat::bind(this, &CoinBackView::fnClearStatus), 2000);
}

void CoinBackView::fnClearStatus() {
    m_txtStatus->setText("");
}
