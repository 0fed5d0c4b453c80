/*
 * Stateless helpers for a row of cards: the caller owns both the container and the list of pending
 * delays, and passes them in on each call.
 */
#include "ui/CardRow.h"

#include <string>

#include "event/PokerEvent.h"
#include "item/Poker.h"
#include "platform/core/Platform.h"

// The card is not added to a container; that is left to the caller, which may first move it
// elsewhere for an entrance.
std::shared_ptr<Poker> CardRow::fnMakeCard(int32_t index, std::size_t slot) {
    auto card = plat::create<Poker>(index);
    card->setName("card_" + std::to_string(slot));
    card->m_nCardIndexAtSort = static_cast<int32_t>(slot);
    card->setX(Poker::fnSlotX(static_cast<int>(slot)));
    return card;
}

void CardRow::fnStopCards(const plat::Container& cards) {
    for (const auto& child : cards.children()) {
        if (auto card = std::dynamic_pointer_cast<Poker>(child)) card->fnDestory();
    }
}

void CardRow::fnClear(std::vector<plat::TimeoutId>& pending, plat::Container& cards) {
    // Delays go first, so no waiting step can run on cards that have been taken off.
    for (auto id : pending) plat::platform().scheduler->clearTimeout(id);
    pending.clear();
    fnStopCards(cards);
    cards.removeChildren();
}

void CardRow::fnStop(std::vector<plat::TimeoutId>& pending, const plat::Container& cards) {
    if (!plat::hasPlatform()) return;
    if (auto scheduler = plat::platform().scheduler) {
        // Without a scheduler there is nothing to cancel, but the ids are still dropped and the
        // cards stopped.
        for (auto id : pending) scheduler->clearTimeout(id);
    }
    pending.clear();
    fnStopCards(cards);
}

void CardRow::fnLater(std::vector<plat::TimeoutId>& pending, plat::Callback<> step,
                      std::int64_t ms) {
    auto& scheduler = *plat::platform().scheduler;
    // Keeps the list from growing: if 4 has run and 7 still waits, {4, 7} becomes {7} before the
    // new id is added.
    std::erase_if(pending, [&](plat::TimeoutId p) { return !scheduler.isPending(p); });
    pending.push_back(scheduler.setTimeout(std::move(step), ms));
}

void CardRow::fnFire(plat::Container& row, const char* detail) {
    PokerEvent e(PokerEvent::POKER_EVENT, detail, true);
    row.dispatchEvent(e);
}
