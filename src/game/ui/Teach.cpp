/*
 * Lays a background and two page clips, one per language, over the screen. Both clips are turned
 * together whichever is visible, so the Chinese clip's frame can serve as the page number and as
 * the test for the first and last page. Next on the last page hides the whole view.
 */
#include "ui/Teach.h"

#include "base/ZoDisableTextField.h"
#include "handler/QXZSoundHandler.h"
#include "lib/DisplayLanguage.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

void Teach::construct() {
    Container::construct();
    auto& art = *plat::platform().art;
    // The background takes every tap while the tutorial shows.
    auto bg = art.create("Poker_BG");
    bg->setName("bg");
    addChild(bg);
    m_mcTeach = art.createAs<plat::Clip>("Poker_Teach");
    m_mcTeach->setName("pages");
    addChild(m_mcTeach);
    m_btnNext = m_mcTeach->getChildByName("btn_next");
    m_btnPrevious = m_mcTeach->getChildByName("btn_previous");
    m_txtPage = m_mcTeach->getChildByNameAs<plat::TextField>("txt_page");
    m_mcTW = m_mcTeach->getChildByNameAs<plat::Clip>("TW");
    m_mcEN = m_mcTeach->getChildByNameAs<plat::Clip>("EN");
    ZoDisableTextField::fnSetButtonAndDisableAllTextField(m_btnNext);
    ZoDisableTextField::fnSetButtonAndDisableAllTextField(m_btnPrevious);
    m_btnNext->addEventListener(plat::MouseEvent::CLICK, plat::listener(this, &Teach::fnNext));
    m_btnPrevious->addEventListener(plat::MouseEvent::CLICK,
                                    plat::listener(this, &Teach::fnPrevious));

    // Text and hidden button match frame 1, to which both clips are set below.
    m_txtPage->setText("1 / 13");
    m_btnPrevious->setVisible(false);
    const bool chinese = DisplayLanguage::fnIsChinese();
    m_mcTW->setVisible(chinese);
    m_mcEN->setVisible(!chinese);
    m_mcTW->gotoAndStop(1);
    m_mcEN->gotoAndStop(1);
}

void Teach::fnNext(plat::Event&) {
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound000();
    // Tested before the page turns: a tap on page 12 moves to 13 and stays open, and the next tap
    // closes.
    if (m_mcTW->currentFrame() == m_mcTW->totalFrames()) setVisible(false);
    m_btnPrevious->setVisible(true);
    m_mcTW->nextFrame();
    m_mcEN->nextFrame();
    fnWritePage();
}

void Teach::fnPrevious(plat::Event&) {
    m_mcTW->prevFrame();
    m_mcEN->prevFrame();
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound000();
    // Read after the turn, so going back from page 2 lands on 1 and hides the button.
    m_btnPrevious->setVisible(m_mcTW->currentFrame() != 1);
    fnWritePage();
}

// The total is also written out in construct(), so both texts have to change with the page count.
void Teach::fnWritePage() {
    // The Chinese pages count for both languages: they move in step.
    m_txtPage->setText(std::to_string(m_mcTW->currentFrame()) + " / 13");
}
