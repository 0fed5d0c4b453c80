// Opening a match at a table: coin limits, the ante, the deal and the opponent.
#include "gameserver/MatchRoutes.h"

#include <algorithm>
#include <limits>
#include <random>

#include "gameserver/Catalogue.h"
#include "gameserver/DuelRoutes.h"
#include "gameserver/Ledger.h"

namespace gs {

namespace {

// Each card list is one JSON text column, written by cardsText and read by cardsFrom. The index on
// player_id and state serves the search for a player's open match.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS matches (
    id INTEGER PRIMARY KEY,
    player_id INTEGER NOT NULL REFERENCES players (id) ON DELETE CASCADE,
    table_id INTEGER NOT NULL,
    bet INTEGER NOT NULL,
    enemy_uuid TEXT NOT NULL,
    player_cards TEXT NOT NULL,
    enemy_cards TEXT NOT NULL,
    deck TEXT NOT NULL,
    state TEXT NOT NULL,
    created_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS matches_player_state ON matches (player_id, state);
)";

// readMatch takes the columns by position, so this order and its indices 0 to 9 have to change
// together.
constexpr const char* kColumns =
    "id, player_id, table_id, bet, enemy_uuid, player_cards, enemy_cards, deck, state, "
    "created_at";

std::string cardsText(const std::vector<int>& cards) {
    return nlohmann::json(cards).dump();
}

// Text that is not a JSON array gives an empty list, and elements that are not integers are
// skipped: [3,"x",51] gives 3 and 51.
std::vector<int> cardsFrom(const std::string& text) {
    std::vector<int> cards;
    const auto list = nlohmann::json::parse(text, nullptr, false);
    if (!list.is_array()) return cards;
    for (const auto& c : list) {
        if (c.is_number_integer()) cards.push_back(c.get<int>());
    }
    return cards;
}

MatchState readMatch(const Statement& row) {
    MatchState m;
    m.id = row.integer(0);
    m.playerId = row.integer(1);
    m.tableId = static_cast<int>(row.integer(2));
    m.bet = row.integer(3);
    m.enemyUuid = row.text(4);
    m.playerCards = cardsFrom(row.text(5));
    m.enemyCards = cardsFrom(row.text(6));
    m.deck = cardsFrom(row.text(7));
    m.state = row.text(8);
    m.createdAt = row.integer(9);
    return m;
}

// An opponent the request allows: not the excluded one, and the assigned one when the
// request names an opponent the server plays.
bool allowed(const std::string& enemy, const std::string& assign, const std::string& exclude) {
    if (!exclude.empty() && enemy == exclude) return false;
    // An assigned opponent binds only if it is known and not also the excluded one. These are the
    // conditions under which chooseOpponent obeys it, so a resent request accepts the match its
    // first sending could have made.
    if (!assign.empty() && assign != exclude && opponent(assign) && enemy != assign) return false;
    return true;
}

// Takes the assigned opponent if it can, otherwise draws evenly from all but the excluded one. The
// reference points into the static list of opponents() and so outlives the call.
const Opponent& chooseOpponent(std::mt19937_64& dice, const std::string& assign,
                               const std::string& exclude) {
    if (const Opponent* wanted = opponent(assign); wanted && assign != exclude) return *wanted;
    std::vector<const Opponent*> pool;
    for (const auto& o : opponents()) {
        if (o.uuid != exclude) pool.push_back(&o);
    }
    // Excluding one uuid leaves at least seven of the eight opponents. An empty pool would make
    // size() - 1 wrap around, so the list must keep at least two.
    std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
    return *pool[pick(dice)];
}

// Serves both a new match and a resent request, so the two answers have the same form. It gives
// the player's cards but not the enemy's or the deck. A stored opponent no longer in the list gets
// an empty name and level 1.
nlohmann::json openBetReply(const MatchState& m, const PlayerState& player) {
    const Opponent* enemy = opponent(m.enemyUuid);
    return {{"result", code::kOk},
            {"game_id", m.id},
            {"player_coin", player.coin},
            {"enemy_uuid", m.enemyUuid},
            {"enemy_name", enemy ? std::string(enemy->name) : std::string()},
            {"enemy_level", enemy ? enemy->level : 1},
            {"player_cards", m.playerCards}};
}

// Answers a repeated request from the match already open, or else checks the coin limits and opens
// a new match in one transaction.
nlohmann::json openBet(RouteContext& ctx, const nlohmann::json& fields) {
    PlayerState player = ctx.authenticate(fields);
    const std::int64_t tableId = integerField(fields, "table_id");
    const std::string assign = optionalStringField(fields, "assign").value_or("");
    const std::string exclude = optionalStringField(fields, "exclude").value_or("");
    // The range is checked before the cast to int. Otherwise 4294967297 would typically narrow to
    // 1 and open table 1.
    const catalogue::Table* table = tableId >= 1 && tableId <= std::numeric_limits<int>::max()
                                        ? catalogue::table(static_cast<int>(tableId))
                                        : nullptr;
    if (!table) throw RouteError(code::kNoSuchTable, "no table " + std::to_string(tableId));

    MatchStore matches(ctx.store.db());
    // A request sent again after its reply was lost finds its match still untouched: the same
    // match answers, and no second ante is taken.
    if (auto open = matches.openOf(player.id); open && open->tableId == table->id &&
                                               allowed(open->enemyUuid, assign, exclude) &&
                                               untouched(ctx.store.db(), open->id)) {
        return openBetReply(*open, player);
    }
    // Both limits are themselves allowed. They are tested after the resent request because the
    // ante may have moved the balance out of range: with a minimum of 100 and a bet of 10, a
    // player with 100 has 90 left and would be refused the match already paid for.
    if (player.coin < table->limitMin) return {{"result", code::kCoinsTooFew}};
    if (player.coin > table->limitMax) return {{"result", code::kCoinsAboveLimit}};

    MatchState m;
    m.playerId = player.id;
    m.tableId = table->id;
    m.bet = table->bet;
    m.enemyUuid = std::string(chooseOpponent(ctx.dice, assign, exclude).uuid);
    m.createdAt = ctx.now;

    // Settling the old match, the new row, the ante and the duel's start belong together; an
    // exception on the way leaves before the commit.
    Transaction t(ctx.store.db());
    const nlohmann::json fixedChoices = dealMatch(ctx.store.db(), ctx.dice, m);
    // A match left open is lost; the next sign-in tells its result.
    settleUnfinished(ctx, player);
    // Created after the settling, so the new row is not there while older matches are closed. It
    // also has to come before the ledger row and the duel, which need the id it brings back.
    m = matches.create(std::move(m));
    // The negative amount lowers player.coin at once: 100 coins and a bet of 10 leave 90, which is
    // also what the reply shows. The player is saved afterwards, since post itself writes only the
    // ledger row.
    Ledger(ctx.store.db()).post(player, m.id, reason::kAnte, balance::kCoin, -table->bet, ctx.now);
    ctx.store.savePlayer(player);
    startDuel(ctx.store.db(), m, fixedChoices);
    t.commit();
    // Built after the commit, so the client is not told of a match that was never stored.
    return openBetReply(m, player);
}

}  // namespace

