#pragma once
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "gameserver/Database.h"
#include "gameserver/MatchRoutes.h"
#include "gameserver/Routes.h"

// The duel after the open bet: the pick, the two betting rounds, the exchange, the showdown,
// the settlement, and the settlement of matches left unfinished.
namespace gs {

namespace code {
// "/game/pick", "/game/first_bet", "/game/buying", "/game/second_bet"
inline constexpr int kNoSuchMatch = -10;  // no match of this player has that game_id
inline constexpr int kMatchOver = -11;    // the match is settled or was left
inline constexpr int kOutOfStep = -12;    // not this match's next step, or a step redone otherwise
inline constexpr int kBadPick = -13;      // not two distinct cards of the hand
inline constexpr int kBadExchange = -14;  // more than 3, repeated, shown or foreign cards
inline constexpr int kImpossibleReport = -15;  // a betting round the rules cannot produce
inline constexpr int kCoinsShort = -16;        // the round's bets exceed the player's coins
}  // namespace code

// First-bet reply codes the client tells apart.
inline constexpr int kFoldEnded = 2;

// A test's fix of the next match's deal and of the opponent's choices; whatever is left
// unset is dealt and chosen as usual.
struct DealFix {
    std::vector<int> playerCards;  // 5 cards, or empty
    std::vector<int> enemyCards;   // 5 cards, or empty
    // The cards each side's exchange draws, in order; more come from the deck when a side
    // gives up more cards than listed.
    std::vector<int> playerReplacements;
    std::vector<int> enemyReplacements;
    std::optional<std::vector<int>> enemyPick;      // its two shown cards
    std::optional<std::vector<int>> enemyExchange;  // the cards it gives up (0 to 3)
    std::optional<int> enemyMaxMultiple1;
    std::optional<int> enemyMaxMultiple2;
    std::optional<int> whosTurn1;  // as "/game/pick" sends it: 0 the player first
    std::optional<int> whosTurn2;  // as "/game/buying" sends it: 1 the opponent first
};

// Why the fix cannot be dealt; empty when it can.
std::string dealFixProblem(const DealFix& fix);
// Queues a fix for the next match that opens (checked by the caller).
void queueDealFix(Database& db, const DealFix& fix);

namespace duel {

// One betting round as the client reports it, and the rules it was played under.
struct RoundRules {
    bool playerFirst = true;
    std::int64_t playerCap = 0;  // the table's max_ratio of the round
    std::int64_t enemyCap = 0;   // the round's enemy_max_multiple
};
struct RoundReport {
    std::vector<std::string> actions;
    std::int64_t playerUnits = 0;
    std::int64_t enemyUnits = 0;
    int fold = -1;  // -1 nobody, 0 the player, 1 the opponent
};

// Why no play of the round under the rules gives the report; empty when one does.
std::string refusal(const RoundRules& rules, const RoundReport& report);

}  // namespace duel

// Deals a new match's cards, by the next queued fix when there is one; returns the
// opponent's fixed choices for startDuel.
nlohmann::json dealMatch(Database& db, std::mt19937_64& dice, MatchState& match);
// Makes the duel record of a match just stored.
void startDuel(Database& db, const MatchState& match, const nlohmann::json& fixedChoices);
// True while the match has had no move since it was dealt.
bool untouched(Database& db, std::int64_t matchId);
// Settles every open match of the player as lost and keeps the result in the player's
// uncomplete fields for the next sign-in. Writes; the caller holds the transaction.
void settleUnfinished(RouteContext& ctx, PlayerState& player);

// "/game/pick", "/game/first_bet", "/game/buying", "/game/second_bet"
void addDuelRoutes(RouteHandlers& routes);

}  // namespace gs
