#pragma once
#include <cstdint>
#include <random>

#include "gameserver/Routes.h"

// The diamond exchange, the skill raises and the coin-back vault's withdrawal. Every balance
// they move goes through the ledger.
namespace gs {

namespace code {
// "/users/exchange"
inline constexpr int kDiamondsShort = -4;  // more diamonds asked for than the player holds
// "/users/skill_raise"
inline constexpr int kNoSuchSkill = -5;
inline constexpr int kSkillAtTop = -6;
inline constexpr int kSkillCoinsShort = -7;
inline constexpr int kSkillDiamondsShort = -8;
// "/users/coin_back_withdraw"
inline constexpr int kPoolBelowMinimum = -4;
}  // namespace code

namespace reason {
inline constexpr const char* kExchange = "exchange";
inline constexpr const char* kSkillRaise = "skill_raise";
inline constexpr const char* kCoinBackWithdraw = "coin_back_withdraw";
}  // namespace reason

// The smallest pool the vault pays out.
inline constexpr std::int64_t kWithdrawMin = 1000;

// One draw of the exchange's critical chance, given in tenths of a percent: a whole number
// from 0 to 999 below the chance hits. Tests use it to pick a seed that hits or misses.
bool criticalHit(std::mt19937_64& dice, double chanceTenthsOfPercent);

// "/users/exchange", "/users/skill_raise", "/users/coin_back_withdraw"
void addEconomyRoutes(RouteHandlers& routes);

}  // namespace gs
