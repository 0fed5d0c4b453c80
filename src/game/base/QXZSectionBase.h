#pragma once
#include "platform/display/Container.h"

// Base of every screen: the operations the switcher calls, and the one-time notice
// ("GAME_ADD_TO_STAGE_EVENT", bubbling) when the screen is first added to the stage.
class QXZSectionBase : public plat::Container {
  public:
    void construct() override;

    virtual void fnAddToStageEventHandler(plat::Event& e);
    virtual void fnVoiceEventHandler(plat::Event& e);
    virtual void fnSubtitleFinishHandler() {}
    virtual void fnResize() {}
    virtual void fnNextSubtitleHandler(int32_t /*sentence*/) {}
    virtual void fnPause() {}
    virtual void fnResume() {}
    virtual void fnSkip() { fnExit(); }
    virtual void fnExit();
    virtual void fnReplay() { fnExit(); }

  private:
    void onSubtitle(plat::Event& e);  // never attached
};
