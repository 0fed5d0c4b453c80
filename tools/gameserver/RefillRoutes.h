#pragma once
#include <cstdint>

#include "gameserver/Routes.h"

// The refill bank: it fills at the player's pay skill a minute up to the capacity skill's
// minutes, on the server's own clock, and is emptied into the coin balance.
namespace gs {

namespace code {
// "/users/refill"
inline constexpr int kNothingToRefill = -4;  // less than one minute's coins accrued
}  // namespace code

// The ledger's reason for a collect of the bank.
inline constexpr const char* kRefillReason = "refill";

struct RefillBank {
    std::int64_t capacityMinutes = 0;
    std::int64_t coinsPerMinute = 0;
    std::int64_t secondsPassed = 0;  // since the bank was last emptied, never below 0

    // Whole minutes accrued, up to the capacity, times the pay.
    std::int64_t coins() const;
};

RefillBank refillBank(const PlayerState& player, std::int64_t now);

// "/users/refill_timestamp", "/users/refill"
void addRefillRoutes(RouteHandlers& routes);

}  // namespace gs
