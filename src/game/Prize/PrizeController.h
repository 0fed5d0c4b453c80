#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/Object.h"

class IPrizeView;
class NetEvent;
class Prize;
class PrizeAmount;
class PrizeList;

namespace plat {
class Event;
}

// The prize mailbox's logic: the count of waiting prizes asked every minute while the
// mailbox is closed, the list, and the claims one by one, the last listed first.
class PrizeController : public plat::Object {
  public:
    static constexpr const char* EVENT_PRIZE_INIT = "PrizeInit";
    static constexpr const char* EVENT_PRIZE_DESTORY = "PrizeDestory";
    static constexpr const char* EVENT_PRIZE_SHOW = "PrizeShow";
    static constexpr const char* EVENT_PRIZE_HIDE = "PrizeHide";
    static constexpr const char* EVENT_PRIZE_GAIN = "PrizeGain";
    static constexpr std::int32_t TIME_COUNTDOWN = 60000;

    explicit PrizeController(std::shared_ptr<IPrizeView> view);
    void construct() override;

    // Called by the switcher's frame handler on every frame.
    void loop();

    // For tests.
    std::int64_t fetchId() const { return m_nFetchId; }
    const std::shared_ptr<PrizeList>& list() const { return _list; }

  private:
    void onInit(plat::Event&);
    void onDestory(plat::Event&);
    void onShow(plat::Event&);
    void onHide(plat::Event&) {}
    void onGain(plat::Event&);

    void poll();
    // The list and claim request steps; the reconnect button runs them again.
    void sendList(plat::Event&);
    void sendClaim(plat::Event&);
    void claimNext();
    void onReply(NetEvent& e);
    void onFail(NetEvent& e);
    void onClaimed();
    static std::int32_t now();
    // Milliseconds from `since` to now; a counter that folded since reads as long ago.
    static std::int64_t elapsed(std::int32_t now, std::int32_t since);

    std::shared_ptr<IPrizeView> _view;
    std::int32_t _timestamp = -1;
    std::int32_t _timestamp_list = -1;
    std::int32_t _now = 0;
    std::int64_t m_nFetchId = 0;
    std::shared_ptr<PrizeAmount> _amount;
    std::shared_ptr<PrizeList> _list;
    std::shared_ptr<Prize> _prize;
};
