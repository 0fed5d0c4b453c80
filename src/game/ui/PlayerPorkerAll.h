#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/display/Container.h"
#include "platform/time/Scheduler.h"

class Poker;
class NetEvent;
class BuyingInfo;
namespace plat {
class MouseEvent;
}

// The player's five cards: dealt face up and sorted, two picked to show, up to three
// chosen for the exchange, which this row sends ("/game/buying") and lays out. Reports the
// ends of its animations with bubbling "POKER_EVENT"s on itself.
class PlayerPorkerAll : public plat::Container {
  public:
    static constexpr int PICK_NUMBER = 2;

    void construct() override;

    void fnNewGame();
    // Deals the five indexes and sorts them; fires "POKER_DEAL_FINISH_EVENT".
    void fnDeal(const std::vector<int32_t>& cards, bool faceUp);
    void fnPickCard();
    // Closes the pick and places the picks: index, index / 4, index % 4 of the first pick,
    // then of the second.
    std::vector<int32_t> fnShowPickCard();
    void fnBuyingTime();
    // Sends the choice; fires "POKER_PLAYER_BUYING_CONFIRM_EVENT" once the new hand is laid
    // out.
    void fnBuyingConfirm();
    // The screen has gone: stops every delay and tween of the row, drops the retry
    // registration, and a late reply does nothing.
    void fnDestory();

    std::vector<std::shared_ptr<Poker>> m_arCard;
    std::deque<std::shared_ptr<Poker>> m_pickQueue;
    bool m_bBuying = false;
    std::shared_ptr<Poker> m_cardA, m_cardB;
    std::shared_ptr<Poker> m_cardC, m_cardD, m_cardE;
    std::vector<int32_t> m_arBuying;

    const std::shared_ptr<plat::Container>& cards() const { return m_mcCards; }
    // The row takes taps (picking or choosing).
    bool takesTaps() const;

  private:
    // Leaving the stage is the end of the owning screen: nothing of it may run on.
    void onRemovedFromStage(plat::Event&);
    void fnTakeTaps(bool on);
    void fnDealNext();
    void fnDealArrived();
    void fnSortAfterDeal();
    void fnDealFinish();
    void onCardTap(plat::MouseEvent& e);
    void fnPlacePick(const std::shared_ptr<Poker>& card, std::vector<int32_t>& picks);
    std::shared_ptr<Poker>& fnSlotRef(int slot);
    void fnSendBuying(plat::Event&);
    void onBuying(NetEvent& e);
    void onBuyingFail(NetEvent& e);
    bool fnValidBuying(const BuyingInfo& info) const;
    void fnReplace();
    void fnReplacedFaceUp();
    void fnReplacedSort();
    void fnBuyingFinish();
    void fnFire(const char* detail);
    void fnLater(void (PlayerPorkerAll::*step)(), std::int64_t ms);

    std::shared_ptr<plat::Container> m_mcCards;
    std::size_t m_nDealNext = 0;
    std::vector<int> m_arChosenSlots;
    std::vector<std::shared_ptr<Poker>> m_arNewCards;
    std::vector<plat::TimeoutId> m_arPending;
    bool m_bSent = false;
    bool m_bDestroyed = false;
};
