/*
 * Measures intervals by polling: alert() and countdown() store a start mark, an interval and a
 * count, and run() compares them with the folded counter. A mark of -1 means stopped or not
 * paused, which works because folded values are never negative.
 */
#include "lib/time/Clock.h"

#include <cmath>

#include "platform/core/Numbers.h"
#include "platform/core/Platform.h"
#include "platform/time/Scheduler.h"

namespace {
constexpr std::int64_t kModulus = Clock::COUNTER_MAX + 1;

std::int32_t fold(std::int64_t v) {
    // The remainder keeps the sign of v, so negatives are shifted up: -1 becomes 2147483647.
    v %= kModulus;
    if (v < 0) v += kModulus;
    return static_cast<std::int32_t>(v);
}
}  // namespace

std::int32_t Clock::now() {
    return fold(plat::platform().scheduler->getTimer());
}

std::int64_t Clock::elapsed(std::int32_t from, std::int32_t to) {
    if (to >= from) return static_cast<std::int64_t>(to) - from;
    return COUNTER_MAX - from + to;
}

double Clock::duration(std::int64_t ms, std::int64_t s, std::int64_t min, std::int64_t h,
                       std::int64_t day) {
    return static_cast<double>(ms) + static_cast<double>(s) * 1000.0 +
           static_cast<double>(min) * 60000.0 + static_cast<double>(h) * 3600000.0 +
           static_cast<double>(day) * 86400000.0;
}

void Clock::alert(std::int64_t ms, std::int64_t s, std::int64_t min, std::int64_t h,
                  std::int64_t day) {
    ++armed_;
    startMark_ = -1;
    interval_ = duration(ms, s, min, h, day);
    count_ = 1;
    if (interval_ > 0) startMark_ = now();
}

void Clock::countdown(std::int64_t ms, std::int64_t s, std::int64_t min, std::int64_t h,
                      std::int64_t day) {
    ++armed_;
    startMark_ = -1;
    interval_ = COUNTDOWN_STEP;
    // A length of 2500 ms gives ceil(2.5) = 3 alerts, the last at about 3000 ms.
    count_ = plat::toInt32(std::ceil(duration(ms, s, min, h, day) / COUNTDOWN_STEP));
    // Nothing to count down: stay stopped rather than alert every second for ever.
    if (count_ > 0) startMark_ = now();
}

void Clock::run() {
    if (isPause() || !isRunning()) return;
    const std::int32_t t = now();
    if (static_cast<double>(elapsed(startMark_, t)) < interval_) return;
    auto keep = self<Clock>();  // a listener may drop its last reference to this clock
    const std::uint64_t armed = armed_;
    // The next interval starts at the poll, not at the exact due time: a 1000 ms step noticed at
    // 1016 is next due at 2016.
    startMark_ = t;
    plat::Event alertEvent(CLOCK_ALERT);
    dispatchEvent(alertEvent);
    if (armed != armed_) return;  // re-armed by a listener: the new interval counts
    if (--count_ == 0) {
        stop();
        plat::Event doneEvent(CLOCK_DONE);
        dispatchEvent(doneEvent);
    }
}

void Clock::pause() {
    if (!isRunning()) return;
    pauseMark_ = now();
}

void Clock::resume() {
    if (!isPause()) return;
    if (isRunning()) {
        // Shifting the start by the time away keeps the progress made: started at 500, paused at
        // 1000 and resumed at 4000, the mark becomes 3500, so 500 ms have still passed.
        const std::int64_t away = fold(static_cast<std::int64_t>(now()) - pauseMark_);
        startMark_ = fold(static_cast<std::int64_t>(startMark_) + away);
    }
    pauseMark_ = -1;
}

void Clock::stop() {
    startMark_ = -1;
    pauseMark_ = -1;
}
