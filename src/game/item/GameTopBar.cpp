/*
 * Lays out the background, the back button and three parts that build themselves, all at fixed
 * positions. The back button is the one control handled here: its tap is dispatched on the bar
 * itself and not through EventManager, so the screen's owner must listen on the bar. Diamonds,
 * coins and experience are left to their own classes.
 */
#include "item/GameTopBar.h"

#include "base/ZoDisableTextField.h"
#include "event/GameEvent.h"
#include "handler/QXZSoundHandler.h"
#include "item/CoinIAP.h"
#include "item/DiamondIAP.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/MouseEvent.h"
#include "ui/ExpBar.h"

void GameTopBar::construct() {
    Container::construct();
    // Added first so that everything added later is drawn over it.
    m_mc = plat::platform().art->create("Poker_Game_Top_Base");
    m_mc->setName("bg");
    addChild(m_mc);

    m_mcBack = plat::platform().art->create("Poker_Btn_Back");
    m_mcBack->setName("back");
    m_mcBack->setPosition(25, 8);
    ZoDisableTextField::fnSetButtonAndDisableAllTextField(m_mcBack);
    m_mcBack->addEventListener(plat::MouseEvent::CLICK, plat::listener(this, &GameTopBar::onBack));
    addChild(m_mcBack);

    m_coDiamondIAP = plat::create<DiamondIAP>();
    m_coDiamondIAP->setPosition(510, 20);
    addChild(m_coDiamondIAP);

    m_coCoinIAP = plat::create<CoinIAP>();
    m_coCoinIAP->setPosition(132, 20);
    addChild(m_coCoinIAP);

    m_coExpBar = plat::create<ExpBar>();
    m_coExpBar->setPosition(0, 81);
    addChild(m_coExpBar);
}

// This and the two methods below use m_mcBack unchecked, so construct must have run before them.
void GameTopBar::fnShowBack() {
    m_mcBack->setVisible(true);
}

void GameTopBar::fnHideBack() {
    m_mcBack->setVisible(false);
}

bool GameTopBar::backShown() const {
    return m_mcBack->visible();
}

void GameTopBar::onBack(plat::Event&) {
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound000();
    // The previous-section name travels as the second argument, under the general GAME_EVENT type;
    // a listener registers for the type and tells events apart by that name.
    GameEvent back(GameEvent::GAME_EVENT, GameEvent::GAME_PREVIOUS_SECTION_EVENT, false);
    dispatchEvent(back);
}
