/*
 * The event is a local object that lives only until the trigger returns.
 */
#include "util/GameBus.h"

#include "event/GameEvent.h"
#include "util/EventManager.h"

void GameBus::fnTrigger(const char* name) {
    GameEvent e(name);
    EventManager::instance().trigger(e);
}
