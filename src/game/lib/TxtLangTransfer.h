/*
 * Offers the app's texts as static functions, so a change of language shows at the next call. Each
 * call returns its own copy; a text already on screen keeps its old language until it is read
 * again and set anew. Some texts are templates or prefixes that the caller completes.
 */
#pragma once
#include <string>

// Every text the app writes into a field or a message dialog, by key, in the display
// language of the moment of the call (the language is tested on every read).
class TxtLangTransfer {
  public:
    static std::string PRESS_SCRREN_START_GAME();
    static std::string INPUT_NICKNAME();
    static std::string RECONNECT();
    static std::string NICKNAME_ALREADY_USE();
    static std::string NICKNAME_EXCEED_LIMIT();
    static std::string NICKNAME_ILLEGAL();
    static std::string REGULATION_UNCHECK();
    static std::string COIN_LIMIT();
    // This, MAX_LIMIT and BASE_BET end in a space, so a value can follow directly.
    static std::string MIN_LIMIT();
    static std::string MAX_LIMIT();
    static std::string BASE_BET();
    static std::string OPEN_BET();
    static std::string PICK_TIME();
    static std::string FIRST_SECOND_BET_TIME();
    static std::string BUYING();
    static std::string CALL_DEAL();
    static std::string SEARCHING_ENEMY();
    static std::string CONNECTING();
    static std::string WIN();
    static std::string LOSE();
    static std::string WIN_LOSE_RATE();
    static std::string IAP_DIAMOND_BONUS();
    static std::string USE();
    static std::string GAIN();
    static std::string CRITICAL();
    // Starts with two line breaks, which push the sentence down or leave a blank line after text
    // put before it.
    static std::string COIN_OVER_MAX_LIMIT();
    static std::string COIN_NOT_ENOUGH();
    static std::string DIAMOND_NOT_ENOUGH();
    static std::string DIAMOND_EXCHANGE_COIN();
    static std::string SKIIL_RAISE();
    static std::string PLEASE_EXIT_TABLE();
    static std::string GIVE_RATE();
    static std::string LINE_SHARE();
    static std::string INVITE_FB_FRIEND();
    // Contains {0}, which the caller has to replace; COIN_BANK_WITHDRAWMIN has one too.
    static std::string SYSTEM_COMMISSION();
    static std::string EXIT_GAME();
    static std::string NEXT_REFRESH_TIME();
    // A number means the same skill in SKILL_nn, SKILL_CURRENT_nn and SKILL_NEXT_nn, so a new
    // skill needs all three.
    static std::string SKILL_01();
    static std::string SKILL_02();
    static std::string SKILL_03();
    static std::string SKILL_04();
    static std::string SKILL_05();
    static std::string SKILL_06();
    static std::string SKILL_07();
    static std::string MINUTE();
    // In English these seven return the same word, so the returned text cannot tell one skill from
    // another.
    static std::string SKILL_CURRENT_01();
    static std::string SKILL_CURRENT_02();
    static std::string SKILL_CURRENT_03();
    static std::string SKILL_CURRENT_04();
    static std::string SKILL_CURRENT_05();
    static std::string SKILL_CURRENT_06();
    static std::string SKILL_CURRENT_07();
    static std::string SKILL_NEXT_01();
    static std::string SKILL_NEXT_02();
    static std::string SKILL_NEXT_03();
    static std::string SKILL_NEXT_04();
    static std::string SKILL_NEXT_05();
    static std::string SKILL_NEXT_06();
    static std::string SKILL_NEXT_07();
    static std::string ENEMY_LEAVE();
    static std::string BET_AMOUNT();
    static std::string SKIP_GAIN_COIN_CHECK();
    static std::string COIN_BANK_WITHDRAWMIN();
    static std::string BANK_CANNOT_DRAW();
};
