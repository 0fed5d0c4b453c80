/*
 * Builds a hidden rules sheet whose close button hides it again with a sound. construct makes the
 * frame and the rules art, but the scroller waits until the sheet first joins the stage, when a
 * one-time listener moves the rules into it. From then on fnDisplay and onClose only switch
 * visibility, so the same scroller serves each showing.
 */
#include "ui/RegulationPanel.h"

#include "base/ZoDisableTextField.h"
#include "handler/QXZSoundHandler.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TouchScroller.h"

void RegulationPanel::construct() {
    Container::construct();
    m_mcPanel = plat::platform().art->createAs<plat::Clip>("Poker_Regulation_Panel");
    m_mcPanel->setName("panel");
    addChild(m_mcPanel);
    // The rules are in Chinese for both display languages.
    m_mcRules = plat::platform().art->create("Poker_Regulation_TW");
    m_mcRules->setName("rules");
    // Neither the art nor its children act as mouse targets, which leaves presses over the text to
    // the scroller.
    m_mcRules->setMouseEnabled(false);
    if (auto c = std::dynamic_pointer_cast<plat::Container>(m_mcRules)) c->setMouseChildren(false);

    if (auto close = m_mcPanel->getChildByName("btn_close")) {
        ZoDisableTextField::fnSetButtonAndDisableAllTextField(close);
        close->addEventListener(plat::MouseEvent::CLICK,
                                plat::listener(this, &RegulationPanel::onClose));
    }
    addEventListener(plat::Event::ADDED_TO_STAGE,
                     plat::listener(this, &RegulationPanel::onAddedToStage));
    setVisible(false);
}

void RegulationPanel::onAddedToStage(plat::Event&) {
    // Taken off at once; joining the stage again would otherwise build a second scroller.
    removeEventListener(plat::Event::ADDED_TO_STAGE,
                        plat::listener(this, &RegulationPanel::onAddedToStage));
    m_coScroll = plat::create<plat::TouchScroller>(VIEW_WIDTH, VIEW_HEIGHT);
    m_coScroll->setName("scroll");
    m_coScroll->content()->addChild(m_mcRules);
    // Centred: the sheet's origin is the middle of its top edge.
    m_coScroll->setPosition(-m_mcRules->width() / 2, VIEW_TOP);
    addChild(m_coScroll);
}

void RegulationPanel::fnDisplay() {
    setVisible(true);
}

void RegulationPanel::onClose(plat::Event&) {
    setVisible(false);
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound003();
}
