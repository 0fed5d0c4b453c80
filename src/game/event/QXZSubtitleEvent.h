/*
 * Hands its type and detail to the base event and leaves bubbling and cancelling at the base's
 * default of false.
 */
#pragma once
#include "event/ZoBasicEvent.h"

// Kept from the screen framework; nothing dispatches it.
class QXZSubtitleEvent : public ZoBasicEvent {
  public:
    static constexpr const char* SUBTITLE_EVENT = "SUBTITLE_EVENT";
    static constexpr const char* SUBTITLE_FINISH_EVENT = "SUBTITLE_FINISH_EVENT";
    static constexpr const char* SUBTITLE_NEXT_EVENT = "SUBTITLE_NEXT_EVENT";
    static constexpr const char* SUBTITLE_LOAD_FONT_COMPLETE_EVENT =
        "SUBTITLE_LOAD_FONT_COMPLETE_EVENT";

    // Not explicit, so a std::string converts to this event implicitly.
    QXZSubtitleEvent(std::string type, std::string detail = "")
        : ZoBasicEvent(std::move(type), std::move(detail)) {}
};
