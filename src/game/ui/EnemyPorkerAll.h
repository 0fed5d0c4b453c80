#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/Container.h"
#include "platform/time/Scheduler.h"

class Poker;

// The opponent's five cards: face-down placeholders, its two shown cards in slots 3 and
// 4, a cosmetic exchange and the reveal at the showdown. Reports the ends of its
// animations with bubbling "POKER_EVENT"s on itself.
class EnemyPorkerAll : public plat::Container {
  public:
    void construct() override;

    void fnNewGame();
    // Five face-down placeholders; faceUp is not used.
    void fnDeal(const std::vector<int32_t>& cards, bool faceUp = false);
    // Slots 3 and 4 show the pick record's two `enemy_pick` cards.
    void fnShowPickCard();
    // The exchange animation for the first-bet record's `enemy_buying_amount`; fires
    // "POKER_ENEMY_BUYING_CONFIRM_EVENT".
    void fnBuyingConfirm();
    // The reveal of the second-bet record's `enemy_cards`; fires
    // "POKER_ENEMY_OPEN_CARD_FINISH_EVENT".
    void fnOpenCard();
    // The screen has gone: stops every delay and tween of the row.
    void fnDestory();

    // The reveal order: the cards other than the two shown ones in the reply's order, then
    // the two shown cards (each shown card matched once).
    static std::vector<int32_t> fnRevealOrder(const std::vector<int32_t>& enemyCards,
                                              int32_t shownA, int32_t shownB);

    std::vector<std::shared_ptr<Poker>> m_arCard;
    std::shared_ptr<Poker> m_cardA, m_cardB;
    std::vector<std::shared_ptr<Poker>> m_arBuyingCard;

    const std::shared_ptr<plat::Container>& cards() const { return m_mcCards; }

  private:
    // Leaving the stage is the end of the owning screen: nothing of it may run on.
    void onRemovedFromStage(plat::Event&);
    void fnDealNext();
    void fnBuyingOut();
    void fnBuyingBackNext();
    void fnOpenSort();
    void fnFire(const char* detail);
    void fnFireBuying();
    void fnFireOpen();
    void fnLater(void (EnemyPorkerAll::*step)(), std::int64_t ms);

    std::shared_ptr<plat::Container> m_mcCards;
    std::size_t m_nDealNext = 0;
    std::size_t m_nBackNext = 0;
    std::vector<int32_t> m_arOpenTarget;
    std::vector<plat::TimeoutId> m_arPending;
    bool m_bDestroyed = false;
};
