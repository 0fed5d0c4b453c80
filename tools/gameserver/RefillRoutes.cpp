#include "gameserver/RefillRoutes.h"

#include <algorithm>

#include "gameserver/Catalogue.h"
#include "gameserver/Ledger.h"

namespace gs {

std::int64_t RefillBank::coins() const {
    if (capacityMinutes <= 0 || coinsPerMinute <= 0) return 0;
    const std::int64_t minutes = std::min(secondsPassed / 60, capacityMinutes);
    return minutes * coinsPerMinute;
}

RefillBank refillBank(const PlayerState& player, std::int64_t now) {
    RefillBank bank;
    bank.capacityMinutes =
        static_cast<std::int64_t>(catalogue::skillLevel(0, player.skills[0]).value);
    bank.coinsPerMinute =
        static_cast<std::int64_t>(catalogue::skillLevel(1, player.skills[1]).value);
    // A clock set back reads as an empty bank, not a negative one.
    bank.secondsPassed = std::max<std::int64_t>(0, now - player.refillAt);
    return bank;
}

namespace {

nlohmann::json timestamp(RouteContext& ctx, const nlohmann::json& fields) {
    const PlayerState player = ctx.authenticate(fields);
    const RefillBank bank = refillBank(player, ctx.now);
    // A full bank stops counting: the client only needs to know it is full.
    const std::int64_t cap = bank.capacityMinutes * 60;
    const std::int64_t passed = std::min(bank.secondsPassed, std::max<std::int64_t>(cap, 0));
    return {{"result", code::kOk}, {"second_pass", passed}};
}

nlohmann::json refill(RouteContext& ctx, const nlohmann::json& fields) {
    PlayerState player = ctx.authenticate(fields);
    const std::int64_t coins = refillBank(player, ctx.now).coins();
    if (coins <= 0) return {{"result", code::kNothingToRefill}};
    Transaction t(ctx.store.db());
    Ledger(ctx.store.db())
        .post(player, std::nullopt, kRefillReason, balance::kCoin, coins, ctx.now);
    // The bank starts filling again from now; a part-minute is not carried over, as the
    // client counts the full capacity again from the collect.
    player.refillAt = ctx.now;
    ctx.store.savePlayer(player);
    t.commit();
    return {{"result", code::kOk}, {"refill_coin", coins}, {"player_coin", player.coin}};
}

}  // namespace

void addRefillRoutes(RouteHandlers& routes) {
    routes[REFILL_TIMESTAMP] = timestamp;
    routes[USER_REFILL] = refill;
}

}  // namespace gs
