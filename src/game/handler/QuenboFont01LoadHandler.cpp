/*
 * Keeps one shared loader for the text font, made on first request; the loading itself is the base
 * class's, and the detail passed here tells this font's completion event from the number font's.
 */
#include "handler/QuenboFont01LoadHandler.h"

#include "event/GameEvent.h"

namespace {
std::shared_ptr<QuenboFont01LoadHandler>& instanceSlot() {
    static std::shared_ptr<QuenboFont01LoadHandler> instance;
    return instance;
}
}  // namespace

QuenboFont01LoadHandler::QuenboFont01LoadHandler()
    : QuenboFontLoadHandlerBase("FONT_TEXT", FONT_NAME,
                                GameEvent::GAME_FONT_01_LOAD_COMPLETE_EVENT) {}

std::shared_ptr<QuenboFont01LoadHandler> QuenboFont01LoadHandler::fnGetInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot = plat::create<QuenboFont01LoadHandler>();
    return slot;
}

// Drops just the slot's reference: a holder of the old loader keeps it, while the next request
// makes a new one with no font set.
void QuenboFont01LoadHandler::fnResetForTest() {
    instanceSlot().reset();
}
