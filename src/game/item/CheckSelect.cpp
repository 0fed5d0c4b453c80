/*
 * A two-state box: a tap plays a sound, flips m_bSelected, shows the matching frame and sends a
 * change event from the box itself.
 */
#include "item/CheckSelect.h"

#include "event/GameEvent.h"
#include "handler/QXZSoundHandler.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/MouseEvent.h"

void CheckSelect::construct() {
    Container::construct();
    setName("check");
    m_mc = plat::platform().art->createAs<plat::Clip>("Poker_Check_Select");
    m_mc->setName("art");
    // Frame 2 has to agree with the initial false of m_bSelected, since the frame is otherwise set
    // only by a tap.
    m_mc->gotoAndStop(2);
    addChild(m_mc);
    m_mc->addEventListener(plat::MouseEvent::CLICK, plat::listener(this, &CheckSelect::onTap));
}

// The panel hears the change and passes it on to the offers.
void CheckSelect::onTap(plat::Event&) {
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound000();
    // Flipped before the dispatch, so listeners that read m_bSelected get the new state.
    m_bSelected = !m_bSelected;
    m_mc->gotoAndStop(m_bSelected ? 1 : 2);
    plat::Event changed(plat::Event::CHANGE);
    dispatchEvent(changed);
}
