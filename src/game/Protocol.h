#pragma once
#include <array>
#include <cstdint>
#include <string>

// The game server's routes by number; a number is valid from 0 to COUNT - 1.
class Protocol {
  public:
    Protocol() = delete;

    static constexpr std::int32_t USER_SIGNUP = 0;
    static constexpr std::int32_t USER_BIND = 1;
    static constexpr std::int32_t USER_SIGNIN = 2;
    static constexpr std::int32_t GAME_TABLE = 3;
    static constexpr std::int32_t GAME_OPEN_BET = 4;
    static constexpr std::int32_t GAME_PICK = 5;
    static constexpr std::int32_t GAME_FIRST_BET = 6;
    static constexpr std::int32_t GAME_BUYING = 7;
    static constexpr std::int32_t GAME_SECOND_BET = 8;
    static constexpr std::int32_t USER_REFILL = 9;
    static constexpr std::int32_t IAP_PRODUCT = 10;
    static constexpr std::int32_t IAP_KEY = 11;
    static constexpr std::int32_t IAP = 12;
    static constexpr std::int32_t USER_EXCHANGE = 13;
    static constexpr std::int32_t SKILL_RAISE = 14;
    static constexpr std::int32_t VERSION = 15;
    static constexpr std::int32_t JACKPOT = 16;
    static constexpr std::int32_t PRIZE_LIST = 17;
    static constexpr std::int32_t PRIZE = 18;
    static constexpr std::int32_t FACEBOOK = 19;
    static constexpr std::int32_t LOTTO_BET = 20;
    static constexpr std::int32_t COIN_BACK_POOL = 21;
    static constexpr std::int32_t COIN_BACK_WITHDRAW = 22;
    static constexpr std::int32_t PRIZE_AMOUNT = 23;
    static constexpr std::int32_t REFILL_TIMESTAMP = 24;
    static constexpr std::int32_t FACEBOOK_SIGNUP = 25;
    static constexpr std::int32_t DRAW_SN_RPIZE = 26;
    static constexpr std::int32_t DOUBLE_CONFIG = 27;
    static constexpr std::int32_t DOUBLE_BET = 28;
    static constexpr std::int32_t MONEY_RANK = 29;

    static constexpr std::int32_t COUNT = 30;

    // The route texts indexed by number; each begins with "/".
    static const std::array<std::string, COUNT> ROUTE;

    static bool isValid(std::int32_t protocol) { return protocol >= 0 && protocol < COUNT; }
    // A call of the route changes the player's account (an account, a binding, a match,
    // coins, diamonds, skills, prizes, codes, or the sign-in's report of a match left
    // unfinished), so it carries an Idempotency-Key that its retries repeat.
    static bool changesAccount(std::int32_t protocol);
};
