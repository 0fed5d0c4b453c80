/*
 * Both questions go out as a yes/no message on the event bus, carrying a callback that triggers
 * the matching event if the player agrees.
 */
#include "handler/YesNoPanelHandler.h"

#include <string>

#include "Enum/EnumMsg.h"
#include "event/GameEvent.h"
#include "event/GameMessageEvent.h"
#include "lib/TxtLangTransfer.h"
#include "util/EventManager.h"

namespace {
void ask(const std::string& text, const char* onYes) {
    GameMessageEvent message(GameMessageEvent::MESSAGE_EVENT);
    message.m_strMsg = text;
    message.m_strType = EnumMsg::MSG_TYPE_YES_NO;
    // The callback keeps the pointer and not the characters, so onYes must point to text that
    // outlives the question, as the event name constants do.
    message.m_callYesFn = GameMessageEvent::Fn::fn([onYes] {
        GameEvent open(onYes);
        EventManager::instance().trigger(open);
    });
    EventManager::instance().trigger(message);
}
}  // namespace

void YesNoPanelHandler::fnCoinNotEnough() {
    ask(TxtLangTransfer::COIN_NOT_ENOUGH(), GameEvent::GAME_GAIN_COIN_EVENT);
}

void YesNoPanelHandler::fnDiamondNotEnough() {
    ask(TxtLangTransfer::DIAMOND_NOT_ENOUGH(), GameEvent::GAME_IAP_EVENT);
}
