/*
 * Sends events through one process-wide dispatcher, created on the first call and kept until exit.
 */
#include "event/ZoBasicEvent.h"

#include "platform/core/Object.h"

void ZoBasicEvent::fnBroadcast() {
    ZoCommonEventDispatcher::fnGetInstance()->dispatchEvent(*this);
}

std::shared_ptr<ZoCommonEventDispatcher> ZoCommonEventDispatcher::fnGetInstance() {
    static auto instance = plat::create<ZoCommonEventDispatcher>();
    return instance;
}
