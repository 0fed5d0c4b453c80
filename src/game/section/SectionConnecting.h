#pragma once
#include <cstdint>
#include <memory>

#include "base/QXZSectionBase.h"
#include "platform/time/Scheduler.h"

class NetEvent;

namespace plat {
class TextField;
}

// Between a table and a duel: the searching and connecting phases, and for a rematch the
// open bet against the same or another opponent.
class SectionConnecting : public QXZSectionBase {
  public:
    void construct() override;

    void fnResize() override;
    void fnExit() override;

  private:
    void fnBobUp();
    void fnBobDown();

    void fnSearching();
    void fnConnecting();
    void fnGoBattle();
    // Shows the coin and the phase art with the phase's text.
    void fnShowPhase(const std::string& text);
    void fnWait(void (SectionConnecting::*next)(), std::int64_t ms);

    // The two request steps: a rematch with the same opponent, and another opponent. The
    // reconnect button runs the registered one again.
    void fnRequestAgain(plat::Event&);
    void fnRequestOther(plat::Event&);
    void fnSendOpenBet(const std::string& assign, const std::string& exclude);
    void onRematch(NetEvent& e);
    void onRematchFail(NetEvent& e);

    plat::DisplayObjectPtr m_mcBg;
    plat::DisplayObjectPtr m_mcCoin;
    std::shared_ptr<plat::Container> m_mcConnecting;
    std::shared_ptr<plat::TextField> m_txtConnecting;
    plat::TimeoutId m_nWait = 0;
    bool m_bExited = false;
};
