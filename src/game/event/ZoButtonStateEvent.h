#pragma once
#include <any>
#include <string>

#include "event/ZoBasicEvent.h"

// Events of the button looks; they travel only on the static dispatcher of ZoButtonState,
// to which nothing in the app listens.
class ZoButtonStateEvent : public ZoBasicEvent {
  public:
    static constexpr const char* BUTTON_EVENT = "BUTTON_EVENT";
    static constexpr const char* BUTTON_EVENT_DISPLAY_TOOPTIP = "BUTTON_EVENT_DISPLAY_TOOPTIP";
    static constexpr const char* BUTTON_EVENT_REMOVE_TOOPTIP = "BUTTON_EVENT_REMOVE_TOOPTIP";
    static constexpr const char* BUTTON_EVENT_ROLLOVER_EVENT = "BUTTON_EVENT_ROLLOVER_EVENT";
    static constexpr const char* BUTTON_EVENT_MOUSE_CLICK_EVENT = "BUTTON_EVENT_MOUSE_CLICK_EVENT";

    explicit ZoButtonStateEvent(std::string type, std::string detail = "", bool bubbles = false)
        : ZoBasicEvent(std::move(type), std::move(detail), bubbles) {}

    double m_nX = 0;
    double m_nY = 0;
    std::string m_strMsg;  // the tip text
    std::any m_obj;        // empty
};
