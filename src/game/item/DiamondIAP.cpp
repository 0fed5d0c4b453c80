/*
 * Lays a diamond figure over a button and ties the pair to the global event bus. A diamond-change
 * event comes in and makes the figure redraw from the shared player record; a tap goes out as an
 * IAP event, which this class does not answer itself. Construction gives the figure no amount, so
 * it depends on a later change event for one.
 */
#include "item/DiamondIAP.h"

#include "GameConfig.h"
#include "base/ZoDisableTextField.h"
#include "event/GameEvent.h"
#include "handler/QXZSoundHandler.h"
#include "lib/QuenboDiamond.h"
#include "model/PlayerInfo.h"
#include "platform/core/Numbers.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/MouseEvent.h"
#include "util/EventManager.h"

void DiamondIAP::construct() {
    Container::construct();
    setName("diamondIAP");
    m_mc = plat::platform().art->create("Poker_Btn_IAP");
    m_mc->setName("btn");
    addChild(m_mc);
    ZoDisableTextField::fnSetButtonAndDisableAllTextField(m_mc);
    m_mc->addEventListener(plat::MouseEvent::CLICK, plat::listener(this, &DiamondIAP::onClick));
    m_coDiamond = plat::create<QuenboDiamond>();
    m_coDiamond->setName("figure");
    // The figure lies over the button, so it must ignore the mouse or it could take taps meant for
    // the listener on m_mc.
    m_coDiamond->setMouseEnabled(false);
    m_coDiamond->setMouseChildren(false);
    m_coDiamond->setPosition(kFigureX, kFigureY);
    addChild(m_coDiamond);
    EventManager::instance().register_(GameEvent::GAME_DIAMOND_CHANGE_EVENT,
                                       plat::listener(this, &DiamondIAP::onDiamondChange));
}

// The event serves as a signal: the amount is read from the player record, and without a record
// the figure stays as it was.
void DiamondIAP::onDiamondChange(plat::Event&) {
    const auto& player = GameConfig::game_playerInfo;
    if (!player) return;
    m_coDiamond->fnSetValue(static_cast<double>(plat::toInt64(player->diamond())));
}

void DiamondIAP::onClick(plat::Event&) {
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound000();
    GameEvent open(GameEvent::GAME_IAP_EVENT);
    EventManager::instance().trigger(open);
}
