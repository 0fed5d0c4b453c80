#pragma once
#include <array>
#include <string_view>

namespace gs {

// The server's own copy of the route table: number = index, as the client numbers them.
inline constexpr int kRouteCount = 30;

enum Route : int {
    USER_SIGNUP = 0,
    USER_BIND,
    USER_SIGNIN,
    GAME_TABLE,
    GAME_OPEN_BET,
    GAME_PICK,
    GAME_FIRST_BET,
    GAME_BUYING,
    GAME_SECOND_BET,
    USER_REFILL,
    IAP_PRODUCT,
    IAP_KEY,
    IAP,
    USER_EXCHANGE,
    SKILL_RAISE,
    VERSION,
    JACKPOT,
    PRIZE_LIST,
    PRIZE,
    FACEBOOK,
    LOTTO_BET,
    COIN_BACK_POOL,
    COIN_BACK_WITHDRAW,
    PRIZE_AMOUNT,
    REFILL_TIMESTAMP,
    FACEBOOK_SIGNUP,
    DRAW_SN_RPIZE,
    DOUBLE_CONFIG,
    DOUBLE_BET,
    MONEY_RANK,
};

inline constexpr std::array<std::string_view, kRouteCount> kRouteTexts = {
    "/users/signup",
    "/users/bind",
    "/users/signin",
    "/game/table",
    "/game/open_bet",
    "/game/pick",
    "/game/first_bet",
    "/game/buying",
    "/game/second_bet",
    "/users/refill",
    "/iap/product",
    "/iap/key",
    "/iap",
    "/users/exchange",
    "/users/skill_raise",
    "/version/",
    "/game/jackpot",
    "/users/prize_list",
    "/users/prize",
    "/users/facebook",
    "/game/lotto",
    "/users/coin_back_pool",
    "/users/coin_back_withdraw",
    "/users/prize_amount",
    "/users/refill_timestamp",
    "/users/facebook_signup",
    "/prize/draw",
    "/double/config",
    "/double/bet",
    "/rank/money",
};

// Route number of a request address (a full URL or a bare path); -1 when it names no route.
// The query is ignored, and a base address with a path of its own is allowed in front.
int routeOf(std::string_view url);

std::string_view routeText(int route);  // "" outside 0..29

// Reply codes shared by every route; the per-route codes live with their handlers.
namespace code {
inline constexpr int kOk = 1;
inline constexpr int kBadToken = -1;     // missing, unknown, replaced or expired token
inline constexpr int kBadRequest = -97;  // a field missing or of the wrong type
inline constexpr int kServerError = -98;
inline constexpr int kNotBuilt = -99;  // the route exists but this server does not play it
}  // namespace code

}  // namespace gs
