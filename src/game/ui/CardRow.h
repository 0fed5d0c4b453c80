#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Callback.h"
#include "platform/display/Container.h"
#include "platform/time/Scheduler.h"

class Poker;

// What the two card rows of the duel share: how a dealt card stands in its slot, and how a
// row drops its cards and the delays it keeps.
class CardRow {
  public:
    CardRow() = delete;

    // A card at slot: named "card_<slot>", sorted there and standing at its place.
    static std::shared_ptr<Poker> fnMakeCard(int32_t index, std::size_t slot);
    // Cancels the delays and stops the cards under cards, which are then taken off.
    static void fnClear(std::vector<plat::TimeoutId>& pending, plat::Container& cards);
    // The same without taking the cards off, and nothing without a platform: the end of
    // the row.
    static void fnStop(std::vector<plat::TimeoutId>& pending, const plat::Container& cards);
    // Runs step after ms, keeping its id among the pending ones (those that have run are
    // dropped).
    static void fnLater(std::vector<plat::TimeoutId>& pending, plat::Callback<> step,
                        std::int64_t ms);
    // The bubbling "POKER_EVENT" with the detail, sent on the row.
    static void fnFire(plat::Container& row, const char* detail);

  private:
    static void fnStopCards(const plat::Container& cards);
};
