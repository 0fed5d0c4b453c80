/*
 * Keeps one shared loader for the number font, made on first request, and hands the base class the
 * setting, the registered name and the event detail that set it apart from the text font's loader.
 */
#include "handler/QuenboFontNumberLoadHandler.h"

#include "event/GameEvent.h"

namespace {
// The static lives inside the function, so it is built at the first call and not in an unspecified
// order at program start.
std::shared_ptr<QuenboFontNumberLoadHandler>& instanceSlot() {
    static std::shared_ptr<QuenboFontNumberLoadHandler> instance;
    return instance;
}
}  // namespace

QuenboFontNumberLoadHandler::QuenboFontNumberLoadHandler()
    : QuenboFontLoadHandlerBase("FONT_NUMBER", FONT_NAME,
                                GameEvent::GAME_NUMBER_FONT_LOAD_COMPLETE_EVENT) {}

std::shared_ptr<QuenboFontNumberLoadHandler> QuenboFontNumberLoadHandler::fnGetInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot = plat::create<QuenboFontNumberLoadHandler>();
    return slot;
}

void QuenboFontNumberLoadHandler::fnResetForTest() {
    instanceSlot().reset();
}
