/*
 * Plays the opponent's side of a duel: the deal, the exchange and the showdown. Deal and exchange
 * are chains in which the end of one card's slide starts the next card, with an index member
 * marking the position. The exchange and the showdown each end in an event fired on the row.
 * Delayed steps are kept in m_arPending, so that a new game or the row's end can cancel them, and
 * m_bDestroyed stops chain steps that arrive later.
 */
#include "ui/EnemyPorkerAll.h"

#include <algorithm>
#include <string>

#include "GameConfig.h"
#include "event/PokerEvent.h"
#include "handler/QXZSoundHandler.h"
#include "item/Poker.h"
#include "lib/RandomMachine.h"
#include "model/FirstBetResult1.h"
#include "model/PickInfo.h"
#include "model/SecondBetInfo.h"
#include "platform/core/Platform.h"
#include "platform/tween/TweenService.h"
#include "ui/CardRow.h"

namespace {

constexpr double kDealEnterX = 720;
constexpr double kBackEnterX = -720;
constexpr double kOutBy = 1000;
constexpr std::int64_t kSlideMs = 300;
constexpr std::int64_t kOutMs = 150;
// Longer than kOutMs, so the outgoing slides have had their time before the first card comes back.
constexpr std::int64_t kBackAfterMs = 500;
constexpr std::int64_t kOpenSortMs = 500;
// Counted from the same moment as kOpenSortMs, which leaves 1000 ms between the start of the sort
// and the finish event.
constexpr std::int64_t kOpenFinishMs = 1500;
constexpr std::size_t kHand = 5;

plat::TweenService& tweens() {
    return *plat::platform().tweens;
}

}  // namespace

void EnemyPorkerAll::construct() {
    plat::Container::construct();
    addEventListener(plat::Event::REMOVED_FROM_STAGE,
                     plat::listener(this, &EnemyPorkerAll::onRemovedFromStage));
    setName("enemyPorkerAll");
    m_mcCards = plat::create<plat::Container>();
    m_mcCards->setName("cards");
    // The opponent's cards never take taps.
    m_mcCards->setMouseChildren(false);
    m_mcCards->setMouseEnabled(false);
    addChild(m_mcCards);
}

void EnemyPorkerAll::fnNewGame() {
    CardRow::fnClear(m_arPending, *m_mcCards);
    m_arCard.clear();
    m_arBuyingCard.clear();
    m_cardA = m_cardB = nullptr;
}

void EnemyPorkerAll::fnDeal(const std::vector<int32_t>& cards, bool) {
    fnNewGame();
    for (std::size_t s = 0; s < cards.size(); ++s)
        m_arCard.push_back(CardRow::fnMakeCard(cards[s], s));
    // Slots 3 and 4 hold the two cards that fnShowPickCard turns up. With a shorter hand the
    // pointers stay null, and their users test for that.
    if (m_arCard.size() > 3) m_cardA = m_arCard[3];
    if (m_arCard.size() > 4) m_cardB = m_arCard[4];
    m_nDealNext = 0;
    fnDealNext();
}

void EnemyPorkerAll::fnDealNext() {
    if (m_bDestroyed || m_nDealNext >= m_arCard.size()) return;
    const auto& card = m_arCard[m_nDealNext++];
    // fnMakeCard has already stood the card at its slot, so the target must be read before the
    // card is moved to its entry point. Five cards one after another take 5 x 300 = 1500 ms.
    const double slotX = card->x();
    card->setX(kDealEnterX);
    m_mcCards->addChild(card);
    tweens().to(card, kSlideMs, {{"x", slotX}},
                plat::TweenOptions()
                    .ease("easeOutBack")
                    .onComplete(plat::bind(this, &EnemyPorkerAll::fnDealNext)));
}

void EnemyPorkerAll::fnShowPickCard() {
    const auto& pick = GameConfig::game_pickInfo;
    if (!pick) return;
    const auto& cards = pick->enemy_pick;
    if (m_cardA && cards.size() > 0 && Poker::fnIsCardIndex(cards[0]))
        m_cardA->fnEnemyCardShow(cards[0]);
    if (m_cardB && cards.size() > 1 && Poker::fnIsCardIndex(cards[1]))
        m_cardB->fnEnemyCardShow(cards[1]);
}

// --- exchange -----------------------------------------------------------------------------

void EnemyPorkerAll::fnBuyingConfirm() {
    // No bet info counts as no exchange. The finish event is then still sent, after the same
    // delay, so a listener waiting for it is not left hanging.
    const int32_t n =
        GameConfig::game_1stBetInfo1 ? GameConfig::game_1stBetInfo1->enemy_buying_amount : 0;
    m_arBuyingCard.clear();
    m_nBackNext = 0;
    if (n <= 0) {
        fnLater(&EnemyPorkerAll::fnFireBuying, kBackAfterMs);
        return;
    }
    // Drawn from slots 0 to 2, so the pair in slots 3 and 4 stays put. Sorting makes the cards
    // return from the lowest slot up: a draw of {2, 0} brings back slot 0, then slot 2.
    std::vector<int32_t> slots = RandomMachine::fnGetRanArray(std::vector<int32_t>{0, 1, 2}, n);
    std::sort(slots.begin(), slots.end());
    for (int32_t slot : slots) {
        if (static_cast<std::size_t>(slot) >= m_arCard.size()) continue;
        const auto& card = m_arCard[static_cast<std::size_t>(slot)];
        m_arBuyingCard.push_back(card);
        tweens().to(card, kOutMs, {{"x", card->x() + kOutBy}},
                    plat::TweenOptions().ease("easeOutBack"));
    }
    fnLater(&EnemyPorkerAll::fnBuyingBackNext, kBackAfterMs);
}

