/*
 * Carries its request in public fields that the sender fills in after construction; the
 * constructor sets just the type, flags and detail.
 */
#pragma once
#include <string>

#include "platform/core/Callback.h"
#include "platform/core/Event.h"

// A request to the message panel, triggered on the bus.
class GameMessageEvent : public plat::Event {
  public:
    static constexpr const char* MESSAGE_EVENT = "GAME_MESSAGE_EVENT";
    using Fn = plat::Callback<>;

    explicit GameMessageEvent(std::string type, std::string detail = "", bool bubbles = false,
                              bool cancelable = false)
        : plat::Event(std::move(type), bubbles, cancelable), detail_(std::move(detail)) {}

    const std::string& detail() const { return detail_; }

    // Separate from the event type given to the constructor, which goes to the base.
    std::string m_strType;
    std::string m_strMsg;
    Fn m_callYesFn;
    Fn m_callNoFn;
    Fn m_callOkFn;

  private:
    std::string detail_;
};
