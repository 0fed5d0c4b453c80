/*
 * Shows the coins and diamonds of a reward on a message sheet with a single OK button. Callers
 * reach the one shared panel through fnGetInstance, which creates it hidden at the first call, and
 * then pass the amounts to fnSetData. OK only hides the panel, so the same object serves the next
 * reward.
 */
#include "ui/GiftPanel.h"

#include <cmath>

#include "base/ZoDisableTextField.h"
#include "handler/QXZSoundHandler.h"
#include "lib/ResultPanelCoin.h"
#include "lib/ResultPanelDiamond.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/MouseEvent.h"

namespace {
// Only NaN is replaced. Negative amounts pass through and are hidden later by the test for more
// than 0.
double orZero(double v) {
    return std::isnan(v) ? 0 : v;
}
}  // namespace

namespace {
// A static inside a function is created at its first use. fnGetInstance and fnResetForTest share
// it by reference.
std::shared_ptr<GiftPanel>& slot() {
    static std::shared_ptr<GiftPanel> instance;
    return instance;
}
}  // namespace

std::shared_ptr<GiftPanel> GiftPanel::fnGetInstance() {
    if (!slot()) slot() = plat::create<GiftPanel>();
    return slot();
}

void GiftPanel::fnResetForTest() {
    // This releases only the slot's own reference; a caller that still holds the old panel keeps
    // it alive.
    slot().reset();
}

void GiftPanel::construct() {
    Container::construct();
    m_mcPanel = plat::platform().art->createAs<plat::Clip>("Poker_Msg_Panel");
    m_mcPanel->setName("panel");
    // The amounts (at 250 and 350) sit on the sheet above its OK button.
    m_mcPanel->setY(300);
    addChild(m_mcPanel);
    // The sheet also carries a yes and a no button, which this panel doesn't use.
    if (auto yes = m_mcPanel->getChildByName("btn_yes")) yes->setVisible(false);
    if (auto no = m_mcPanel->getChildByName("btn_no")) no->setVisible(false);
    auto ok = m_mcPanel->getChildByName("btn_ok");
    ZoDisableTextField::fnSetButtonAndDisableAllTextField(ok);
    ok->setVisible(true);
    ok->addEventListener(plat::MouseEvent::CLICK, plat::listener(this, &GiftPanel::fnOkHandler));

    m_coCoin = plat::create<ResultPanelCoin>();
    m_coCoin->setName("coin");
    m_coCoin->setPosition(-200, 250);
    m_coCoin->setMouseChildren(false);
    addChild(m_coCoin);
    m_coDiamond = plat::create<ResultPanelDiamond>();
    m_coDiamond->setName("diamond");
    m_coDiamond->setPosition(-200, 350);
    m_coDiamond->setMouseChildren(false);
    addChild(m_coDiamond);
    setVisible(false);
}

void GiftPanel::fnSetData(double nRewardCoin, double nRewardDiamond) {
    const double coins = orZero(nRewardCoin), diamonds = orZero(nRewardDiamond);
    setVisible(true);
    m_coCoin->fnSetValue(coins, true, false);
    m_coDiamond->fnSetValue(diamonds);
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSoundResult();
    // Each amount is judged alone: 50 coins and 0 diamonds show just the coin row, and two zeros
    // show the sheet with neither.
    m_coCoin->setVisible(coins > 0);
    m_coDiamond->setVisible(diamonds > 0);
}

void GiftPanel::fnOkHandler(plat::Event&) {
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound000();
    setVisible(false);
}
