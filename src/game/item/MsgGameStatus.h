#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Container.h"
#include "platform/time/Scheduler.h"

namespace plat {
class Clip;
class TextField;
}  // namespace plat

// The phase banner: holds the duel's current status. Setting a status slides in that
// phase's banner and text and starts a one-shot gap; when the gap ends the banner
// dispatches "POKER_STATUS_GAP_TIME_EVENT" on itself, which is the clock of the match.
class MsgGameStatus : public plat::Container {
  public:
    void construct() override;

    const std::string& m_strGameStatus() const { return m_strGameStatus_; }
    // Stores the name, runs the banner step of that status and starts its gap.
    void m_strGameStatus(const std::string& status);

    // Stops the pending gaps and delayed hides and the banner's tweens: the owning screen
    // has gone, so nothing of it may run on.
    void fnDestory();

    // The parts, for the owner's layout and for tests.
    const std::shared_ptr<plat::Clip>& banner() const { return m_mcBanner; }
    const std::shared_ptr<plat::Clip>& strip() const { return m_mcStrip; }
    const std::shared_ptr<plat::Clip>& effect() const { return m_mcAni; }

  private:
    // Leaving the stage is the end of the owning screen: nothing of it may run on.
    void onRemovedFromStage(plat::Event&);
    void fnShowText(const std::string& text);
    void fnBannerArrived();
    void fnHide();
    void fnHideLater(std::int64_t ms);
    void fnStartGap(std::int64_t ms);
    void fnGapEnd();
    void fnTrack(plat::TimeoutId id);

    std::string m_strGameStatus_;
    std::shared_ptr<plat::Clip> m_mcStrip;
    std::shared_ptr<plat::TextField> m_txtStrip;
    std::shared_ptr<plat::Clip> m_mcBannerArt;
    std::shared_ptr<plat::Clip> m_mcBanner;  // the child of the display language
    std::shared_ptr<plat::Clip> m_mcAni;
    std::vector<plat::TimeoutId> m_arPending;
    bool m_bDestroyed = false;
};
