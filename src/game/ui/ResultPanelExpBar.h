#pragma once
#include <cstdint>
#include <memory>

#include "platform/display/Container.h"
#include "platform/time/Scheduler.h"

namespace plat {
class Clip;
class TextField;
}  // namespace plat
class QuenboExpSmall;
class TweenRepeat;

// The experience bar of the result panel: level, experience and next-level mark, with a fill
// that runs up in steps of 20 ms.
class ResultPanelExpBar : public plat::Container {
  public:
    void construct() override;

    // Starts the fill towards nLevel with nAddExp gained. Reports
    // "GAME_EXP_TWEEN_FINISH_EVENT" and, after a level change, "GAME_LEVEL_UP_EVENT".
    void fnSetResultExp(int32_t nLevel, int32_t nAddExp);
    // Stops a fill in progress: once the panel is gone its bar reports nothing more.
    void fnDestory();
    // Lays the bar out from the signed-in player.
    void fnLayout();

    // The fill's step and tick count for an amount (a gain of 45: 15 ticks of 3).
    struct Steps {
        int32_t step = 0;
        int32_t ticks = 0;
    };
    static Steps fnStepsFor(int32_t amount);
    // The fill clip's frame for a shown experience and mark: the per cent, cut off; a mark
    // of 0 shows the full bar.
    static int fnFrameFor(double exp, double nextExp, int lastFrame);

    std::shared_ptr<plat::Clip> m_mc;
    std::shared_ptr<plat::Clip> m_mcFill;
    std::shared_ptr<plat::TextField> m_txtName;
    std::shared_ptr<QuenboExpSmall> lv;
    std::shared_ptr<QuenboExpSmall> exp;
    std::shared_ptr<QuenboExpSmall> expNext;
    bool m_bLevelUp = false;

  private:
    void fnTick(int32_t);
    void fnFillEnd();
    void fnLayoutGroup();
    void fnShowFill();

    std::shared_ptr<plat::Container> m_group;
    std::shared_ptr<plat::Clip> m_mcSeparator;
    std::shared_ptr<TweenRepeat> m_tween;
    int32_t m_nStep = 0;
    plat::TimeoutId m_nEndCall = 0;
    bool m_bDestroyed = false;
};
