/*
 * Plays three requests that move a player's own balances: diamonds into coins, coins and diamonds
 * into a skill level, and the coin-back pool into coins. Each handler authenticates, refuses what
 * it must before anything is written, then posts its movements to the ledger, saves the player and
 * commits, all in one transaction. No handler sets a balance itself; the balances in the replies
 * are read after the posts.
 */
#include "gameserver/EconomyRoutes.h"

#include <cmath>

#include "gameserver/Catalogue.h"
#include "gameserver/Ledger.h"
#include "gameserver/PlayerJson.h"

namespace gs {

bool criticalHit(std::mt19937_64& dice, double chanceTenthsOfPercent) {
    // Both ends are included, so there are 1000 equally likely draws: a chance of 50 hits on 0 to
    // 49, that is 5%, while 0 never hits and 1000 always does.
    std::uniform_int_distribution<int> draw(0, 999);
    return draw(dice) < chanceTenthsOfPercent;
}

namespace {

nlohmann::json exchange(RouteContext& ctx, const nlohmann::json& fields) {
    PlayerState player = ctx.authenticate(fields);
    const std::int64_t diamonds = integerField(fields, "exchange_diamond");
    // The upper bound is checked first because the amount is multiplied as an integer further
    // down.
    if (diamonds <= 0 || diamonds > 1'000'000'000) {
        throw RouteError(code::kBadRequest, "diamonds out of range");
    }
    if (diamonds > player.diamond) return {{"result", code::kDiamondsShort}};
    const double chance = catalogue::skillLevel(2, player.skills[2]).value;
    const double multiplier = catalogue::skillLevel(3, player.skills[3]).value;
    // Drawn only after the shortage check, so a refused exchange uses up no dice.
    const bool hit = criticalHit(ctx.dice, chance);
    const double rate = hit ? multiplier : 1;
    // Rounds half up: 150 coins at a rate of 1.25 are 187.5, and the floor of 188.0 gives 188.
    const auto coins = static_cast<std::int64_t>(
        std::floor(static_cast<double>(diamonds * catalogue::kCoinsPerDiamond) * rate + 0.5));
    Transaction t(ctx.store.db());
    Ledger ledger(ctx.store.db());
    ledger.post(player, std::nullopt, reason::kExchange, balance::kDiamond, -diamonds, ctx.now);
    ledger.post(player, std::nullopt, reason::kExchange, balance::kCoin, coins, ctx.now);
    ctx.store.savePlayer(player);
    t.commit();
    return {{"result", code::kOk},
            {"exchange_rate", rate},
            {"player_coin", player.coin},
            {"player_diamond", player.diamond}};
}

nlohmann::json skillRaise(RouteContext& ctx, const nlohmann::json& fields) {
    PlayerState player = ctx.authenticate(fields);
    const std::int64_t skill = integerField(fields, "skill");
    if (skill < 0 || skill >= catalogue::kSkillCount) return {{"result", code::kNoSuchSkill}};
    const auto i = static_cast<std::size_t>(skill);
    const int index = static_cast<int>(skill);
    const int level = player.skills[i];
    // Comes first so that nextSkillLevel is asked only about levels below the top.
    if (level >= catalogue::kSkillMaxLevel) return {{"result", code::kSkillAtTop}};
    const catalogue::SkillLevel next = catalogue::nextSkillLevel(index, level);
    // When both balances are short, the coins are the shortage reported.
    if (next.coin > player.coin) return {{"result", code::kSkillCoinsShort}};
    if (next.diamond > player.diamond) return {{"result", code::kSkillDiamondsShort}};
    Transaction t(ctx.store.db());
    Ledger ledger(ctx.store.db());
    ledger.post(player, std::nullopt, reason::kSkillRaise, balance::kCoin, -next.coin, ctx.now);
    ledger.post(player, std::nullopt, reason::kSkillRaise, balance::kDiamond, -next.diamond,
                ctx.now);
    player.skills[i] = next.level;
    ctx.store.savePlayer(player);
    t.commit();
    return {{"result", code::kOk},
            {"player_coin", player.coin},
            {"player_diamond", player.diamond},
            {"skill", index},
            {"current_skill", skillJson(index, player.skills[i])},
            {"next_skill", nextSkillJson(index, player.skills[i])}};
}

nlohmann::json coinBackWithdraw(RouteContext& ctx, const nlohmann::json& fields) {
    PlayerState player = ctx.authenticate(fields);
    // Copied before the posts, because the reply still needs the amount once the pool has been
    // emptied.
    const std::int64_t pool = player.coinBackPool;
    if (pool < kWithdrawMin) return {{"result", code::kPoolBelowMinimum}};
    Transaction t(ctx.store.db());
    Ledger ledger(ctx.store.db());
    ledger.post(player, std::nullopt, reason::kCoinBackWithdraw, balance::kCoinBackPool, -pool,
                ctx.now);
    ledger.post(player, std::nullopt, reason::kCoinBackWithdraw, balance::kCoin, pool, ctx.now);
    ctx.store.savePlayer(player);
    t.commit();
    return {{"result", code::kOk}, {"coin", pool}, {"player_coin", player.coin}};
}

}  // namespace

void addEconomyRoutes(RouteHandlers& routes) {
    routes[USER_EXCHANGE] = exchange;
    routes[SKILL_RAISE] = skillRaise;
    routes[COIN_BACK_WITHDRAW] = coinBackWithdraw;
}

}  // namespace gs
