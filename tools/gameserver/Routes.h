#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

#include "gameserver/RouteTable.h"
#include "gameserver/ServerConfig.h"
#include "gameserver/Store.h"

// What a route handler works with, and the helpers every handler shares.
namespace gs {

// Thrown by a handler (or a field reader) to answer {"result": code} and nothing else.
struct RouteError : std::runtime_error {
    explicit RouteError(int c, const std::string& why = "") : std::runtime_error(why), code(c) {}
    int code;
};

class GraphStandIn;

struct RouteContext {
    Store& store;
    const ServerConfig& config;
    std::mt19937_64& dice;
    std::int64_t now;                     // unix seconds
    const GraphStandIn* graph = nullptr;  // who the Graph's ids are

    // The player whose live token the request carries as "token"; RouteError(kBadToken)
    // otherwise.
    PlayerState authenticate(const nlohmann::json& fields);
    // A fresh token for the player, replacing the one before; returns it with its expiry.
    std::pair<std::string, std::int64_t> issueToken(const PlayerState& player);
};

// A handler returns the whole reply object, "result" included.
using RouteHandler = std::function<nlohmann::json(RouteContext&, const nlohmann::json& fields)>;
using RouteHandlers = std::array<RouteHandler, kRouteCount>;

// Field readers: a missing field or one of the wrong type is RouteError(kBadRequest).
std::string stringField(const nlohmann::json& fields, const char* key);
std::optional<std::string> optionalStringField(const nlohmann::json& fields, const char* key);
// A JSON number with no fraction.
std::int64_t integerField(const nlohmann::json& fields, const char* key);
// The value as a 64-bit integer: a whole number within range (2^63 and above do not wrap
// round to negative), or none.
std::optional<std::int64_t> wholeNumber(const nlohmann::json& value);

// Route groups, each adding its handlers.
void addAccountRoutes(RouteHandlers& routes);  // sign-up, sign-in
void addStartupRoutes(RouteHandlers& routes);  // version, tables, store products and key

}  // namespace gs
