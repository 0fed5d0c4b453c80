/*
 * Creates the marquee art, starts its timeline and adds it as the child; no code here stops it.
 */
#include "item/Marquee.h"

#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"

void Marquee::construct() {
    plat::Container::construct();
    m_mcMarquee = plat::platform().art->createAs<plat::Clip>("Poker_Marquee");
    m_mcMarquee->setName("art");
    m_mcMarquee->play();
    addChild(m_mcMarquee);
}
