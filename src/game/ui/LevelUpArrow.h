#pragma once
#include "platform/display/Container.h"

// The bobbing arrow of the level-up sheet.
class LevelUpArrow : public plat::Container {
  public:
    void construct() override;
    // Up 15 units and back, 0.2 s each way, for as long as it runs.
    void fnTweenEffect();
    void fnStop();

  private:
    void fnDown();
    plat::DisplayObjectPtr m_mc;
    bool m_bStopped = false;
};
