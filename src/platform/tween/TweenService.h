#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/tween/Tween.h"

namespace plat {

// Property tweens on Tweenable targets, stepped once a frame (step 4). In a step every
// tween first sets its values, in the order the tweens were made; then the completions of
// the tweens that reached their end run, in the same order. A tween made during a step is
// first stepped in the next one; a tween never completes inside the call that made it.
//
// Start values of to() are read when the tween starts, after its delay; from() sets its
// start values at once and tweens back to the values the target had. Tweens of the same
// property on the same target don't cancel each other: the one made last writes last.
class TweenService {
  public:
    // Start times of new tweens; without a clock, the time of the last step.
    void setClock(std::function<std::int64_t()> now) { clock_ = std::move(now); }

    std::shared_ptr<Tween> to(std::shared_ptr<Tweenable> target, std::int64_t durationMs,
                              TweenProps props, TweenOptions options = {});
    std::shared_ptr<Tween> to(std::shared_ptr<Tweenable> target, std::int64_t durationMs,
                              TweenProps props, std::string ease, std::int64_t delayMs = 0,
                              Callback<> onComplete = {}, Callback<> onUpdate = {});
    std::shared_ptr<Tween> from(std::shared_ptr<Tweenable> target, std::int64_t durationMs,
                                TweenProps props, TweenOptions options = {});

    // Removes the target's tweens without completion, also those whose completion is due
    // in the step running now.
    void killTweensOf(const Tweenable* target);
    void killTweensOf(const std::shared_ptr<Tweenable>& target) { killTweensOf(target.get()); }
    // Removes every tween without completion.
    void killAll();

    void step(std::int64_t nowMs);

    std::size_t count() const;
    bool isTweening(const Tweenable* target) const;

  private:
    std::shared_ptr<Tween> make(std::shared_ptr<Tweenable> target, std::int64_t durationMs,
                                TweenProps props, TweenOptions options);
    void purge();

    std::function<std::int64_t()> clock_;
    std::int64_t lastStep_ = 0;
    std::vector<std::shared_ptr<Tween>> tweens_;
};

}  // namespace plat
