/*
 * Builds the coin-back box and turns a tap into a withdraw event on the EventManager, so the box
 * itself does no withdrawal.
 */
#include "menu/MenuCoinBack.h"

#include "CoinBack/CoinBackController.h"
#include "CoinBack/CoinBackView.h"
#include "base/ZoDisableTextField.h"
#include "lib/MultiLanguagleUISelect.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/MouseEvent.h"
#include "util/EventManager.h"

void MenuCoinBack::construct() {
    Container::construct();
    setName("coinBack");
    m_mc = plat::platform().art->createAs<plat::Container>("Poker_Btn_Menu_Coin_Back");
    m_mc->setName("art");
    addChild(m_mc);
    m_mcButton = MultiLanguagleUISelect::fnMultiLanguageUi(m_mc);
    if (m_mcButton) ZoDisableTextField::fnSetButtonAndDisableAllTextField(m_mcButton);
    // The listener sits on the whole art, not on m_mcButton, so taps are heard even when there is
    // no language child.
    m_mc->addEventListener(plat::MouseEvent::CLICK, plat::listener(this, &MenuCoinBack::onClick));
    // The one view moves from the last menu's box to this one; it takes no taps.
    auto view = CoinBackView::fnGetInstance();
    // Both switches are needed: the first covers the view itself, the second its children, which
    // lie over the art.
    view->setMouseEnabled(false);
    view->setMouseChildren(false);
    addChild(view);
    view->showPool(CoinBackController::fnPool());
}

void MenuCoinBack::onClick(plat::Event&) {
    plat::Event withdraw(CoinBackController::EVENT_COIN_BACK_WITHDRAW);
    EventManager::instance().trigger(withdraw);
}
