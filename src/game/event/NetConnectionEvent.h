#pragma once
#include "event/ZoBasicEvent.h"

// The duel's network notice: type "NET_EVENT".
class NetConnectionEvent : public ZoBasicEvent {
  public:
    static constexpr const char* NET_EVENT = "NET_EVENT";
    // the pick reply has been stored
    static constexpr const char* NET_PICK_FINISH_EVENT = "NET_PICK_FINISH_EVENT";

    // (type, detail, bubbles) as every event of the app; the type is always NET_EVENT.
    explicit NetConnectionEvent(std::string type, std::string detail = "", bool bubbles = false)
        : ZoBasicEvent(std::move(type), std::move(detail), bubbles, false) {}
};
