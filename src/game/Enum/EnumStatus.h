/*
 * Text constants for the steps of a duel, from betting and dealing through picking and buying to
 * the opened cards and the result. They are character pointers, so == between two of them compares
 * addresses; comparing the text needs a std::string on one side.
 */
#pragma once

// The duel's phases; the values equal the names. "STATUS_END" and "STATUS_DEAL_FINISH" are
// never set.
struct EnumStatus {
    static constexpr const char* STATUS_END = "STATUS_END";
    static constexpr const char* STATUS_BET = "STATUS_BET";
    static constexpr const char* STATUS_DEAL = "STATUS_DEAL";
    static constexpr const char* STATUS_DEAL_FINISH = "STATUS_DEAL_FINISH";
    static constexpr const char* STATUS_PICK = "STATUS_PICK";
    static constexpr const char* STATUS_PICK_FINISH = "STATUS_PICK_FINISH";
    // The ordinal stands in front here but at the end in CALL_DEAL2, so these names cannot be
    // built from a number.
    static constexpr const char* STATUS_1STBET = "STATUS_1STBET";
    static constexpr const char* STATUS_CALL_DEAL = "STATUS_CALL_DEAL";
    static constexpr const char* STATUS_BUYING = "STATUS_BUYING";
    static constexpr const char* STATUS_2NDBET = "STATUS_2NDBET";
    static constexpr const char* STATUS_CALL_DEAL2 = "STATUS_CALL_DEAL2";
    static constexpr const char* STATUS_OPEN_CARD = "STATUS_OPEN_CARD";
    static constexpr const char* STATUS_PLAYER_WIN = "STATUS_PLAYER_WIN";
    static constexpr const char* STATUS_PLAYER_LOSE = "STATUS_PLAYER_LOSE";
    static constexpr const char* STATUS_SHOW_RESULT_PANEL = "STATUS_SHOW_RESULT_PANEL";
};
