#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Callback.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tweenable.h"

namespace plat {

// A tween's goal for one property: an absolute value, or a change by some amount from the
// value the tween starts from (TweenValue::by(-5) for "-=5").
struct TweenValue {
    TweenValue(double v) : value(v) {}
    static TweenValue by(double delta) {
        TweenValue t(delta);
        t.relative = true;
        return t;
    }
    double value;
    bool relative = false;
};

struct TweenProp {
    std::string name;
    TweenValue value;
};
using TweenProps = std::vector<TweenProp>;

// Written as a chain: TweenOptions().ease("easeOutExpo").delay(200).onComplete(cb).
struct TweenOptions {
    std::string easeName = "linear";
    std::int64_t delayMs = 0;
    Callback<> complete;  // after the final values of every tween of that step are set
    Callback<> update;    // after each change of the values

    TweenOptions& ease(std::string name) {
        easeName = std::move(name);
        return *this;
    }
    TweenOptions& delay(std::int64_t ms) {
        delayMs = ms;
        return *this;
    }
    TweenOptions& onComplete(Callback<> c) {
        complete = std::move(c);
        return *this;
    }
    TweenOptions& onUpdate(Callback<> c) {
        update = std::move(c);
        return *this;
    }
};

class TweenService;

// A handle on one running tween. While it runs it holds its target and its callbacks; it
// lets go of them when it completes or is killed.
class Tween {
  public:
    // Until completion has run or the tween was killed.
    bool running() const { return state_ == State::Active || state_ == State::Ending; }
    // Ends the tween where it stands, without completion.
    void kill();
    const Tweenable* target() const { return targetRaw_; }

  private:
    friend class TweenService;
    enum class State { Active, Ending, Done, Killed };
    struct Channel {
        std::string name;
        TweenValue goal;
        double begin = 0;
        double end = 0;
        bool present = true;
    };

    bool begin();                    // reads the start values; false if none is present
    bool advance(std::int64_t now);  // true when this step set the final values
    void release();

    std::shared_ptr<Tweenable> target_;
    const Tweenable* targetRaw_ = nullptr;
    std::vector<Channel> channels_;
    EaseFn ease_ = nullptr;
    std::int64_t start_ = 0;
    std::int64_t delay_ = 0;
    std::int64_t duration_ = 0;
    bool started_ = false;
    State state_ = State::Active;
    Callback<> onComplete_;
    Callback<> onUpdate_;
};

}  // namespace plat
