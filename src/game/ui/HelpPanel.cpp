/*
 * Opens and closes the help sheet. The help button toggles it through fnToggle, and a tap on the
 * sheet itself hides it through fnHide; both work on m_mcSheet, which starts hidden.
 */
#include "ui/HelpPanel.h"

#include "base/ZoButtonState.h"
#include "handler/QXZSoundHandler.h"
#include "lib/MultiLanguagleUISelect.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/MouseEvent.h"

void HelpPanel::construct() {
    Container::construct();
    auto& art = *plat::platform().art;
    m_btnHelp = art.create("Poker_Btn_Help");
    m_btnHelp->setName("btn_help");
    m_btnHelp->setPosition(500, 140);
    ZoButtonState().fnSetMcState(m_btnHelp);
    m_btnHelp->addEventListener(plat::MouseEvent::CLICK, plat::listener(this, &HelpPanel::fnToggle));
    addChild(m_btnHelp);

    m_mcPanel = art.createAs<plat::Container>("Poker_Help_Panel");
    m_mcPanel->setName("help");
    m_mcPanel->setPosition(0, 80);
    addChild(m_mcPanel);
    // The returned sheet is what gets shown and hidden, while m_mcPanel stays visible as its
    // holder. Without a sheet the button still plays its sound but opens nothing.
    m_mcSheet = MultiLanguagleUISelect::fnMultiLanguageUi(m_mcPanel);
    if (m_mcSheet) {
        m_mcSheet->setVisible(false);
        m_mcSheet->addEventListener(plat::MouseEvent::CLICK, plat::listener(this, &HelpPanel::fnHide));
    }
}

void HelpPanel::fnToggle(plat::Event&) {
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound000();
    if (m_mcSheet) m_mcSheet->setVisible(!m_mcSheet->visible());
}

void HelpPanel::fnHide(plat::Event&) {
    if (!m_mcSheet) return;
    m_mcSheet->setVisible(false);
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound000();
}
