/*
 * Issues random prize codes, stores them with their terms, and redeems them for signed-in players.
 * A redemption looks the code up, turns down the cases that may not draw, then posts the prize to
 * the ledger, records the draw and saves the player in one transaction. The draw rows serve twice:
 * they show whether an account has already drawn a code, and their count is held against the
 * code's limit.
 */
#include "gameserver/PrizeCodes.h"

#include <openssl/rand.h>

#include <stdexcept>

#include "gameserver/Ledger.h"

namespace gs {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr const char* kReason = "prize_code";

// Draws one byte at a time and discards 252 to 255. As 252 is 7 * 36, each character has exactly
// seven bytes that lead to it; 251 gives index 35, '9', while 252 would wrap round to 'A' and
// favour the first four letters.
std::string randomCode() {
    std::string code;
    // Bytes below 252 map evenly onto the 36 characters.
    while (code.size() < static_cast<std::size_t>(PrizeCodes::kLength)) {
        unsigned char b = 0;
        // Without the throw, a failed call could leave b at 0 and add a predictable 'A'.
        if (RAND_bytes(&b, 1) != 1) throw std::runtime_error("no random bytes for a prize code");
        if (b < 252) code += kAlphabet[b % 36];
    }
    return code;
}

// The checks run in a fixed order, which decides the reply when several apply: an account that
// drew a code before it expired is told "claimed", not "expired".
nlohmann::json draw(RouteContext& ctx, const nlohmann::json& fields) {
    PlayerState player = ctx.authenticate(fields);
    const std::string sn = stringField(fields, "sn");
    Database& db = ctx.store.db();
    // Constructing this creates both tables if needed, so it has to come before the query on
    // prize_draws below.
    PrizeCodes codes(db);
    // Codes are kept as issued; the client sends them as typed.
    const auto prize = codes.find(sn);
    if (!prize) throw RouteError(code::kNoSuchCode);
    {
        Statement q(db, "SELECT 1 FROM prize_draws WHERE code = ?1 AND player_id = ?2");
        q.bind(1, sn).bind(2, player.id);
        if (q.step()) throw RouteError(code::kCodeClaimed);
    }
    // The expiry second itself is already too late: with expiresAt 1000, a draw at 999 passes and
    // one at 1000 is refused.
    if (prize->expiresAt != 0 && ctx.now >= prize->expiresAt) throw RouteError(code::kCodeExpired);
    // With a limit of 3, two recorded draws let this one through and three refuse it.
    if (prize->limit > 0 && codes.draws(sn) >= prize->limit) throw RouteError(code::kCodeUsedUp);

    // Both postings, the draw row and the saved player become permanent together at commit(). The
    // throw below leaves before that point, so a player who can't be saved doesn't use up a draw.
    Transaction tx(db);
    Ledger ledger(db);
    ledger.post(player, std::nullopt, kReason, balance::kCoin, prize->coin, ctx.now);
    ledger.post(player, std::nullopt, kReason, balance::kDiamond, prize->diamond, ctx.now);
    Statement(db, "INSERT INTO prize_draws (code, player_id, at) VALUES (?1, ?2, ?3)")
        .bind(1, sn)
        .bind(2, player.id)
        .bind(3, ctx.now)
        .run();
    if (!ctx.store.savePlayer(player)) throw RouteError(code::kServerError, "player vanished");
    tx.commit();
    return {{"result", code::kOk},
            {"coin", prize->coin},
            {"diamond", prize->diamond},
            {"player_coin", player.coin},
            {"player_diamond", player.diamond}};
}

}  // namespace

PrizeCodes::PrizeCodes(Database& db) : db_(db) {
    // The primary key on (code, player_id) holds the rule of one draw per account and code in the
    // database itself, so a second insert for the same pair fails.
    db_.createOnce(R"sql(
CREATE TABLE IF NOT EXISTS prize_codes (
    code TEXT PRIMARY KEY,
    coin INTEGER NOT NULL,
    diamond INTEGER NOT NULL,
    expires_at INTEGER NOT NULL,
    draw_limit INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS prize_draws (
    code TEXT NOT NULL REFERENCES prize_codes (code),
    player_id INTEGER NOT NULL REFERENCES players (id) ON DELETE CASCADE,
    at INTEGER NOT NULL,
    PRIMARY KEY (code, player_id)
);
)sql");
}

PrizeCode PrizeCodes::create(std::int64_t coin, std::int64_t diamond, std::int64_t expiresAt,
                             int limit) {
    PrizeCode p{randomCode(), coin, diamond, expiresAt, limit};
    // A plain INSERT: should a random code ever repeat, the primary key rejects it and the earlier
    // prize keeps its terms.
    Statement(db_,
              "INSERT INTO prize_codes (code, coin, diamond, expires_at, draw_limit) "
              "VALUES (?1, ?2, ?3, ?4, ?5)")
        .bind(1, p.code)
        .bind(2, coin)
        .bind(3, diamond)
        .bind(4, expiresAt)
        .bind(5, limit)
        .run();
    return p;
}

std::optional<PrizeCode> PrizeCodes::find(const std::string& code) {
    Statement q(db_,
                "SELECT code, coin, diamond, expires_at, draw_limit FROM prize_codes WHERE code = ?1");
    q.bind(1, code);
    if (!q.step()) return std::nullopt;
    // Filled by position, so the SELECT's column order has to match the field order of PrizeCode.
    return PrizeCode{q.text(0), q.integer(1), q.integer(2), q.integer(3),
                     static_cast<int>(q.integer(4))};
}

// Counts draws by all accounts; a code nobody has drawn, or that doesn't exist, gives 0.
int PrizeCodes::draws(const std::string& code) {
    Statement q(db_, "SELECT COUNT(*) FROM prize_draws WHERE code = ?1");
    q.bind(1, code);
    return q.step() ? static_cast<int>(q.integer(0)) : 0;
}

void addPrizeCodeRoutes(RouteHandlers& routes) {
    routes[DRAW_SN_RPIZE] = draw;
}

}  // namespace gs
