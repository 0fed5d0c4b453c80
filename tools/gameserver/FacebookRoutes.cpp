/*
 * Ties game accounts to Facebook ids, and answers friends' records and the coin ranking. Bind and
 * sign-up both pass checkedProfile first, then look for an account that already has the id; that
 * account wins over the one the device named, and its uuid is the reply. Otherwise the id is
 * written to the player's row, which ownerOf searches, and the details to fb_profiles, in one
 * transaction.
 */
#include "gameserver/FacebookRoutes.h"

#include "gameserver/AccountRoutes.h"
#include "gameserver/Database.h"
#include "gameserver/GraphStandIn.h"
#include "gameserver/PlayerJson.h"

namespace gs {

namespace {

// One row per player, so a later bind replaces the stored details. Owners are not looked up in
// this table; ownerOf goes by players.fb_id.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS fb_profiles (
    player_id INTEGER PRIMARY KEY REFERENCES players (id) ON DELETE CASCADE,
    fb_id TEXT NOT NULL,
    fb_name TEXT NOT NULL,
    gender TEXT NOT NULL,
    age_range_min INTEGER NOT NULL,
    email TEXT NOT NULL,
    friends TEXT NOT NULL,
    updated_at INTEGER NOT NULL
);
)";

nlohmann::json result(int code) {
    return {{"result", code}};
}

struct Profile {
    std::string fbId, fbName, gender, email;
    std::int64_t ageMin = 0;
    nlohmann::json friends = nlohmann::json::array();
};

// The Facebook fields of a bind or sign-up, with the token checked against the id.
Profile checkedProfile(RouteContext& ctx, const nlohmann::json& fields) {
    Profile p;
    p.fbId = stringField(fields, "fb_id");
    p.fbName = optionalStringField(fields, "fb_name").value_or("");
    p.gender = optionalStringField(fields, "gender").value_or("");
    p.email = optionalStringField(fields, "email").value_or("");
    // An age that is missing or not a number leaves 0 rather than failing the request.
    if (auto it = fields.find("age_range_min"); it != fields.end() && it->is_number()) {
        p.ageMin = integerField(fields, "age_range_min");
    }
    if (auto it = fields.find("friends"); it != fields.end() && it->is_array()) {
        for (const auto& f : *it) {
            // Other entries are skipped: ["12", 7, "15"] is kept as ["12", "15"].
            if (f.is_string()) p.friends.push_back(f);
        }
    }
    const std::string token = optionalStringField(fields, "fb_token").value_or("");
    const auto owner = GraphStandIn::tokenOwner(ctx.store.db(), token, ctx.now);
    // The owner is tested for presence before it is read, and an empty id is refused whatever the
    // token says.
    if (p.fbId.empty() || !owner || *owner != p.fbId) {
        throw RouteError(code::kFacebookRefused, "Facebook token not of that id");
    }
    return p;
}

