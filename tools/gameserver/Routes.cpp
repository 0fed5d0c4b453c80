/*
 * Gives route handlers their shared steps: turning a request's token into a player, handing out a
 * new token, and reading typed fields from the JSON body. Bad input leaves through a thrown
 * RouteError, so the handler goes on only with checked values. The plain token travels in the
 * request and the reply, while the store is given just its digest, so both token methods must use
 * the same digest function.
 */
#include "gameserver/Routes.h"

#include <cmath>
#include <limits>

#include "gameserver/Tokens.h"

namespace gs {

PlayerState RouteContext::authenticate(const nlohmann::json& fields) {
    auto it = fields.find("token");
    // The type test has to come before get_ref, which throws the JSON library's own exception on a
    // value that is not a string.
    if (it == fields.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
        throw RouteError(code::kBadToken, "no token");
    }
    auto id = store.playerOfToken(tokenDigest(it->get<std::string>()), now);
    if (!id) throw RouteError(code::kBadToken, "token not live");
    auto player = store.playerById(*id);
    if (!player) throw RouteError(code::kBadToken, "token of a removed account");
    return *player;
}

std::pair<std::string, std::int64_t> RouteContext::issueToken(const PlayerState& player) {
    std::string token = newToken();
    const std::int64_t expires = now + config.tokenLifetimeSeconds;
    store.issueToken(player.id, tokenDigest(token), expires);
    return {token, expires};
}

std::string stringField(const nlohmann::json& fields, const char* key) {
    auto value = optionalStringField(fields, key);
    if (!value) throw RouteError(code::kBadRequest, std::string("missing ") + key);
    return *value;
}

// A JSON null counts as absent here, so stringField reports it as missing too.
std::optional<std::string> optionalStringField(const nlohmann::json& fields, const char* key) {
    auto it = fields.find(key);
    if (it == fields.end() || it->is_null()) return std::nullopt;
    if (!it->is_string()) throw RouteError(code::kBadRequest, std::string(key) + " not a text");
    return it->get<std::string>();
}

std::optional<std::int64_t> wholeNumber(const nlohmann::json& value) {
    // Non-negative integers arrive unsigned, and is_number_integer() holds for them too.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(u);
    }
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_float()) {
        // The bound lies just under 2^53, about 9.007e15, up to which a double holds each integer
        // exactly: 5.0 gives 5, while 5.5 and 1e16 give none.
        const double d = value.get<double>();
        // The client writes whole numbers held in reals; they may arrive as "5.0".
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15) {
            return static_cast<std::int64_t>(d);
        }
    }
    return std::nullopt;
}

std::int64_t integerField(const nlohmann::json& fields, const char* key) {
    auto it = fields.find(key);
    if (it == fields.end()) throw RouteError(code::kBadRequest, std::string("missing ") + key);
    // A null ends up here as "not a whole number", since the key itself is present.
    if (const auto n = wholeNumber(*it)) return *n;
    throw RouteError(code::kBadRequest, std::string(key) + " not a whole number");
}

}  // namespace gs
