#pragma once
#include "platform/display/Container.h"

// Kept from the screen framework: built in a development build, never shown, no buttons.
class QXZVirtualControllerBar : public plat::Container {
  public:
    void fnExitHandler(plat::Event&);
    void fnPauseHandler(plat::Event&);
    void fnResumeHandler(plat::Event&);
    void fnSkipHandler(plat::Event&);
    void fnReplayHandler(plat::Event&);
    void fnMusicVolumeHandler(plat::Event&);

  private:
    void relay(const char* detail);
};
