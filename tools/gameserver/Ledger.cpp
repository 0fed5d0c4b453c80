/*
 * Changes a player's balance in memory and records the change as a row. post does both and leaves
 * saving the player to its caller, so row and balance agree in the database only when both are
 * written in one transaction. of reads an account's rows back in the order they were written.
 */
#include "gameserver/Ledger.h"

#include <stdexcept>

namespace gs {

namespace {

// The index on player_id and id lets of read one account's rows already in order. Deleting a
// player takes the rows along where foreign keys are enforced.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS ledger (
    id INTEGER PRIMARY KEY,
    player_id INTEGER NOT NULL REFERENCES players (id) ON DELETE CASCADE,
    match_id INTEGER,
    reason TEXT NOT NULL,
    balance TEXT NOT NULL,
    amount INTEGER NOT NULL,
    after INTEGER NOT NULL,
    at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS ledger_player ON ledger (player_id, id);
)";

}  // namespace

Ledger::Ledger(Database& db) : db_(db) {
    db_.createOnce(kSchema);
}

void Ledger::post(PlayerState& player, std::optional<std::int64_t> matchId, std::string_view reason,
                  std::string_view balance, std::int64_t amount, std::int64_t now) {
    // Leaves before the balance name is looked at, so an unknown name with amount 0 does not
    // throw.
    if (amount == 0) return;
    std::int64_t after = 0;
    // The parameter hides the namespace of the same name, but a name before :: is looked up among
    // scopes only, so balance::kCoin is still found.
    if (balance == balance::kCoin) {
        // Assigns from right to left: 500 coins and an amount of -20 set player.coin to 480, and
        // after takes the same 480.
        after = player.coin += amount;
    } else if (balance == balance::kDiamond) {
        after = player.diamond += amount;
    } else if (balance == balance::kCoinBackPool) {
        after = player.coinBackPool += amount;
    } else {
        // Thrown before any balance or row has changed.
        throw std::invalid_argument("no balance " + std::string(balance));
    }
    Statement q(db_,
                "INSERT INTO ledger (player_id, match_id, reason, balance, amount, after, at) "
                "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    q.bind(1, player.id);
    if (matchId) {
        q.bind(2, *matchId);
    } else {
        // An empty optional marks a change outside any match; of gives it back as an entry without
        // matchId.
        q.bind(2, std::optional<std::string>());
    }
    q.bind(3, reason).bind(4, balance).bind(5, amount).bind(6, after).bind(7, now);
    q.run();
}

std::vector<LedgerEntry> Ledger::of(std::int64_t playerId) {
    Statement q(db_,
                "SELECT id, player_id, match_id, reason, balance, amount, after, at FROM ledger "
                "WHERE player_id = ?1 ORDER BY id");
    q.bind(1, playerId);
    std::vector<LedgerEntry> out;
    while (q.step()) {
        LedgerEntry e;
        e.id = q.integer(0);
        e.playerId = q.integer(1);
        // Read as optional text because an integer read could not tell a missing match from match
        // 0.
        if (auto m = q.optionalText(2)) e.matchId = std::stoll(*m);
        e.reason = q.text(3);
        e.balance = q.text(4);
        e.amount = q.integer(5);
        e.after = q.integer(6);
        e.at = q.integer(7);
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace gs