void EnemyPorkerAll::fnBuyingBackNext() {
    if (m_bDestroyed) return;
    // Also reached at once when no slot matched a card, so the event follows in that case too.
    if (m_nBackNext >= m_arBuyingCard.size()) {
        fnFireBuying();
        return;
    }
    const auto& card = m_arBuyingCard[m_nBackNext++];
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound055();
    m_mcCards->addChild(card);  // on top of the row
    card->setX(kBackEnterX);
    // The slot is worked out from the card's sort index, because its own x was changed by the
    // slide out.
    tweens().to(card, kSlideMs, {{"x", Poker::fnSlotX(card->m_nCardIndexAtSort)}},
                plat::TweenOptions()
                    .ease("easeOutBack")
                    .onComplete(plat::bind(this, &EnemyPorkerAll::fnBuyingBackNext)));
}

void EnemyPorkerAll::fnFireBuying() {
    fnFire(PokerEvent::POKER_ENEMY_BUYING_CONFIRM_EVENT);
}

// --- showdown -----------------------------------------------------------------------------

std::vector<int32_t> EnemyPorkerAll::fnRevealOrder(const std::vector<int32_t>& enemyCards,
                                                   int32_t shownA, int32_t shownB) {
    // Each shown card is taken out once and put back at the end: {10, 11, 12, 13, 14} with 11 and
    // 13 shown gives {10, 12, 14, 11, 13}. A shown card missing from the list is still added, and
    // the cut to three keeps the result at five cards or fewer.
    std::vector<int32_t> rest = enemyCards;
    for (int32_t shown : {shownA, shownB}) {
        auto it = std::find(rest.begin(), rest.end(), shown);
        if (it != rest.end()) rest.erase(it);
    }
    // The two shown cards always stand last; a longer list than the hand is cut.
    if (rest.size() > kHand - 2) rest.resize(kHand - 2);
    rest.push_back(shownA);
    rest.push_back(shownB);
    return rest;
}

void EnemyPorkerAll::fnOpenCard() {
    m_arOpenTarget = GameConfig::game_2ndBetInfo ? GameConfig::game_2ndBetInfo->enemy_cards
                                                 : std::vector<int32_t>{};
    // Must come before fnNewGame, which sets m_cardA and m_cardB to null. If either is null, the
    // server's order is used as it stands.
    std::vector<int32_t> reveal = m_arOpenTarget;
    if (m_cardA && m_cardB)
        reveal = fnRevealOrder(m_arOpenTarget, m_cardA->m_nCardIndex(), m_cardB->m_nCardIndex());
    fnNewGame();
    for (std::size_t s = 0; s < reveal.size(); ++s) {
        auto card = CardRow::fnMakeCard(reveal[s], s);
        card->fnCardShow();
        m_mcCards->addChild(card);
        m_arCard.push_back(card);
    }
    if (m_arCard.size() > 3) m_cardA = m_arCard[3];
    if (m_arCard.size() > 4) m_cardB = m_arCard[4];
    // Both delays are set after fnNewGame, which would otherwise cancel them.
    fnLater(&EnemyPorkerAll::fnOpenSort, kOpenSortMs);
    fnLater(&EnemyPorkerAll::fnFireOpen, kOpenFinishMs);
}

void EnemyPorkerAll::fnOpenSort() {
    // Moves the cards from the reveal order, with the shown pair last, to the order kept in
    // m_arOpenTarget.
    Poker::fnSortMove(m_arCard, m_arOpenTarget);
}

void EnemyPorkerAll::fnFireOpen() {
    fnFire(PokerEvent::POKER_ENEMY_OPEN_CARD_FINISH_EVENT);
}

// --- plumbing -----------------------------------------------------------------------------

void EnemyPorkerAll::fnFire(const char* detail) {
    if (!m_bDestroyed) CardRow::fnFire(*this, detail);
}

void EnemyPorkerAll::fnLater(void (EnemyPorkerAll::*step)(), std::int64_t ms) {
    CardRow::fnLater(m_arPending, plat::bind(this, step), ms);
}

void EnemyPorkerAll::fnDestory() {
    // Cancelling delays does not reach the slides' completion callbacks; the flag makes those
    // return without touching the cards.
    m_bDestroyed = true;
    CardRow::fnStop(m_arPending, *m_mcCards);
}

void EnemyPorkerAll::onRemovedFromStage(plat::Event& e) {
    // A removal event whose target is another object, such as a card, must not end the row.
    if (e.target() == this) fnDestory();
}
