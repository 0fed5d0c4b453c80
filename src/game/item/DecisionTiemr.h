#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/EventDispatcher.h"
#include "platform/display/Container.h"

namespace plat {
class Clip;
class TextField;
class Timer;
}  // namespace plat

// The countdown of a timed choice: shows the seconds left and dispatches a non-bubbling
// "GAME_TIME_FINISH" on itself one second after 0 was shown.
class DecisionTiemr : public plat::Container {
  public:
    void construct() override;

    // From the current table's `time_pick`.
    void fnStartPcik();
    // From the given seconds (the table's `time_1st_bet` or `time_2nd_bet`).
    void fnStartDecision(double seconds);
    // From the table's `time_buying`.
    void fnStartBuying();
    // From the table's `time_result`.
    void fnStartResultTime();
    // Hides the clock and stops the ticks, without reporting.
    void fnCountDownStop();
    // Stops the ticks if they run; the count stays.
    void fnPause();
    // Starts the ticks again when they are stopped and the clock is shown.
    void fnResume();
    void fnDestory();

    int32_t m_nCountTime = 0;

    const std::shared_ptr<plat::Clip>& clock() const { return m_mcTimer; }
    bool ticking() const;

  private:
    // Leaving the stage is the end of the owning screen: nothing of it may run on.
    void onRemovedFromStage(plat::Event&);
    void fnStart(int32_t seconds);
    void onTick(plat::Event&);

    std::shared_ptr<plat::Clip> m_mcTimer;
    std::shared_ptr<plat::TextField> m_txtTimer;
    std::shared_ptr<plat::Timer> m_timer;
    plat::Listener m_tick;
};
