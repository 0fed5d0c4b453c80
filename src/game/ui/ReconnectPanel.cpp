#include "ui/ReconnectPanel.h"

#include "base/ZoDisableTextField.h"
#include "event/GameEvent.h"
#include "handler/QXZSoundHandler.h"
#include "handler/QuenboFont01LoadHandler.h"
#include "lib/TxtLangTransfer.h"
#include "lib/net/NetEvent.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Rect.h"
#include "platform/display/TextField.h"
#include "platform/text/FontRegistry.h"
#include "util/EventManager.h"

namespace {
// Background polls whose failures the player never sees: the prize count, the coin-back
// pool and the refill time sync.
bool isSilentRoute(std::int32_t protocol) {
    return protocol == 21 || protocol == 23 || protocol == 24;
}
}  // namespace

void ReconnectPanel::construct() {
    Container::construct();
    // Takes every tap within the design column while the panel shows.
    m_spShield = std::make_shared<plat::Rect>(720, 1280, 0x000000, 0);
    m_spShield->setName("shield");
    addChild(m_spShield);
    m_mcPanel = plat::platform().art->createAs<plat::Clip>("Poker_Msg_Reconnect_Panel");
    m_mcPanel->setName("panel");
    m_mcPanel->setPosition(360, 300);
    addChild(m_mcPanel);

    m_btnReconnect = m_mcPanel->getChildByName("btn_reconnect");
    m_txtMsg = m_mcPanel->getChildByNameAs<plat::TextField>("txt_msg");
    ZoDisableTextField::fnSetButtonAndDisableAllTextField(m_btnReconnect);
    m_btnReconnect->addEventListener(plat::MouseEvent::CLICK,
                                     plat::listener(this, &ReconnectPanel::fnReconnectHandler));
    setVisible(false);

    // The app's first request for the text font; until it comes the art's own text shows.
    auto loader = QuenboFont01LoadHandler::fnGetInstance();
    loader->addEventListener(GameEvent::GAME_EVENT,
                             plat::listener(this, &ReconnectPanel::fnFontLoadComplete));
    loader->fnLoadFont();

    auto& bus = EventManager::instance();
    const auto onFailure = plat::listener(this, &ReconnectPanel::fnNetFailure);
    bus.register_(NetEvent::STATE_TIMEOUT, onFailure);
    bus.register_(NetEvent::STATE_IO_ERROR, onFailure);
    bus.register_(NetEvent::STATE_FAIL, onFailure);
}

void ReconnectPanel::fnFontLoadComplete(plat::Event& event) {
    auto* done = dynamic_cast<GameEvent*>(&event);
    if (!done || done->detail() != GameEvent::GAME_FONT_01_LOAD_COMPLETE_EVENT) return;
    auto loader = QuenboFont01LoadHandler::fnGetInstance();
    loader->removeEventListener(GameEvent::GAME_EVENT,
                                plat::listener(this, &ReconnectPanel::fnFontLoadComplete));
    if (!m_txtMsg || !loader->embeddedFont) return;
    plat::TextFormat format = m_txtMsg->defaultTextFormat();
    format.font = loader->embeddedFont->fontName();
    m_txtMsg->setEmbedFonts(true);
    m_txtMsg->setDefaultTextFormat(format);
    m_txtMsg->setText(TxtLangTransfer::RECONNECT());
}

void ReconnectPanel::fnNetFailure(NetEvent& event) {
    GameEvent hide(GameEvent::GAME_LOADING_HIDE_EVENT);
    EventManager::instance().trigger(hide);
    // A silent poll failing leaves the panel as it stands, so that it cannot take away the
    // button of an earlier failure that is still waiting for a retry.
    if (isSilentRoute(event.protocol)) return;
    setVisible(true);
}

void ReconnectPanel::fnReconnectHandler(plat::Event&) {
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound000();
    setVisible(false);
    GameEvent reconnect(GameEvent::GAME_RECONNECT_EVENT);
    EventManager::instance().trigger(reconnect);
}
