/*
 * Keeps prizes in a table until their player claims them, and serves the count, the list and the
 * claim, besides the command that grants them. A grant inserts a row with no claim time; the count
 * and list show only such rows, and a claim pays the amounts through the ledger and stamps the
 * row. Claimed rows stay in the table, which lets a repeated claim be recognised and answered
 * without paying twice. Each path makes sure the table exists before its first query on it.
 */
#include "gameserver/PrizeRoutes.h"

#include <ctime>
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "gameserver/Ledger.h"

namespace gs {

namespace {

// A NULL claimed_at marks a prize as still waiting. The index starts with the two columns that the
// count and the list filter on, and ends with id, so the list can be read in its order without a
// separate sort.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS prizes (
    id INTEGER PRIMARY KEY,
    player_id INTEGER NOT NULL REFERENCES players (id) ON DELETE CASCADE,
    kind INTEGER NOT NULL,
    coin INTEGER NOT NULL,
    diamond INTEGER NOT NULL,
    friend TEXT NOT NULL,
    created_at INTEGER NOT NULL,
    claimed_at INTEGER
);
CREATE INDEX IF NOT EXISTS prizes_player ON prizes (player_id, claimed_at, id);
)";

// No object owns this table, so whatever queries it calls this first.
void ensureSchema(Database& db) {
    db.createOnce(kSchema);
}

// The server's time text: UTC, "2014-07-20T15:04:05.000Z".
std::string utcText(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    // gmtime_r fills the caller's own tm, where gmtime would share one static buffer between
    // callers.
    gmtime_r(&t, &tm);
    char text[32];
    // The time is held in whole seconds, so the milliseconds are a literal .000. The text is 24
    // characters plus the terminator and fits the 32 bytes.
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S.000Z", &tm);
    return text;
}

struct PrizeRow {
    std::int64_t id = 0;
    int kind = 0;
    std::int64_t coin = 0;
    std::int64_t diamond = 0;
    std::string friendName;
    std::int64_t createdAt = 0;
    bool claimed = false;
};

// Reads columns by position, so the query must select exactly kColumns, in that order.
PrizeRow rowOf(Statement& q) {
    PrizeRow r;
    r.id = q.integer(0);
    r.kind = static_cast<int>(q.integer(1));
    r.coin = q.integer(2);
    r.diamond = q.integer(3);
    r.friendName = q.text(4);
    r.createdAt = q.integer(5);
    // Only the presence of a claim time matters here; its value is not kept.
    r.claimed = q.optionalText(6).has_value();
    return r;
}

// Shared by the list and the claim. Adding or moving a column means changing the indexes in rowOf
// as well.
constexpr const char* kColumns = "id, kind, coin, diamond, friend, created_at, claimed_at";

nlohmann::json amount(RouteContext& ctx, const nlohmann::json& fields) {
    const PlayerState player = ctx.authenticate(fields);
    ensureSchema(ctx.store.db());
    Statement q(ctx.store.db(),
                "SELECT COUNT(*) FROM prizes WHERE player_id = ?1 AND claimed_at IS NULL");
    q.bind(1, player.id);
    // COUNT(*) yields one row even when nothing matches, so the result of step() needs no check
    // and an empty mailbox reads as 0.
    q.step();
    return {{"result", code::kOk}, {"prize_amount", q.integer(0)}};
}

nlohmann::json list(RouteContext& ctx, const nlohmann::json& fields) {
    const PlayerState player = ctx.authenticate(fields);
    ensureSchema(ctx.store.db());
    // Ids grow with each insert in ordinary use, so ORDER BY id puts the oldest prize first.
    Statement q(ctx.store.db(), std::string("SELECT ") + kColumns +
                                    " FROM prizes WHERE player_id = ?1 AND claimed_at IS NULL "
                                    "ORDER BY id");
    q.bind(1, player.id);
    nlohmann::json prizes = nlohmann::json::array();
    while (q.step()) {
        const PrizeRow r = rowOf(q);
        prizes.push_back({{"id", r.id},
                          {"uuid", player.uuid},
                          {"item_id", r.kind},
                          {"amount", r.coin},
                          {"friend", r.friendName},
                          {"create_date", utcText(r.createdAt)}});
    }
    return {{"result", code::kOk}, {"prizes", prizes}};
}

