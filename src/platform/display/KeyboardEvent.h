#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Event.h"

namespace plat {

// Key codes the platform gives a meaning.
struct Keys {
    static constexpr std::uint32_t BACKSPACE = 8;
    static constexpr std::uint32_t ENTER = 13;
    static constexpr std::uint32_t ESCAPE = 27;
    // The device's back key; unless a listener prevents the default, the platform closes
    // the app on its press.
    static constexpr std::uint32_t BACK = 16777238;
    static constexpr std::uint32_t MENU = 16777234;
};

// "keyDown" / "keyUp": bubbling and cancelable.
class KeyboardEvent : public Event {
  public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    KeyboardEvent(std::string type, std::uint32_t keyCode, std::uint32_t charCode = 0)
        : Event(std::move(type), true, true), keyCode_(keyCode), charCode_(charCode) {}

    std::uint32_t keyCode() const { return keyCode_; }
    std::uint32_t charCode() const { return charCode_; }

  private:
    std::uint32_t keyCode_;
    std::uint32_t charCode_;
};

}  // namespace plat
