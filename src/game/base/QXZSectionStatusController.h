#pragma once
#include <memory>
#include <string>

#include "platform/core/EventDispatcher.h"

// Kept from the screen framework: turns five bus names into display events. Nothing
// triggers those names, so it never acts.
class QXZSectionStatusController : public plat::EventDispatcher {
  public:
    static std::shared_ptr<QXZSectionStatusController> fnGetInstance();

    void construct() override;
    void fnSetControllerStatus(const std::string& status);
    void fnDestory();

    bool m_bStatusPause = false;
    bool m_bPauseResumeEnable = false;
    bool m_bSkipEnable = false;
    bool m_bReplayEnable = false;

  private:
    void onExitGame(plat::Event&);
    void onResume(plat::Event&);
    void onPause(plat::Event&);
    void onReplay(plat::Event&);
    void onSkip(plat::Event&);
    void relay(const char* detail);
};
