/*
 * Keeps accounts, tokens and purchases in SQLite and turns rows into PlayerState values and back.
 * The constructor creates the tables first, since the other methods prepare their statements
 * against them. Both player lookups share one column list and one row reader, whose orders must
 * agree. A PlayerState is a detached copy: changes to it reach the database only through
 * savePlayer. Values are bound as parameters and not pasted into the SQL text.
 */
#include "gameserver/Store.h"

#include <nlohmann/json.hpp>

namespace gs {

namespace {

// IF NOT EXISTS leaves tables that are already there as they are, so a column added here does not
// appear in an existing database file. The UNIQUE constraints carry rules of their own: one token
// per player, one purchase per receipt digest, one account per uuid. fb_id may be NULL in many
// rows, because SQLite does not count NULLs as equal.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS players (
    id INTEGER PRIMARY KEY,
    uuid TEXT NOT NULL UNIQUE,
    nickname TEXT NOT NULL,
    device TEXT NOT NULL DEFAULT '',
    fb_id TEXT UNIQUE,
    coin INTEGER NOT NULL,
    diamond INTEGER NOT NULL,
    level INTEGER NOT NULL,
    exp INTEGER NOT NULL,
    refill_at INTEGER NOT NULL,
    uncomplete_game_id INTEGER NOT NULL DEFAULT 0,
    uncomplete_winlose INTEGER NOT NULL DEFAULT 0,
    reward_coin INTEGER NOT NULL DEFAULT 0,
    reward_diamond INTEGER NOT NULL DEFAULT 0,
    coin_back_pool INTEGER NOT NULL DEFAULT 0,
    win INTEGER NOT NULL DEFAULT 0,
    lose INTEGER NOT NULL DEFAULT 0,
    skills TEXT NOT NULL,
    created_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS players_nickname ON players (nickname COLLATE NOCASE);
CREATE TABLE IF NOT EXISTS tokens (
    digest TEXT PRIMARY KEY,
    player_id INTEGER NOT NULL UNIQUE REFERENCES players (id) ON DELETE CASCADE,
    expires_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS purchases (
    id INTEGER PRIMARY KEY,
    player_id INTEGER NOT NULL REFERENCES players (id) ON DELETE CASCADE,
    product_id TEXT NOT NULL,
    receipt_digest TEXT NOT NULL UNIQUE,
    diamond INTEGER NOT NULL,
    at INTEGER NOT NULL
);
)";

// readPlayer fetches these by position, 0 for id up to 18 for created_at, so a column inserted or
// moved here must be matched there.
constexpr const char* kColumns =
    "id, uuid, nickname, device, fb_id, coin, diamond, level, exp, refill_at, "
    "uncomplete_game_id, uncomplete_winlose, reward_coin, reward_diamond, coin_back_pool, win, "
    "lose, skills, created_at";

std::string skillsText(const std::array<int, catalogue::kSkillCount>& skills) {
    return nlohmann::json(skills).dump();
}

// Takes what it can from the stored text: unparsable text, a short list or an entry that is not an
// integer leaves the start level in place. For example, [3,"x"] gives the first skill 3 and the
// others the start level, and surplus entries are ignored.
std::array<int, catalogue::kSkillCount> skillsFrom(const std::string& text) {
    std::array<int, catalogue::kSkillCount> skills;
    skills.fill(catalogue::kStartSkillLevel);
    const auto list = nlohmann::json::parse(text, nullptr, false);
    if (list.is_array()) {
        for (size_t i = 0; i < skills.size() && i < list.size(); ++i) {
            if (list[i].is_number_integer()) skills[i] = list[i].get<int>();
        }
    }
    return skills;
}

// The statement must be standing on a row, so callers return early when step() is false. The casts
// narrow SQLite's 64-bit integers to the int fields.
PlayerState readPlayer(const Statement& row) {
    PlayerState p;
    p.id = row.integer(0);
    p.uuid = row.text(1);
    p.nickname = row.text(2);
    p.device = row.text(3);
    p.fbId = row.optionalText(4);
    p.coin = row.integer(5);
    p.diamond = row.integer(6);
    p.level = static_cast<int>(row.integer(7));
    p.exp = row.integer(8);
    p.refillAt = row.integer(9);
    p.uncompleteGameId = static_cast<int>(row.integer(10));
    p.uncompleteWinlose = row.integer(11);
    p.rewardCoin = row.integer(12);
    p.rewardDiamond = static_cast<int>(row.integer(13));
    p.coinBackPool = row.integer(14);
    p.win = static_cast<int>(row.integer(15));
    p.lose = static_cast<int>(row.integer(16));
    p.skills = skillsFrom(row.text(17));
    p.createdAt = row.integer(18);
    return p;
}

}  // namespace

Store::Store(const std::string& path) : db_(path) {
    db_.createOnce(kSchema);
}

std::optional<PlayerState> Store::playerByUuid(const std::string& uuid) {
    Statement q(db_, std::string("SELECT ") + kColumns + " FROM players WHERE uuid = ?1");
    q.bind(1, uuid);
    if (!q.step()) return std::nullopt;
    return readPlayer(q);
}

std::optional<PlayerState> Store::playerById(std::int64_t id) {
    Statement q(db_, std::string("SELECT ") + kColumns + " FROM players WHERE id = ?1");
    q.bind(1, id);
    if (!q.step()) return std::nullopt;
    return readPlayer(q);
}

bool Store::nicknameTaken(const std::string& nickname) {
    // NOCASE folds the ASCII letters only, so "Anna" matches "anna". It is the collation of the
    // players_nickname index, which lets SQLite use that index. The index is not UNIQUE, so the
    // table itself accepts a second equal nickname.
    Statement q(db_, "SELECT 1 FROM players WHERE nickname = ?1 COLLATE NOCASE LIMIT 1");
    q.bind(1, nickname);
    return q.step();
}

PlayerState Store::createPlayer(const std::string& uuid, const std::string& nickname,
                                const std::string& device, std::int64_t now) {
    PlayerState p;
    p.uuid = uuid;
    p.nickname = nickname;
    p.device = device;
    p.coin = catalogue::kStartCoin;
    p.diamond = catalogue::kStartDiamond;
    p.level = catalogue::kStartLevel;
    p.exp = catalogue::kStartExp;
    p.refillAt = now;
    p.skills.fill(catalogue::kStartSkillLevel);
    p.createdAt = now;
    // The columns left out take their schema defaults, 0 or NULL, which equal the defaults of
    // PlayerState, so the returned value matches the new row. A uuid that already exists violates
    // its UNIQUE constraint.
    Statement q(db_,
                "INSERT INTO players (uuid, nickname, device, coin, diamond, level, exp, "
                "refill_at, skills, created_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
    q.bind(1, p.uuid).bind(2, p.nickname).bind(3, p.device).bind(4, p.coin).bind(5, p.diamond);
    q.bind(6, p.level).bind(7, p.exp).bind(8, p.refillAt).bind(9, skillsText(p.skills));
    q.bind(10, p.createdAt);
    q.run();
    // Must be read before anything else is inserted on this connection, or it would be the id of
    // another row.
    p.id = db_.lastInsertId();
    return p;
}

// Writes the whole state, not just what changed, so saving a copy read earlier also puts its old
// values back in the other columns.
bool Store::savePlayer(const PlayerState& p) {
    Statement q(db_,
                "UPDATE players SET nickname = ?2, device = ?3, fb_id = ?4, coin = ?5, "
                "diamond = ?6, level = ?7, exp = ?8, refill_at = ?9, uncomplete_game_id = ?10, "
                "uncomplete_winlose = ?11, reward_coin = ?12, reward_diamond = ?13, "
                "coin_back_pool = ?14, win = ?15, lose = ?16, skills = ?17 WHERE id = ?1");
    q.bind(1, p.id).bind(2, p.nickname).bind(3, p.device).bind(4, p.fbId).bind(5, p.coin);
    q.bind(6, p.diamond).bind(7, p.level).bind(8, p.exp).bind(9, p.refillAt);
    q.bind(10, p.uncompleteGameId).bind(11, p.uncompleteWinlose).bind(12, p.rewardCoin);
    q.bind(13, p.rewardDiamond).bind(14, p.coinBackPool).bind(15, p.win).bind(16, p.lose);
    q.bind(17, skillsText(p.skills));
    q.run();
    // SQLite counts the rows that the WHERE clause matched, even if their values stay the same, so
    // 0 means that the id is unknown.
    return db_.changes() > 0;
}

void Store::issueToken(std::int64_t playerId, const std::string& digest, std::int64_t expiresAt) {
    // The old token has to go first because player_id is UNIQUE. The transaction joins both steps,
    // so a failed insert does not cost the player the token they had.
    Transaction t(db_);
    Statement drop(db_, "DELETE FROM tokens WHERE player_id = ?1");
    drop.bind(1, playerId).run();
    Statement add(db_, "INSERT INTO tokens (digest, player_id, expires_at) VALUES (?1, ?2, ?3)");
    add.bind(1, digest).bind(2, playerId).bind(3, expiresAt).run();
    t.commit();
}

std::optional<std::int64_t> Store::playerOfToken(const std::string& digest, std::int64_t now) {
    // The comparison is strict: a token with expires_at 1000 is live at 999 and no longer at 1000.
    // An expired row is not deleted here; it stays until the player's next token replaces it.
    Statement q(db_, "SELECT player_id FROM tokens WHERE digest = ?1 AND expires_at > ?2");
    q.bind(1, digest).bind(2, now);
    if (!q.step()) return std::nullopt;
    return q.integer(0);
}

bool Store::packBought(std::int64_t playerId, const std::string& productId) {
    // One matching row settles the question, however often the pack was bought.
    Statement q(db_, "SELECT 1 FROM purchases WHERE player_id = ?1 AND product_id = ?2 LIMIT 1");
    q.bind(1, playerId).bind(2, productId);
    return q.step();
}

}  // namespace gs
