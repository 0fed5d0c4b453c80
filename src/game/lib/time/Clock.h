#pragma once
#include <cstdint>
#include <limits>

#include "platform/core/EventDispatcher.h"

// A polled timer on the runtime's folded millisecond counter. run() is the step its owner
// calls on every frame; it dispatches CLOCK_ALERT on this clock when an interval has passed
// and CLOCK_DONE after the last one (neither bubbles).
class Clock : public plat::EventDispatcher {
  public:
    static constexpr const char* CLOCK_ALERT = "CLOCK_ALERT";
    static constexpr const char* CLOCK_DONE = "CLOCK_DONE";
    static constexpr std::int32_t COUNTDOWN_STEP = 1000;
    static constexpr std::int64_t COUNTER_MAX = 2147483647;

    // One interval of the given length, then done. A length of 0 or less leaves the clock
    // stopped.
    void alert(std::int64_t ms = 0, std::int64_t s = 0, std::int64_t min = 0, std::int64_t h = 0,
               std::int64_t day = 0);
    // One alert a second until the length, rounded up to whole seconds, has passed.
    void countdown(std::int64_t ms = 0, std::int64_t s = 0, std::int64_t min = 0,
                   std::int64_t h = 0, std::int64_t day = 0);
    void run();
    void pause();
    void resume();
    void stop();

    bool isRunning() const { return startMark_ > -1; }
    bool isPause() const { return pauseMark_ > -1; }

    // The counter folded into 0..COUNTER_MAX, and the time from mark a to b across a fold.
    static std::int32_t now();
    static std::int64_t elapsed(std::int32_t from, std::int32_t to);
    static double duration(std::int64_t ms, std::int64_t s, std::int64_t min, std::int64_t h,
                           std::int64_t day);

    std::int32_t startMark() const { return startMark_; }
    double interval() const { return interval_; }
    std::int32_t count() const { return count_; }

  private:
    std::int32_t startMark_ = -1;
    double interval_ = std::numeric_limits<double>::max();
    std::int32_t count_ = 0;
    std::int32_t pauseMark_ = -1;
    std::uint64_t armed_ = 0;  // bumped by alert() and countdown()
};
