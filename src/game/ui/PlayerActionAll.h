#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "platform/display/Container.h"

class BtnCall;
class BtnFold;

namespace plat {
class Clip;
class Event;
class Timer;
}  // namespace plat

// The player's action bar: raises of 1x to 6x the ante, call, fold, and the OK button of
// the card exchange. Each choice goes out as a "POKER_EVENT" on the bar.
class PlayerActionAll : public plat::Container {
  public:
    static constexpr int kRaises = 6;
    static constexpr int64_t kRingReplayMs = 2000;

    void construct() override;
    ~PlayerActionAll() override;

    // A betting turn of the player, in either round: raise k is offered exactly when
    // enemyUnits - playerUnits + 1 <= k <= maxRatio - playerUnits.
    void fnShow1STBetAction(int32_t playerUnits, int32_t enemyUnits, double maxRatio);
    void fnDisableAction();
    void fnHideAction();
    void fnShowOk();
    void fnHideOk();
    void fnPause();
    void fnResume();
    void fnDestory();

    // The raise button of k (1 to 6) and its ring.
    plat::DisplayObjectPtr raiseButton(int k) const;
    std::shared_ptr<plat::Clip> ring(int k) const;
    const std::shared_ptr<plat::Container>& actions() const { return m_mcActionAll; }
    const std::shared_ptr<BtnCall>& callButton() const { return m_btnCall; }
    const std::shared_ptr<BtnFold>& foldButton() const { return m_btnFold; }
    const plat::DisplayObjectPtr& okButton() const { return m_btnOk; }
    bool ringTimerRunning() const;

  private:
    void onRaise(plat::Event& e);
    void onCall(plat::Event& e);
    void onFold(plat::Event& e);
    void onOk(plat::Event& e);
    void onRingTimer(plat::Event& e);
    void fnPlayRings();
    void fnSend(const char* detail, int32_t units, bool withUnits);

    std::shared_ptr<plat::Container> m_mcActionAll;
    std::shared_ptr<plat::Container> m_mcRaiseAll;
    std::array<plat::DisplayObjectPtr, kRaises> m_arRaise{};
    std::array<std::shared_ptr<plat::Clip>, kRaises> m_arRing{};
    std::shared_ptr<BtnCall> m_btnCall;
    std::shared_ptr<BtnFold> m_btnFold;
    plat::DisplayObjectPtr m_btnOk;
    std::shared_ptr<plat::Timer> m_ringTimer;
};
