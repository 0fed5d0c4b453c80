#pragma once
#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/time/Timer.h"

// Shakes a display object by stepping it left, up, right and down on a timer, then puts
// it back at the origin. Only an event that nobody sends asks for it.
class QXZShakeStage : public plat::Object {
  public:
    void fnShake(const plat::DisplayObjectPtr& target, double interval = 15, int times = 10,
                 double step = 20);

  private:
    void onTick(plat::Event&);
    void onDone(plat::Event&);

    plat::DisplayObjectPtr m_target;
    std::shared_ptr<plat::Timer> m_timer;
    double m_step = 20;
    int m_tick = 0;
};
