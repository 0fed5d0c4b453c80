#include "platform/time/Timer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/Platform.h"

namespace plat {

namespace {
// Whole milliseconds, at least 1, so a timer always moves time forward.
std::int64_t intervalMs(double delay) {
    if (!(delay >= 1.0)) return 1;  // also NaN
    if (delay > 1e15) return static_cast<std::int64_t>(1e15);
    return static_cast<std::int64_t>(std::llround(delay));
}
}  // namespace

Timer::Timer(double delayMs, int repeatCount) : delay_(delayMs), repeatCount_(repeatCount) {}

// A running timer is held by its scheduler, so a timer being destroyed is never scheduled.
Timer::~Timer() = default;

void Timer::addEventListener(const std::string& type, const Listener& listener) {
    if (!listener) return;
    EventDispatcher::addEventListener(type, listener);
    std::erase_if(registered_, [](const auto& r) { return r.second.expired(); });
    for (const auto& r : registered_) {
        if (r.first == type && r.second == listener) return;
    }
    registered_.emplace_back(type, listener.weak());
    if (running()) {
        if (auto strong = listener.locked()) held_.push_back(std::move(strong));
    }
}

void Timer::removeEventListener(const std::string& type, const Listener& listener) {
    EventDispatcher::removeEventListener(type, listener);
    auto pos = std::find_if(registered_.begin(), registered_.end(),
                            [&](const auto& r) { return r.first == type && r.second == listener; });
    if (pos == registered_.end()) return;
    registered_.erase(pos);
    // Release the owner unless it still listens to the other type.
    bool stillListening = std::any_of(registered_.begin(), registered_.end(),
                                      [&](const auto& r) { return r.second == listener; });
    if (!stillListening) {
        auto h = std::find(held_.begin(), held_.end(), listener);
        if (h != held_.end()) {
            Listener dropped = std::move(*h);
            held_.erase(h);
        }
    }
}

void Timer::removeAllEventListeners() {
    EventDispatcher::removeAllEventListeners();
    registered_.clear();
    std::vector<Listener> dropped;
    dropped.swap(held_);
}

void Timer::start() {
    if (running()) return;
    held_.clear();
    for (const auto& r : registered_) {
        if (auto strong = r.second.locked()) held_.push_back(std::move(strong));
    }
    scheduler_ = platform().scheduler;
    schedule();
}

void Timer::stop() {
    if (!running()) return;
    // The scheduler may hold the last reference, and a released listener owner the last
    // other one; keep this timer alive until the call returns.
    auto keep = self<Timer>();
    unschedule();
    std::vector<Listener> dropped;
    dropped.swap(held_);
}

void Timer::reset() {
    stop();
    currentCount_ = 0;
}

void Timer::setDelay(double delayMs) {
    delay_ = delayMs;
    if (running()) {
        auto keep = self<Timer>();
        unschedule();
        schedule();
    }
}

void Timer::setRepeatCount(int count) {
    repeatCount_ = count;
    if (running() && repeatCount_ > 0 && currentCount_ >= repeatCount_) stop();
}

void Timer::schedule() {
    std::shared_ptr<Scheduler> s = scheduler_.lock();
    if (!s) s = platform().scheduler;
    if (!s) throw std::logic_error("Timer: the platform has no scheduler");
    scheduler_ = s;
    auto self = this->self<Timer>();
    entry_ = s->setTimeout(Callback<>::fn([self] { self->tick(); }), intervalMs(delay_));
}

void Timer::unschedule() {
    if (auto s = scheduler_.lock()) s->clearTimeout(entry_);
    entry_ = 0;
}

void Timer::tick() {
    auto keep = self<Timer>();
    entry_ = 0;  // this entry has just left the scheduler
    ++currentCount_;
    const bool last = repeatCount_ > 0 && currentCount_ >= repeatCount_;
    // The held owners stay alive through both notices even on the last tick.
    std::vector<Listener> holding;
    if (last) {
        holding.swap(held_);
    } else {
        schedule();
    }
    TimerEvent tickEvent(TimerEvent::TIMER);
    dispatchEvent(tickEvent);
    // A listener that started the timer again on its last tick gets no complete notice.
    if (last && !running()) {
        TimerEvent done(TimerEvent::TIMER_COMPLETE);
        dispatchEvent(done);
    }
}

}  // namespace plat