// The list is made on the first call and never changed, so pointers and references into it stay
// valid while the program runs. Matches store the uuid, and changing one here would cut stored
// matches off from their name and level.
const std::vector<Opponent>& opponents() {
    static const std::vector<Opponent> list = {
        {"B07A000000000001", "Ivy", 3},    {"B07A000000000002", "Marco", 7},
        {"B07A000000000003", "Lena", 12},  {"B07A000000000004", "Oskar", 18},
        {"B07A000000000005", "Yuki", 25},  {"B07A000000000006", "Tariq", 33},
        {"B07A000000000007", "Nadia", 41}, {"B07A000000000008", "Bruno", 56},
    };
    return list;
}

// Returns null for a uuid not in the list, the empty one of a request without assign included, so
// callers test the pointer before using it.
const Opponent* opponent(std::string_view uuid) {
    for (const auto& o : opponents()) {
        if (o.uuid == uuid) return &o;
    }
    return nullptr;
}

MatchStore::MatchStore(Database& db) : db_(db) {
    db_.createOnce(kSchema);
}

// Takes its own copy, fills in the id the database gave and returns it; the caller's object keeps
// its old id unless the result is assigned back.
MatchState MatchStore::create(MatchState m) {
    Statement q(
        db_,
        "INSERT INTO matches (player_id, table_id, bet, enemy_uuid, player_cards, "
        "enemy_cards, deck, state, created_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    q.bind(1, m.playerId).bind(2, m.tableId).bind(3, m.bet).bind(4, m.enemyUuid);
    q.bind(5, cardsText(m.playerCards)).bind(6, cardsText(m.enemyCards)).bind(7, cardsText(m.deck));
    q.bind(8, m.state).bind(9, m.createdAt);
    q.run();
    // Read straight after the insert, because another insert on this connection would change it.
    m.id = db_.lastInsertId();
    return m;
}

// Searches by id alone, whoever the match belongs to; the playerId in the result tells the owner.
std::optional<MatchState> MatchStore::byId(std::int64_t id) {
    Statement q(db_, std::string("SELECT ") + kColumns + " FROM matches WHERE id = ?1");
    q.bind(1, id);
    if (!q.step()) return std::nullopt;
    return readMatch(q);
}

std::optional<MatchState> MatchStore::openOf(std::int64_t playerId) {
    Statement q(db_,
                std::string("SELECT ") + kColumns +
                    " FROM matches WHERE player_id = ?1 AND state = ?2 ORDER BY id DESC LIMIT 1");
    q.bind(1, playerId).bind(2, match_state::kOpen);
    if (!q.step()) return std::nullopt;
    return readMatch(q);
}

// Writes back everything but the owner and the creation time, which stay as create stored them.
bool MatchStore::save(const MatchState& m) {
    Statement q(db_,
                "UPDATE matches SET table_id = ?2, bet = ?3, enemy_uuid = ?4, player_cards = ?5, "
                "enemy_cards = ?6, deck = ?7, state = ?8 WHERE id = ?1");
    q.bind(1, m.id).bind(2, m.tableId).bind(3, m.bet).bind(4, m.enemyUuid);
    q.bind(5, cardsText(m.playerCards)).bind(6, cardsText(m.enemyCards)).bind(7, cardsText(m.deck));
    q.bind(8, m.state);
    q.run();
    // An update counts the rows it matched, even when the values were the same, so false means
    // that no match has this id.
    return db_.changes() > 0;
}

// Closes every open match of the player at once and changes only the state; no balance or ledger
// row is touched.
void MatchStore::abandonOpen(std::int64_t playerId) {
    Statement q(db_, "UPDATE matches SET state = ?2 WHERE player_id = ?1 AND state = ?3");
    q.bind(1, playerId).bind(2, match_state::kAbandoned).bind(3, match_state::kOpen);
    q.run();
}

void addMatchRoutes(RouteHandlers& routes) {
    routes[GAME_OPEN_BET] = openBet;
}

}  // namespace gs
