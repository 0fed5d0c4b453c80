#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/Callback.h"
#include "platform/core/Object.h"

namespace plat {
class Event;
class Timer;
}  // namespace plat

// Calls a step a fixed number of times at a fixed interval, then a final call-back. A new
// fnSetInit cancels the run in progress.
class TweenRepeat : public plat::Object {
  public:
    using StepFn = plat::Callback<int32_t>;
    using DoneFn = plat::Callback<>;

    // value is kept cut toward zero; the first step comes one interval after the start.
    void fnSetInit(int32_t count, double seconds, double value, StepFn onItem = {},
                   DoneFn onDone = {});

    // Ends the run in progress without its final call-back.
    void fnStop();

    int32_t value() const { return m_value; }

  private:
    void onTick(plat::Event& e);
    void stopTimer();

    int32_t m_value = 0;
    int32_t m_count = 0;
    double m_interval = 0;
    StepFn m_onItem;
    DoneFn m_onDone;
    std::shared_ptr<plat::Timer> m_timer;
};
