/*
 * Runs property tweens: each step writes new values to the targets of the active tweens and then
 * runs the completions of those that reached their end. A tween goes from Active to Ending when
 * its final values are set and to Done just before its completion runs; kill() can end it from
 * either of the first two states. Callbacks may create or kill tweens at any point, so loops that
 * can trigger them walk a copy of the list. Tweens that no longer run are removed from the list by
 * purge().
 */
#include "platform/tween/TweenService.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Trace.h"

namespace plat {

// Killing a tween in the Ending state also cancels its completion. The tween stays in the
// service's list until the next purge.
void Tween::kill() {
    if (!running()) return;
    state_ = State::Killed;
    release();
}

void Tween::release() {
    // Move out first: dropping a callback may drop its owner, which may reach this tween.
    std::shared_ptr<Tweenable> target = std::move(target_);
    Callback<> complete = std::move(onComplete_);
    Callback<> update = std::move(onUpdate_);
    // By the time the locals are destroyed, the members are already empty. targetRaw_ is kept, so
    // target() still gives the address, for comparison only.
    onComplete_ = {};
    onUpdate_ = {};
}

bool Tween::begin() {
    bool any = false;
    for (auto& c : channels_) {
        double now = 0;
        if (!target_->tweenGet(c.name, now)) {
            trace("Tween: the target has no property \"" + c.name + "\"");
            c.present = false;
            continue;
        }
        c.begin = now;
        // With a current value of 20, by(-5) ends at 15 and a plain -5 ends at -5.
        c.end = c.goal.relative ? now + c.goal.value : c.goal.value;
        any = true;
    }
    started_ = true;
    return any;
}

bool Tween::advance(std::int64_t now) {
    const std::int64_t elapsed = now - start_;
    if (elapsed < delay_) return false;
    // Start values are read when the delay is over, not when the tween is made. A tween from
    // from() has already begun; reading again would overwrite its swapped ends.
    if (!started_) begin();
    // With start 1000, delay 200 and duration 400, a step at 1300 has elapsed 300 and t = 0.25. A
    // duration of 0 goes straight to 1 and avoids the division.
    const double t =
        duration_ <= 0 ? 1.0 : std::min(1.0, static_cast<double>(elapsed - delay_) / duration_);
    // Holds the target through the loop, since a tweenSet that leads to kill() would empty
    // target_.
    auto target = target_;
    const double eased = t >= 1.0 ? 1.0 : ease_(t);
    for (const auto& c : channels_) {
        if (!c.present) continue;
        // The last step writes the end value itself, so rounding cannot leave the property
        // slightly off.
        target->tweenSet(c.name, t >= 1.0 ? c.end : c.begin + (c.end - c.begin) * eased);
    }
    if (onUpdate_) {
        // Called through a copy because the callback may kill this tween, which empties onUpdate_
        // during the call.
        Callback<> update = onUpdate_;
        update();
    }
    // The update may have killed the tween; then it must not count as ended.
    if (t >= 1.0 && state_ == State::Active) {
        state_ = State::Ending;
        return true;
    }
    return false;
}

std::shared_ptr<Tween> TweenService::make(std::shared_ptr<Tweenable> target,
                                          std::int64_t durationMs, TweenProps props,
                                          TweenOptions options) {
    if (!target) throw std::invalid_argument("Tween: no target");
    auto tw = std::make_shared<Tween>();
    tw->targetRaw_ = target.get();
    tw->target_ = std::move(target);
    for (auto& p : props) tw->channels_.push_back(Tween::Channel{std::move(p.name), p.value});
    tw->ease_ = easeOrLinear(options.easeName);
    // Without a clock, time starts at the last step, so a tween made between two steps counts from
    // the earlier one.
    tw->start_ = clock_ ? clock_() : lastStep_;
    tw->delay_ = std::max<std::int64_t>(0, options.delayMs);
    tw->duration_ = std::max<std::int64_t>(0, durationMs);
    tw->onComplete_ = std::move(options.complete);
    tw->onUpdate_ = std::move(options.update);
    // A tween made from a callback during step() is not in that step's snapshot and first moves in
    // the next one.
    tweens_.push_back(tw);
    return tw;
}

std::shared_ptr<Tween> TweenService::to(std::shared_ptr<Tweenable> target, std::int64_t durationMs,
                                        TweenProps props, TweenOptions options) {
    return make(std::move(target), durationMs, std::move(props), std::move(options));
}

std::shared_ptr<Tween> TweenService::to(std::shared_ptr<Tweenable> target, std::int64_t durationMs,
                                        TweenProps props, std::string ease, std::int64_t delayMs,
                                        Callback<> onComplete, Callback<> onUpdate) {
    TweenOptions options;
    options.ease(std::move(ease))
        .delay(delayMs)
        .onComplete(std::move(onComplete))
        .onUpdate(std::move(onUpdate));
    return make(std::move(target), durationMs, std::move(props), std::move(options));
}

std::shared_ptr<Tween> TweenService::from(std::shared_ptr<Tweenable> target,
                                          std::int64_t durationMs, TweenProps props,
                                          TweenOptions options) {
    auto tw = make(std::move(target), durationMs, std::move(props), std::move(options));
    // The given values are where it starts, shown at once; it ends where the target is now.
    tw->begin();
    for (auto& c : tw->channels_) {
        if (!c.present) continue;
        const double here = c.begin;
        // A target at 50 with by(-20) jumps to 30 now and returns to 50. This happens even with a
        // delay, which only holds back the movement.
        c.begin = c.goal.relative ? here + c.goal.value : c.goal.value;
        c.end = here;
        tw->target_->tweenSet(c.name, c.begin);
    }
    return tw;
}

void TweenService::killTweensOf(const Tweenable* target) {
    if (!target) return;
    // The copy keeps the loop valid if a released callback's owner changes the list as it is
    // destroyed.
    for (auto& tw : std::vector<std::shared_ptr<Tween>>(tweens_)) {
        if (tw->targetRaw_ == target) tw->kill();
    }
    purge();
}

void TweenService::killAll() {
    for (auto& tw : std::vector<std::shared_ptr<Tween>>(tweens_)) tw->kill();
    purge();
}

void TweenService::step(std::int64_t nowMs) {
    lastStep_ = nowMs;
    const std::vector<std::shared_ptr<Tween>> snapshot = tweens_;
    std::vector<std::shared_ptr<Tween>> ended;
    for (const auto& tw : snapshot) {
        // An update earlier in this loop may have killed this tween.
        if (tw->state_ != Tween::State::Active) continue;
        if (tw->advance(nowMs)) ended.push_back(tw);
    }
    for (const auto& tw : ended) {
        if (tw->state_ != Tween::State::Ending) continue;  // killed by an earlier completion
        // State, callbacks and list are settled before the completion runs, so it sees this tween
        // as finished and can start another on the same target. The copy is needed because
        // release() empties onComplete_.
        tw->state_ = Tween::State::Done;
        Callback<> done = tw->onComplete_;
        tw->release();
        purge();
        done();
    }
    purge();
}

void TweenService::purge() {
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& tw) { return !tw->running(); });
}

// Killed tweens can still be in the list until a purge, so the size of the list would count too
// many.
std::size_t TweenService::count() const {
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                                  [](const auto& tw) { return tw->running(); }));
}

// A tween waiting for its completion still counts, so a completion that runs earlier in the same
// step can see it here.
bool TweenService::isTweening(const Tweenable* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [target](const auto& tw) {
        return tw->running() && tw->targetRaw_ == target;
    });
}

}  // namespace plat
