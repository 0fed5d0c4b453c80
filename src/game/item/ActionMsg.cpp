/*
 * Builds the action sign from library art, picks its child for the display language, and on each
 * action moves that child to the word's frame and replays the ring.
 */
#include "item/ActionMsg.h"

#include "Enum/EnumAction.h"
#include "lib/MultiLanguagleUISelect.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"

namespace {
constexpr double kRingScale = 1.3;
constexpr double kRingY = 40;
}  // namespace

void ActionMsg::construct() {
    plat::Container::construct();
    auto& art = *plat::platform().art;
    m_mcMsg = art.createAs<plat::Container>("Poker_Msg_Action");
    m_mcMsg->setName("sign");
    addChild(m_mcMsg);
    // Null when the chosen child is not a clip; fnAction then leaves the sign alone and still
    // plays the ring.
    m_mcShown =
        std::dynamic_pointer_cast<plat::Clip>(MultiLanguagleUISelect::fnMultiLanguageUi(m_mcMsg));
    m_mcRing = art.createAs<plat::Clip>("Poker_Circle_Ani");
    m_mcRing->setName("ring");
    m_mcRing->setScaleX(kRingScale);
    m_mcRing->setScaleY(kRingScale);
    m_mcRing->setY(kRingY);
    m_mcRing->setMouseEnabled(false);
    m_mcRing->setMouseChildren(false);
    m_mcRing->gotoAndStop(1);
    addChild(m_mcRing);
}

void ActionMsg::fnAction(const std::string& word) {
    // 0 stands for a word that matched nothing, as clip frames count from 1.
    int frame = 0;
    if (word == EnumAction::RAISE) frame = 1;
    if (word == EnumAction::CALL) frame = 2;
    if (word == EnumAction::FOLD) frame = 3;
    if (m_mcShown && frame > 0) m_mcShown->gotoAndStop(frame);
    // Frame 1 is where construct parks the ring, so each replay begins at 2.
    m_mcRing->gotoAndPlay(2);
}
