#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gameserver/Database.h"
#include "gameserver/Routes.h"

// Opening a match: the deck, the opponents the server plays, the matches it keeps and the
// route "/game/open_bet".
namespace gs {

namespace code {
// "/game/open_bet"
inline constexpr int kNoSuchTable = -5;
inline constexpr int kCoinsTooFew = -6;      // below the table's limit_min
inline constexpr int kCoinsAboveLimit = -7;  // above the table's limit_max
}  // namespace code

// 52 cards, index = rank * 4 + suit (rank 0 the two ... rank 12 the ace), and the joker.
namespace deck {
inline constexpr int kCards = 53;
inline constexpr int kJoker = 52;
inline constexpr int kHand = 5;
}  // namespace deck

// The opponents the server plays; a match's opponent is one of them.
struct Opponent {
    std::string_view uuid;
    std::string_view name;
    int level;
};
const std::vector<Opponent>& opponents();
const Opponent* opponent(std::string_view uuid);

// The states a match moves through. Opening leaves it "open" (dealt, no move made yet); the
// duel's routes move it on. A match still "open" when its player opens another is
// "abandoned": its ante stays taken.
namespace match_state {
inline constexpr const char* kOpen = "open";
inline constexpr const char* kAbandoned = "abandoned";
}  // namespace match_state

struct MatchState {
    std::int64_t id = 0;  // the game_id
    std::int64_t playerId = 0;
    int tableId = 0;
    std::int64_t bet = 0;  // the ante taken when it opened
    std::string enemyUuid;
    std::vector<int> playerCards;
    std::vector<int> enemyCards;
    std::vector<int> deck;  // cards not dealt yet, the next one first
    std::string state = match_state::kOpen;
    std::int64_t createdAt = 0;
};

// The matches in the server's database; their table is made on first use.
class MatchStore {
  public:
    explicit MatchStore(Database& db);

    // Stores a new match and returns it with its id.
    MatchState create(MatchState match);
    std::optional<MatchState> byId(std::int64_t id);
    // The player's latest match that is still "open".
    std::optional<MatchState> openOf(std::int64_t playerId);
    // Writes every field but id, playerId and createdAt; false when there is no such match.
    bool save(const MatchState& match);
    // Every "open" match of the player becomes "abandoned".
    void abandonOpen(std::int64_t playerId);

  private:
    Database& db_;
};

// "/game/open_bet"
void addMatchRoutes(RouteHandlers& routes);

}  // namespace gs
