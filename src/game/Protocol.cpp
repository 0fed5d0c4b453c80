/*
 * Gives each protocol number its route text and tells which routes change the account. The number
 * is the index into ROUTE, so the table and the header's constants have to change together.
 */
#include "Protocol.h"

// Order is what links a text to its constant: PRIZE_LIST is 17 and therefore the eighteenth entry.
// Too many entries fail to compile, but too few leave empty strings at the end without an error.
const std::array<std::string, Protocol::COUNT> Protocol::ROUTE = {
    "/users/signup",              // USER_SIGNUP
    "/users/bind",                // USER_BIND
    "/users/signin",              // USER_SIGNIN
    "/game/table",                // GAME_TABLE
    "/game/open_bet",             // GAME_OPEN_BET
    "/game/pick",                 // GAME_PICK
    "/game/first_bet",            // GAME_FIRST_BET
    "/game/buying",               // GAME_BUYING
    "/game/second_bet",           // GAME_SECOND_BET
    "/users/refill",              // USER_REFILL
    "/iap/product",               // IAP_PRODUCT
    "/iap/key",                   // IAP_KEY
    "/iap",                       // IAP
    "/users/exchange",            // USER_EXCHANGE
    "/users/skill_raise",         // SKILL_RAISE
    "/version/",                  // VERSION
    "/game/jackpot",              // JACKPOT
    "/users/prize_list",          // PRIZE_LIST
    "/users/prize",               // PRIZE
    "/users/facebook",            // FACEBOOK
    "/game/lotto",                // LOTTO_BET
    "/users/coin_back_pool",      // COIN_BACK_POOL
    "/users/coin_back_withdraw",  // COIN_BACK_WITHDRAW
    "/users/prize_amount",        // PRIZE_AMOUNT
    "/users/refill_timestamp",    // REFILL_TIMESTAMP
    "/users/facebook_signup",     // FACEBOOK_SIGNUP
    "/prize/draw",                // DRAW_SN_RPIZE
    "/double/config",             // DOUBLE_CONFIG
    "/double/bet",                // DOUBLE_BET
    "/rank/money",                // MONEY_RANK
};

bool Protocol::changesAccount(std::int32_t protocol) {
    switch (protocol) {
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
        // Of the three mailbox routes the claim alone is listed; asking for the list or the count
        // falls to the default.
        case PRIZE:
        case COIN_BACK_WITHDRAW:
        case FACEBOOK_SIGNUP:
        case DRAW_SN_RPIZE:
        case DOUBLE_BET:
            return true;
        // A newly added route counts as not changing the account until it is listed above, and so
        // do numbers outside the table, such as -1 or 30.
        default:
            return false;
    }
}
