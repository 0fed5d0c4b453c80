/*
 * Stores the reply to a request under its account, route and key, and finds it again for a day.
 * find hands back the reply with the digest of the body it answered, and comparing that with
 * bodyDigest of the new request is left to the caller. keep clears expired rows of all accounts
 * before it writes, so the table needs no separate cleaning.
 */
#include "gameserver/KeptReplies.h"

#include <algorithm>

#include "gameserver/RouteTable.h"
#include "gameserver/Tokens.h"

namespace gs {

namespace {

// Only digests of the key and body are stored, but the reply is kept as full text. The index on
// kept_at serves the removal by age, which the primary key cannot.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS kept_replies (
    account TEXT NOT NULL,
    route INTEGER NOT NULL,
    key_digest TEXT NOT NULL,
    body_digest TEXT NOT NULL,
    reply TEXT NOT NULL,
    kept_at INTEGER NOT NULL,
    PRIMARY KEY (account, route, key_digest)
);
CREATE INDEX IF NOT EXISTS kept_replies_age ON kept_replies (kept_at);
)";

}  // namespace

KeptReplies::KeptReplies(Database& db) : db_(db) {
    db_.createOnce(kSchema);
}

// A route not listed here gives false, so a new route that changes an account has to be added by
// hand.
bool KeptReplies::covers(int route) {
    switch (route) {
        case USER_SIGNUP:
        case USER_BIND:
        case USER_SIGNIN:
        case GAME_OPEN_BET:
        case GAME_PICK:
        case GAME_FIRST_BET:
        case GAME_BUYING:
        case GAME_SECOND_BET:
        case USER_REFILL:
        case IAP:
        case USER_EXCHANGE:
        case SKILL_RAISE:
        case PRIZE:
        case COIN_BACK_WITHDRAW:
        case FACEBOOK_SIGNUP:
        case DRAW_SN_RPIZE:
        case DOUBLE_BET:
            return true;
        default:
            return false;
    }
}

bool KeptReplies::usableKey(std::string_view key) {
    // Space and control characters fail the lower bound. Bytes from 0x80 up fail one bound or the
    // other, whether char is signed or not.
    return !key.empty() && key.size() <= kMaxKeyLength &&
           std::all_of(key.begin(), key.end(), [](char c) { return c > 0x20 && c < 0x7f; });
}

std::optional<KeptReplies::Kept> KeptReplies::find(const std::string& account, int route,
                                                   const std::string& key, std::int64_t now) {
    Statement q(db_,
                "SELECT body_digest, reply FROM kept_replies WHERE account = ?1 AND route = ?2 "
                "AND key_digest = ?3 AND kept_at > ?4");
    // A row kept at 1000 is found up to 87399 and no longer at 87400. keep deletes with the
    // opposite test, <=, so the two agree on the very second of expiry.
    q.bind(1, account).bind(2, route).bind(3, tokenDigest(key)).bind(4, now - kKeepSeconds);
    if (!q.step()) return std::nullopt;
    auto reply = nlohmann::json::parse(q.text(1), nullptr, false);
    // A stored text that no longer parses counts as no kept reply.
    if (reply.is_discarded()) return std::nullopt;
    return Kept{q.text(0), std::move(reply)};
}

void KeptReplies::keep(const std::string& account, int route, const std::string& key,
                       const std::string& bodyDigest, const nlohmann::json& reply,
                       std::int64_t now) {
    Statement(db_, "DELETE FROM kept_replies WHERE kept_at <= ?1")
        .bind(1, now - kKeepSeconds)
        .run();
    Statement(db_,
              "INSERT OR REPLACE INTO kept_replies (account, route, key_digest, body_digest, "
              "reply, kept_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
        .bind(1, account)
        .bind(2, route)
        .bind(3, tokenDigest(key))
        .bind(4, bodyDigest)
        .bind(5, reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
        .bind(6, now)
        .run();
}

std::string KeptReplies::bodyDigest(const nlohmann::json& fields) {
    // The token is the request's credential, not part of the operation: a retry after a new
    // sign-in carries the new one. Objects keep their keys sorted, so equal fields give
    // equal texts.
    nlohmann::json operation = fields;
    // Works on a copy, so the caller's fields keep their token. {"token":"a","x":1} and
    // {"x":1,"token":"b"} both digest the text {"x":1}.
    if (operation.is_object()) operation.erase("token");
    return tokenDigest(operation.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace gs
