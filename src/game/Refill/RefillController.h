#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Object.h"

class IRefillView;
class NetEvent;
class RefillCoin;
class RefillSync;

namespace plat {
class Event;
class Timer;
}  // namespace plat

// The refill bank's logic: the server's time since the last collect, a local countdown
// once a second, the coins accrued, the collect, and the pause while in the background.
class RefillController : public plat::Object {
  public:
    static constexpr const char* EVENT_REFILL_INIT = "RefillInit";
    static constexpr const char* EVENT_REFILL_DESTORY = "RefillDestory";
    static constexpr const char* EVENT_REFILL = "Refill";
    static constexpr const char* EVENT_REFILL_PAUSE = "RefillPause";
    static constexpr const char* EVENT_REFILL_RESUME = "RefillResume";

    explicit RefillController(std::shared_ptr<IRefillView> view);
    void construct() override;

    // For tests.
    double left() const { return _left; }
    bool isPause() const { return _isPause; }
    bool counting() const;

  private:
    void onInit(plat::Event&);
    void onDestory(plat::Event&);
    void onRefill(plat::Event&);
    void onPause(plat::Event&);
    void onResume(plat::Event&);
    void onSkillRaise(plat::Event& e);

    void sync();
    void onSync(NetEvent& e);
    void onSyncFail(NetEvent& e);
    // The collect's request step; the reconnect button runs it again.
    void sendRefill(plat::Event&);
    void onRefillReply(NetEvent& e);
    void onRefillFail(NetEvent& e);

    void recalculate();
    void startCountdown(double ticks);
    void stopCountdown();
    void onTick(plat::Event&);
    // A reply that lands while paused: the pause counts from now, as the reply is fresh.
    void movePauseMark();

    // Minutes the bank takes to fill and coins it adds a minute: the player's first two
    // skills, read at every use; a missing skill or one below 0 reads as 0.
    static double capacity();
    static double pay();
    static std::int32_t now();

    std::shared_ptr<IRefillView> _view;
    double _timestamp = -1;
    double _left = 0;
    bool _isPause = false;
    std::shared_ptr<RefillCoin> _refill;
    std::shared_ptr<RefillSync> _sync;
    std::shared_ptr<plat::Timer> _countdown;
    plat::Listener _tick;
};
