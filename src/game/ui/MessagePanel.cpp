/*
 * Shows a message in answer to MESSAGE_EVENT and runs the callback of the button tapped. construct
 * builds the panel hidden and registers for the event; fnShowMessage sets the text and buttons and
 * stores the callbacks through fnKeep; the button handlers pass theirs to fnClose. There is one
 * set of callback fields and no queue, so the state is always that of the latest message accepted.
 */
#include "ui/MessagePanel.h"

#include "Enum/EnumMsg.h"
#include "base/ZoDisableTextField.h"
#include "handler/QXZSoundHandler.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Rect.h"
#include "platform/display/TextField.h"
#include "util/EventManager.h"

void MessagePanel::construct() {
    Container::construct();
    // Takes every tap within the design column while the panel shows.
    m_spShield = std::make_shared<plat::Rect>(720, 1280, 0x000000, 0);
    m_spShield->setName("shield");
    // Added before the panel, so it lies beneath it and the buttons still get their taps.
    addChild(m_spShield);
    m_mcPanel = plat::platform().art->createAs<plat::Clip>("Poker_Msg_Panel");
    m_mcPanel->setName("panel");
    m_mcPanel->setPosition(360, 300);
    addChild(m_mcPanel);

    m_btnNo = m_mcPanel->getChildByName("btn_no");
    m_btnYes = m_mcPanel->getChildByName("btn_yes");
    m_btnOk = m_mcPanel->getChildByName("btn_ok");
    m_txtMsg = m_mcPanel->getChildByNameAs<plat::TextField>("txt_msg");
    ZoDisableTextField::fnSetButtonAndDisableAllTextField(m_btnNo);
    ZoDisableTextField::fnSetButtonAndDisableAllTextField(m_btnYes);
    ZoDisableTextField::fnSetButtonAndDisableAllTextField(m_btnOk);
    ZoDisableTextField::fnEstablishDisableTextField(m_txtMsg);
    m_btnNo->addEventListener(plat::MouseEvent::CLICK,
                              plat::listener(this, &MessagePanel::fnNoHandler));
    m_btnYes->addEventListener(plat::MouseEvent::CLICK,
                               plat::listener(this, &MessagePanel::fnYesHandler));
    m_btnOk->addEventListener(plat::MouseEvent::CLICK,
                              plat::listener(this, &MessagePanel::fnOkHandler));
    setVisible(false);

    EventManager::instance().register_(GameMessageEvent::MESSAGE_EVENT,
                                       plat::listener(this, &MessagePanel::fnShowMessage));
}

void MessagePanel::fnShowMessage(GameMessageEvent& event) {
    const bool yesNo = event.m_strType == EnumMsg::MSG_TYPE_YES_NO;
    // A message of any other type is ignored whole: one already showing keeps its text, buttons
    // and callbacks.
    if (!yesNo && event.m_strType != EnumMsg::MSG_TYPE_OK) return;
    setVisible(true);
    if (m_txtMsg) m_txtMsg->setText(event.m_strMsg);
    m_btnNo->setVisible(yesNo);
    m_btnYes->setVisible(yesNo);
    m_btnOk->setVisible(!yesNo);
    // Only the new message's callbacks stay; unset ones stay unset.
    m_callYesFn = yesNo ? fnKeep(event.m_callYesFn) : nullptr;
    m_callNoFn = yesNo ? fnKeep(event.m_callNoFn) : nullptr;
    m_callOkFn = yesNo ? nullptr : fnKeep(event.m_callOkFn);
}

GameMessageEvent::Fn MessagePanel::fnKeep(const GameMessageEvent::Fn& callback) const {
    if (!callback) return callback;
    for (auto node = parent(); node; node = node->parent()) {
        // The cast to const void* gives the address of the complete object, whichever base class
        // the node pointer has, so it can be compared with the owner's address. Every ancestor is
        // tried, not just the direct parent.
        if (callback.owner() == dynamic_cast<const void*>(node.get())) return callback.weak();
    }
    return callback;
}

void MessagePanel::fnNoHandler(plat::Event&) {
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound003();
    fnClose(m_callNoFn);
}

void MessagePanel::fnYesHandler(plat::Event&) {
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound000();
    fnClose(m_callYesFn);
}

void MessagePanel::fnOkHandler(plat::Event&) {
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound000();
    fnClose(m_callOkFn);
}

// The callback is taken by value because the handlers pass one of the very fields cleared here;
// through a reference it would be empty by the time it is called.
void MessagePanel::fnClose(GameMessageEvent::Fn callback) {
    m_callYesFn = nullptr;
    m_callNoFn = nullptr;
    m_callOkFn = nullptr;
    setVisible(false);
    if (callback) callback();
}
