#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/time/Scheduler.h"
#include "platform/time/TimerEvent.h"

namespace plat {

// A repeating timer on the platform's scheduler: "timer" after every delay, and after the
// last tick of a finite repeat count, "timerComplete". Made with create<Timer>(delayMs,
// repeatCount); repeatCount 0 repeats until stopped.
//
// While it runs, the scheduler holds the timer and the timer holds the owners of the
// listeners added through it, so a running timer finishes even when nobody else keeps it
// or its listeners; once stopped or complete it holds them weakly again, like any
// dispatcher. Ticks keep their cadence: tick n is due at start + n * delay.
class Timer : public EventDispatcher {
  public:
    explicit Timer(double delayMs, int repeatCount = 0);
    ~Timer() override;

    // Hide the dispatcher's: these also keep track of what to hold while running.
    void addEventListener(const std::string& type, const Listener& listener);
    void removeEventListener(const std::string& type, const Listener& listener);
    void removeAllEventListeners();
    using EventDispatcher::hasEventListener;

    // Nothing while running; the first tick comes one delay later, never inside start().
    void start();
    // Stops without a complete notice; the count stays.
    void stop();
    // Stops and sets the count back to 0.
    void reset();

    bool running() const { return entry_ != 0; }
    int currentCount() const { return currentCount_; }
    double delay() const { return delay_; }
    // A running timer starts its current interval over with the new delay.
    void setDelay(double delayMs);
    int repeatCount() const { return repeatCount_; }
    // A running timer whose count already reaches the new total stops without completing.
    void setRepeatCount(int count);

  private:
    void schedule();
    void unschedule();
    void tick();

    double delay_;
    int repeatCount_;
    int currentCount_ = 0;
    TimeoutId entry_ = 0;
    std::weak_ptr<Scheduler> scheduler_;
    std::vector<std::pair<std::string, Listener>> registered_;  // weak, as the dispatcher
    std::vector<Listener> held_;                                // strong, while running
};

}  // namespace plat