void saveProfile(RouteContext& ctx, std::int64_t playerId, const Profile& p) {
    // The table has to exist before the statement below is prepared, as SQLite resolves table
    // names at that point.
    ctx.store.db().createOnce(kSchema);
    Statement q(
        ctx.store.db(),
        "INSERT OR REPLACE INTO fb_profiles (player_id, fb_id, fb_name, gender, "
        "age_range_min, email, friends, updated_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    q.bind(1, playerId).bind(2, p.fbId).bind(3, p.fbName).bind(4, p.gender).bind(5, p.ageMin);
    q.bind(6, p.email).bind(7, p.friends.dump()).bind(8, ctx.now).run();
}

std::optional<PlayerState> ownerOf(RouteContext& ctx, const std::string& fbId) {
    Statement q(ctx.store.db(), "SELECT uuid FROM players WHERE fb_id = ?1");
    q.bind(1, fbId);
    if (!q.step()) return std::nullopt;
    return ctx.store.playerByUuid(q.text(0));
}

nlohmann::json bind(RouteContext& ctx, const nlohmann::json& fields) {
    const std::string uuid = stringField(fields, "uuid");
    const Profile p = checkedProfile(ctx, fields);
    auto player = ctx.store.playerByUuid(uuid);
    if (!player) return result(code::kBindNoAccount);
    Transaction t(ctx.store.db());
    // The Facebook id already has its account: the device is to play that one.
    if (auto owner = ownerOf(ctx, p.fbId)) {
        saveProfile(ctx, owner->id, p);
        t.commit();
        return {{"result", code::kOk}, {"uuid", owner->uuid}};
    }
    // The id has no account at this point, so a bound player is bound to another id. Nothing has
    // been written yet, so there is nothing to commit.
    if (player->fbId && *player->fbId != p.fbId) return result(code::kBoundElsewhere);
    player->fbId = p.fbId;
    ctx.store.savePlayer(*player);
    saveProfile(ctx, player->id, p);
    t.commit();
    return {{"result", code::kOk}, {"uuid", player->uuid}};
}

nlohmann::json facebookSignup(RouteContext& ctx, const nlohmann::json& fields) {
    const std::string uuid = stringField(fields, "uuid");
    const std::string device = optionalStringField(fields, "device").value_or("ANDROID");
    const Profile p = checkedProfile(ctx, fields);
    Transaction t(ctx.store.db());
    // An id that has an account is answered before the uuid is checked, so the uuid does not
    // matter in this case.
    if (auto owner = ownerOf(ctx, p.fbId)) {
        saveProfile(ctx, owner->id, p);
        t.commit();
        return {{"result", code::kOk}, {"uuid", owner->uuid}};
    }
    if (uuid.empty() || uuid.size() > kMaxUuidLength) return result(code::kBadRequest);
    auto player = ctx.store.playerByUuid(uuid);
    if (player && player->fbId) return result(code::kBoundElsewhere);
    // Remembered before player is filled in, since the result depends on it: 2 for a new account,
    // kOk for an existing one that was only bound.
    const bool made = !player;
    if (made) {
        const std::string name = p.fbName.empty() ? "Player" : p.fbName;
        player = ctx.store.createPlayer(uuid, name, device == "iOS" ? "iOS" : "ANDROID", ctx.now);
    }
    player->fbId = p.fbId;
    ctx.store.savePlayer(*player);
    saveProfile(ctx, player->id, p);
    t.commit();
    return {{"result", made ? 2 : code::kOk}, {"uuid", player->uuid}};
}

// A friend's game fields; a Facebook id with no account has none to show.
nlohmann::json friendRecord(RouteContext& ctx, const nlohmann::json& fields) {
    // Called for its refusal alone; the caller's own record is not used.
    ctx.authenticate(fields);
    const std::string fbId = stringField(fields, "fb_id");
    nlohmann::json reply = result(code::kOk);
    if (auto f = ownerOf(ctx, fbId)) {
        reply["level"] = f->level;
        reply["coin"] = f->coin;
        reply["record"] = recordJson(f->win, f->lose);
    }
    return reply;
}

// Richest first; equal coins in the order the accounts were made. Identifiers are not
// listed: a device identifier is all it takes to play an account.
nlohmann::json moneyRank(RouteContext& ctx, const nlohmann::json& fields) {
    const PlayerState self = ctx.authenticate(fields);
    nlohmann::json ranks = nlohmann::json::array();
    Statement q(ctx.store.db(),
                "SELECT nickname, coin, fb_id FROM players ORDER BY coin DESC, id ASC LIMIT ?1");
    q.bind(1, kRankLength);
    int place = 0;
    while (q.step()) {
        nlohmann::json entry = {{"coin", q.integer(1)}, {"name", q.text(0)}, {"rank", ++place}};
        if (auto fb = q.optionalText(2)) entry["fb_id"] = *fb;
        ranks.push_back(entry);
    }
    // Counts the players placed before this one by the list's own order, over the whole table, so
    // a player beyond the last listed place has a rank too. With 900 coins for id 4 and 500 for
    // ids 2 and 7, id 7 has two above it and ranks 3.
    Statement above(ctx.store.db(),
                    "SELECT COUNT(*) FROM players WHERE coin > ?1 OR (coin = ?1 AND id < ?2)");
    above.bind(1, self.coin).bind(2, self.id);
    above.step();
    return {{"result", code::kOk}, {"self_rank", above.integer(0) + 1}, {"ranks", ranks}};
}

}  // namespace

void addFacebookRoutes(RouteHandlers& routes) {
    routes[USER_BIND] = bind;
    routes[FACEBOOK_SIGNUP] = facebookSignup;
    routes[FACEBOOK] = friendRecord;
    routes[MONEY_RANK] = moneyRank;
}

}  // namespace gs