// Pays one prize and marks it claimed. The row is looked up whether or not it has been claimed,
// because a repeat has to be told apart from an id that doesn't exist.
nlohmann::json claim(RouteContext& ctx, const nlohmann::json& fields) {
    PlayerState player = ctx.authenticate(fields);
    const std::int64_t id = integerField(fields, "prize_id");
    ensureSchema(ctx.store.db());
    Statement q(ctx.store.db(), std::string("SELECT ") + kColumns +
                                    " FROM prizes WHERE id = ?1 AND player_id = ?2");
    // Matching the player as well as the id makes another account's prize look the same as a
    // missing one: both answer kNoSuchPrize.
    q.bind(1, id).bind(2, player.id);
    if (!q.step()) return {{"result", code::kNoSuchPrize}};
    const PrizeRow r = rowOf(q);
    // A claim sent again after a lost reply pays nothing more and answers as before.
    if (!r.claimed) {
        // The payment and the claim mark belong in one transaction. Committed separately, a
        // failure between them could leave a paid prize open to a second claim, or a marked one
        // unpaid.
        Transaction t(ctx.store.db());
        Ledger ledger(ctx.store.db());
        ledger.post(player, std::nullopt, reason::kPrize, balance::kCoin, r.coin, ctx.now);
        ledger.post(player, std::nullopt, reason::kPrize, balance::kDiamond, r.diamond, ctx.now);
        Statement done(ctx.store.db(), "UPDATE prizes SET claimed_at = ?1 WHERE id = ?2");
        done.bind(1, ctx.now).bind(2, r.id);
        done.run();
        ctx.store.savePlayer(player);
        t.commit();
    }
    // For a repeated claim nothing was posted, so the balances are those just loaded by
    // authenticate: the current ones, which may differ from those in the first reply.
    return {{"result", code::kOk},
            {"prize_id", r.id},
            {"player_coin", player.coin},
            {"player_diamond", player.diamond}};
}

// stoll stops at the first character it can't use, so the length check rejects trailing text:
// "12abc" uses 3 of 5 characters and fails. Empty text and values beyond 64 bits make it throw,
// which also comes back as false. out is meaningful only when the result is true.
bool parseInteger(const std::string& text, std::int64_t& out) {
    try {
        std::size_t used = 0;
        out = std::stoll(text, &used);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

// Returns 2 so that callers can return the call itself; failures after the arguments are accepted
// exit with 1 instead.
int grantUsage(const std::string& problem) {
    std::cerr << "quenbo-gameserver grant-prize: " << problem << "\n"
              << "usage: quenbo-gameserver grant-prize --db FILE --uuid ID [--coin N]\n"
              << "         [--diamond N] [--kind 0|1] [--friend NAME]\n"
              << "  Keeps a prize for the account until the player claims it; prints its id.\n";
    return 2;
}

}  // namespace

// Both checks come before any write, so a refused grant leaves no row. The balance doesn't change
// here; that waits for the claim.
std::int64_t grantPrize(Store& store, const PrizeGrant& grant, std::int64_t now) {
    if (grant.coin < 0 || grant.diamond < 0) throw std::invalid_argument("negative amount");
    const auto player = store.playerByUuid(grant.uuid);
    if (!player) throw std::invalid_argument("no account " + grant.uuid);
    ensureSchema(store.db());
    Statement q(store.db(),
                "INSERT INTO prizes (player_id, kind, coin, diamond, friend, created_at) "
                "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    q.bind(1, player->id)
        .bind(2, grant.kind)
        .bind(3, grant.coin)
        .bind(4, grant.diamond)
        .bind(5, grant.friendName)
        .bind(6, now);
    q.run();
    // Has to follow the insert directly on the same connection, since another insert in between
    // would change the id it reports.
    return store.db().lastInsertId();
}

// Reads the options as name and value pairs, checks them all, and only then opens the database. An
// option given twice keeps its last value.
int grantPrizeCommand(int argc, char** argv) {
    std::string db;
    PrizeGrant grant;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Tested before the name is looked at, so an unknown option in last place is reported as
        // needing a value.
        if (i + 1 >= argc) return grantUsage(arg + " needs a value");
        const std::string v = argv[++i];
        std::int64_t n = 0;
        if (arg == "--db") {
            db = v;
        } else if (arg == "--uuid") {
            grant.uuid = v;
        } else if (arg == "--friend") {
            grant.friendName = v;
        } else if (arg != "--coin" && arg != "--diamond" && arg != "--kind") {
            // Past this branch the option is one of the three numeric ones, which lets them share
            // the parsing and range check that follows.
            return grantUsage("unknown option " + arg);
        } else if (!parseInteger(v, n) || n < 0 || n > 2'000'000'000) {
            return grantUsage("bad number for " + arg + ": " + v);
        } else if (arg == "--coin") {
            grant.coin = n;
        } else if (arg == "--diamond") {
            grant.diamond = n;
        } else {
            // The upper bound of 2,000,000,000 checked above is below the largest 32-bit int,
            // 2,147,483,647, so this cast loses nothing.
            grant.kind = static_cast<int>(n);
        }
    }
    if (db.empty()) return grantUsage("--db is needed: the server's database file");
    if (grant.uuid.empty()) return grantUsage("--uuid is needed");
    // A mistyped path would make a fresh, empty database rather than find the player.
    if (!std::filesystem::exists(db)) {
        std::cerr << "quenbo-gameserver grant-prize: no database at " << db << "\n";
        return 1;
    }
    // Opening the store is inside the try too, so its exceptions, like an unknown account's, end
    // as one line on stderr and exit code 1.
    try {
        Store store(db);
        // Only the id goes to stdout, so a script can capture it; problems are written to stderr.
        std::cout << grantPrize(store, grant, static_cast<std::int64_t>(std::time(nullptr)))
                  << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "quenbo-gameserver grant-prize: " << e.what() << "\n";
        return 1;
    }
}

void addPrizeRoutes(RouteHandlers& routes) {
    routes[PRIZE_AMOUNT] = amount;
    routes[PRIZE_LIST] = list;
    routes[PRIZE] = claim;
}

}  // namespace gs
