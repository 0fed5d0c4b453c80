#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/Object.h"

class ICoinBackView;
class NetEvent;
class Withdraw;

namespace plat {
class Event;
}

// The coin-back vault's logic: a tap withdraws the pool into the coins, at least 1000 of
// them and at most one request every 10 seconds. It listens from construction on.
class CoinBackController : public plat::Object {
  public:
    static constexpr const char* EVENT_COIN_BACK_WITHDRAW = "CoinBackWithdraw";
    static constexpr double WITHDRAW_MIN = 1000;
    static constexpr std::int32_t TIME_COUNTDOWN = 10000;

    explicit CoinBackController(std::shared_ptr<ICoinBackView> view);
    void construct() override;

    // The pool as the vault counts it: a pool that is not a finite number is 0.
    static double fnPool();

  private:
    void onWithdraw(plat::Event&);
    void onReply(NetEvent& e);
    void onFail(NetEvent& e);

    std::shared_ptr<ICoinBackView> _view;
    std::int32_t _withdraw_timestamp = -1;
    std::int32_t _now = 0;
    std::shared_ptr<Withdraw> _withdraw;
};
