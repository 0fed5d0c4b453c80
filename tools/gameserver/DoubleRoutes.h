#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "gameserver/Database.h"
#include "gameserver/MatchRoutes.h"
#include "gameserver/Routes.h"

// The double-up after a won match: "/double/config" (the seven options and their
// multiples) and "/double/bet" (one stake of the match's winnings on a drawn card).
namespace gs {

namespace code {
// "/double/bet"
inline constexpr int kDoubleCoinsShort = -5;  // the player's coins do not cover the stake
inline constexpr int kDoubleNoOption = -6;    // no such option
inline constexpr int kDoubleNotWon = -8;      // not a match this player won
inline constexpr int kDoubleWrongStake = -9;  // the stake is not the match's winnings
}  // namespace code

namespace double_up {
inline constexpr int kOptions = 7;  // 1 joker, 2 black, 3 red, 4 spade, 5 heart, 6 diamond, 7 club
// The multiple paid for each option, by option number - 1.
inline constexpr std::array<int, kOptions> kMultiples = {50, 2, 2, 4, 4, 4, 4};
// Whether the drawn card wins on that option.
bool wins(int option, int card);
}  // namespace double_up

namespace reason {
inline constexpr const char* kDoubleStake = "double_stake";    // the winnings staked
inline constexpr const char* kDoublePayout = "double_payout";  // the stake times the multiple
}  // namespace reason

// What a settled match paid its player as winnings; nothing for a match not won.
std::optional<std::int64_t> wonAmount(Database& db, const MatchState& match);

// Makes the next double-up draw that card (tests and testers).
void queueDoubleCard(Database& db, int card);

void addDoubleRoutes(RouteHandlers& routes);

}  // namespace gs
