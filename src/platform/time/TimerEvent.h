#pragma once
#include <string>

#include "platform/core/Event.h"

namespace plat {

// Dispatched by a Timer on itself, without bubbling.
class TimerEvent : public Event {
  public:
    static constexpr const char* TIMER = "timer";
    static constexpr const char* TIMER_COMPLETE = "timerComplete";

    explicit TimerEvent(std::string type) : Event(std::move(type), false, false) {}
};

}  // namespace plat
