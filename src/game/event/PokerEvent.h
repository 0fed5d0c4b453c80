#pragma once
#include "event/ZoBasicEvent.h"

// The duel's display event: type "POKER_EVENT", a detail name, and for raises and calls the
// units as the argument (int).
class PokerEvent : public ZoBasicEvent {
  public:
    static constexpr const char* POKER_EVENT = "POKER_EVENT";

    // argument: the raise in units, 1 to 6
    static constexpr const char* POKER_PLAYER_RAISE_EVENT = "POKER_PLAYER_RAISE_EVENT";
    static constexpr const char* POKER_PLAYER_CALL_EVENT = "POKER_PLAYER_CALL_EVENT";
    static constexpr const char* POKER_PLAYER_FOLD_EVENT = "POKER_PLAYER_FOLD_EVENT";
    static constexpr const char* POKER_PLAYER_OK_EVENT = "POKER_PLAYER_OK_EVENT";
    // argument: the units the opponent added
    static constexpr const char* POKER_ENEMY_RAISE_EVENT = "POKER_ENEMY_RAISE_EVENT";
    static constexpr const char* POKER_ENEMY_CALL_EVENT = "POKER_ENEMY_CALL_EVENT";
    static constexpr const char* POKER_ENEMY_FOLD_EVENT = "POKER_ENEMY_FOLD_EVENT";
    static constexpr const char* POKER_STATUS_GAP_TIME_EVENT = "POKER_STATUS_GAP_TIME_EVENT";
    static constexpr const char* POKER_DEAL_FINISH_EVENT = "POKER_DEAL_FINISH_EVENT";
    static constexpr const char* POKER_PLAYER_BUYING_CONFIRM_EVENT =
        "POKER_PLAYER_BUYING_CONFIRM_EVENT";
    static constexpr const char* POKER_ENEMY_BUYING_CONFIRM_EVENT =
        "POKER_ENEMY_BUYING_CONFIRM_EVENT";
    static constexpr const char* POKER_ENEMY_OPEN_CARD_FINISH_EVENT =
        "POKER_ENEMY_OPEN_CARD_FINISH_EVENT";
    // declared, never sent
    static constexpr const char* POKER_BET_ACTION_EVENT = "POKER_BET_ACTION_EVENT";

    // (type, detail, bubbles) as every event of the app; the type is always POKER_EVENT.
    explicit PokerEvent(std::string type, std::string detail = "", bool bubbles = false)
        : ZoBasicEvent(std::move(type), std::move(detail), bubbles, false) {}
};
