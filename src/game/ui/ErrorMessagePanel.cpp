/*
 * Turns an error text sent over the event bus into a modal sheet with support details. A caller
 * uses fnPost, which triggers GAME_ERROR_MESSAGE_EVENT; the panel registered for it in construct,
 * so fnShowError runs, adds the player and app lines and shows the sheet. OK hides it again and
 * leaves the registration in place for the next error.
 */
#include "ui/ErrorMessagePanel.h"

#include <any>

#include "GameConfig.h"
#include "base/ZoDisableTextField.h"
#include "event/GameEvent.h"
#include "lib/VersionNumber.h"
#include "model/OpenBetInfo.h"
#include "model/PlayerInfo.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "util/EventManager.h"

namespace {
// The cast matches the stored type exactly, so std::string and const char* are each tried. A null
// pointer, an empty argument or one of another type gives an empty first line, and the support
// lines still follow.
std::string argumentText(const std::any& arg) {
    if (auto* s = std::any_cast<std::string>(&arg)) return *s;
    if (auto* c = std::any_cast<const char*>(&arg)) return *c ? *c : "";
    return "";
}
}  // namespace

void ErrorMessagePanel::construct() {
    Container::construct();
    // The mask takes every tap within the design column while the panel shows.
    m_mcMask = plat::platform().art->create("Poker_Mask_Base");
    m_mcMask->setName("mask");
    m_mcMask->setX(360);
    addChild(m_mcMask);
    m_mcPanel = plat::platform().art->createAs<plat::Clip>("Poker_Msg_Error_Panel");
    m_mcPanel->setName("panel");
    m_mcPanel->setPosition(360, 300);
    addChild(m_mcPanel);

    m_btnOk = m_mcPanel->getChildByName("btn_ok");
    m_txtMsg = m_mcPanel->getChildByNameAs<plat::TextField>("txt_msg");
    ZoDisableTextField::fnSetButtonAndDisableAllTextField(m_btnOk);
    ZoDisableTextField::fnEstablishDisableTextField(m_txtMsg);
    m_btnOk->addEventListener(plat::MouseEvent::CLICK,
                              plat::listener(this, &ErrorMessagePanel::fnOkHandler));
    setVisible(false);

    EventManager::instance().register_(GameEvent::GAME_ERROR_MESSAGE_EVENT,
                                       plat::listener(this, &ErrorMessagePanel::fnShowError));
}

void ErrorMessagePanel::fnShowError(GameEvent& event) {
    setVisible(true);
    const int32_t gameId = GameConfig::game_openBetInfo ? GameConfig::game_openBetInfo->game_id : 0;
    // Written as "null" until a player with a name is signed in.
    std::string name = "null";
    if (GameConfig::game_playerInfo && GameConfig::game_playerInfo->nickname()) {
        name = *GameConfig::game_playerInfo->nickname();
    }
    // The panel is already visible here, so a sheet without the text field still appears and can
    // be closed with OK.
    if (!m_txtMsg) return;
    m_txtMsg->setText(argumentText(event.m_eventArgs) + "\nName :" + name +
                      "\nUUID: " + GameConfig::UUID() + "\nGame Id :" + std::to_string(gameId) +
                      "\nVersion :" + VersionNumber::fnGetVersionNumber());
}

void ErrorMessagePanel::fnOkHandler(plat::Event&) {
    setVisible(false);
}

void ErrorMessagePanel::fnPost(const std::string& text) {
    GameEvent error(GameEvent::GAME_ERROR_MESSAGE_EVENT);
    // Stored as a std::string, which is the first type that argumentText looks for.
    error.m_eventArgs = text;
    EventManager::instance().trigger(error);
}
