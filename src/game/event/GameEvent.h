/*
 * Holds the names by which parts of the app signal each other, and the event that carries them. A
 * sender puts a name either in the type, for the bus, or in the detail under the shared GAME_EVENT
 * type, for the display tree. Listeners on the tree therefore register once and tell events apart
 * by detail, as SectionAllBase does. Both sides must use the same form, or the event isn't
 * recognised.
 */
#pragma once
#include "event/ZoBasicEvent.h"

// The app's common event. On the bus: type = the name, no detail. On the display tree:
// type "GAME_EVENT", detail = the name, bubbling only when asked. Never cancelable.
class GameEvent : public ZoBasicEvent {
  public:
    // One type for many notices: a listener for it receives every detail and must ignore those it
    // doesn't handle. Compare through the std::string that detail() gives, since == between two of
    // these constants compares pointers, not text.
    static constexpr const char* GAME_EVENT = "GAME_EVENT";

    // details of "GAME_EVENT" on the display tree
    static constexpr const char* GAME_ADD_TO_STAGE_EVENT = "GAME_ADD_TO_STAGE_EVENT";
    // m_eventArgs may carry the next screen's name as std::string or const char*. Without it,
    // SectionAllBase goes to the name it already holds.
    static constexpr const char* GAME_NEXT_SECTION_EVENT = "GAME_NEXT_SECTION_EVENT";
    // Carries no name: SectionAllBase uses its stored previous name and ignores any arguments.
    static constexpr const char* GAME_PREVIOUS_SECTION_EVENT = "GAME_PREVIOUS_SECTION_EVENT";
    // SectionAllBase has no branch for this name or the ones after it up to the number font, so
    // sending one doesn't switch screens.
    static constexpr const char* GAME_SIGNIN_EVENT = "GAME_SIGNIN_EVENT";
    static constexpr const char* GAME_TIME_FINISH = "GAME_TIME_FINISH";
    static constexpr const char* GAME_EXP_TWEEN_FINISH_EVENT = "GAME_EXP_TWEEN_FINISH_EVENT";
    static constexpr const char* GAME_LEVEL_UP_EVENT = "GAME_LEVEL_UP_EVENT";
    static constexpr const char* GAME_DOUBLE_FINISH_EVENT = "GAME_DOUBLE_FINISH_EVENT";
    // The spelling is the same in the constant and its text. Code that writes the text by hand has
    // to repeat it exactly.
    static constexpr const char* GAME_DIAMIOND_CHANGE_COIN_FINISH_EVENT =
        "GAME_DIAMIOND_CHANGE_COIN_FINISH_EVENT";
    static constexpr const char* GAME_FONT_01_LOAD_COMPLETE_EVENT =
        "GAME_FONT_01_LOAD_COMPLETE_EVENT";
    static constexpr const char* GAME_NUMBER_FONT_LOAD_COMPLETE_EVENT =
        "GAME_NUMBER_FONT_LOAD_COMPLETE_EVENT";
    // Makes SectionAllBase leave the current screen without selecting another. On the bus the
    // matching request is "ExitGame", which QXZSectionStatusController turns into this detail.
    static constexpr const char* GAME_EXIT_EVENT = "GAME_EXIT_EVENT";
    // Shakes the current screen only; with no screen attached SectionAllBase does nothing.
    static constexpr const char* GAME_SHAKE_STAGE_EVENT = "GAME_SHAKE_STAGE_EVENT";
    // Relayed by the status controller and the control bar, but SectionAllBase doesn't act on it.
    // Its fnPause has to be called directly; the same holds for resume and fnResume.
    static constexpr const char* GAME_PAUSE_EVENT = "GAME_PAUSE_EVENT";
    static constexpr const char* GAME_RESUME_EVENT = "GAME_RESUME_EVENT";
    static constexpr const char* GAME_SKIP_EVENT = "GAME_SKIP_EVENT";
    static constexpr const char* GAME_REPLAY_EVENT = "GAME_REPLAY_EVENT";
    static constexpr const char* GAME_RETRY_EVENT = "GAME_RETRY_EVENT";

    // bus names triggered with a GameEvent
    static constexpr const char* GAME_COIN_CHANGE_EVENT = "GAME_COIN_CHANGE_EVENT";
    static constexpr const char* GAME_DIAMOND_CHANGE_EVENT = "GAME_DIAMOND_CHANGE_EVENT";
    static constexpr const char* GAME_EXP_CHANGE_EVENT = "GAME_EXP_CHANGE_EVENT";
    static constexpr const char* GAME_NICKNAME_CHANGE_EVENT = "GAME_NICKNAME_CHANGE_EVENT";
    static constexpr const char* GAME_COIN_BACK_CHANGE = "GAME_COIN_BACK_CHANGE";
    // Differs from "SkillRaise" below: the two are separate bus names, and a listener on one
    // doesn't hear the other.
    static constexpr const char* GAME_SKILL_RAISE = "GAME_SKILL_RAISE";
    static constexpr const char* GAME_PLAYER_RECORD_CHANGE = "GAME_PLAYER_RECORD_CHANGE";
    static constexpr const char* GAME_LOADING_DISPLAY_EVENT = "GAME_LOADING_DISPLAY_EVENT";
    static constexpr const char* GAME_LOADING_HIDE_EVENT = "GAME_LOADING_HIDE_EVENT";
    static constexpr const char* GAME_RECONNECT_EVENT = "GAME_RECONNECT_EVENT";
    static constexpr const char* GAME_ERROR_MESSAGE_EVENT = "GAME_ERROR_MESSAGE_EVENT";
    static constexpr const char* GAME_IAP_EVENT = "GAME_IAP_EVENT";
    static constexpr const char* GAME_GAIN_COIN_EVENT = "GAME_GAIN_COIN_EVENT";
    static constexpr const char* GAME_OPENING_LOAD_COMPLETE = "GAME_OPENING_LOAD_COMPLETE";
    static constexpr const char* GAME_SECTION_REFRESH = "GAME_SECTION_REFRESH";

    // other bus names
    static constexpr const char* GAME_MESSAGE_EVENT = "GAME_MESSAGE_EVENT";
    // From here the text has the same mixed case as the constant. Names are matched exactly, so
    // "netEventComplete" would be another event.
    static constexpr const char* NetEventComplete = "NetEventComplete";
    static constexpr const char* NetEventFail = "NetEventFail";
    static constexpr const char* NetEventIOError = "NetEventIOError";
    static constexpr const char* NetEventTimeout = "NetEventTimeout";
    static constexpr const char* RefillInit = "RefillInit";
    static constexpr const char* Refill = "Refill";
    static constexpr const char* RefillPause = "RefillPause";
    static constexpr const char* RefillResume = "RefillResume";
    // "Destory" is the spelling used in each of the three names of this kind, and it is part of
    // the text that must match.
    static constexpr const char* RefillDestory = "RefillDestory";
    static constexpr const char* CoinBackWithdraw = "CoinBackWithdraw";
    static constexpr const char* PrizeInit = "PrizeInit";
    static constexpr const char* PrizeShow = "PrizeShow";
    static constexpr const char* PrizeHide = "PrizeHide";
    static constexpr const char* PrizeGain = "PrizeGain";
    static constexpr const char* PrizeDestory = "PrizeDestory";
    static constexpr const char* SkillInit = "SkillInit";
    static constexpr const char* SkillDestory = "SkillDestory";
    static constexpr const char* SkillRaise = "SkillRaise";
    static constexpr const char* EVENT_FACEBOOK_LOGIN_FAIL = "EVENT_FACEBOOK_LOGIN_FAIL";
    static constexpr const char* EVENT_FACEBOOK_LOGIN_CANCEL = "EVENT_FACEBOOK_LOGIN_CANCEL";
    static constexpr const char* EVENT_FACEBOOK_RECV_FRIENDS = "EVENT_FACEBOOK_RECV_FRIENDS";
    static constexpr const char* EVENT_FACEBOOK_COMPLETE = "EVENT_FACEBOOK_COMPLETE";
    static constexpr const char* EVENT_FACEBOOK_WAIT_REQ_INFO = "EVENT_FACEBOOK_WAIT_REQ_INFO";
    static constexpr const char* EVENT_FACEBOOK_RECV_INFO = "EVENT_FACEBOOK_RECV_INFO";
    static constexpr const char* EVENT_FACEBOOK_WAIT_REQ_FRIENDS =
        "EVENT_FACEBOOK_WAIT_REQ_FRIENDS";

    // declared, never sent
    static constexpr const char* GAME_ANSWER_CORRECT_EVENT = "GAME_ANSWER_CORRECT_EVENT";
    static constexpr const char* GAME_ANSWER_ERROR_EVENT = "GAME_ANSWER_ERROR_EVENT";
    static constexpr const char* GAME_DIALOG_FINISHED_EVENT = "GAME_DIALOG_FINISHED_EVENT";
    static constexpr const char* GAME_START_EVENT = "GAME_START_EVENT";
    static constexpr const char* GAME_WIN_EVENT = "GAME_WIN_EVENT";
    static constexpr const char* GAME_LOSE_EVENT = "GAME_LOSE_EVENT";
    static constexpr const char* GAME_DROP_SUCCESS_EVENT = "GAME_DROP_SUCCESS_EVENT";
    static constexpr const char* GAME_MOUSE_POSITION_EVENT = "GAME_MOUSE_POSITION_EVENT";
    // Ends in CEVENT in both constant and text, unlike its neighbours; a search for the usual
    // ending misses it.
    static constexpr const char* GAME_RECONNECT_CANCEL_CEVENT = "GAME_RECONNECT_CANCEL_CEVENT";
    static constexpr const char* GAME_EMBED_ART_LOAD_EVENT = "GAME_EMBED_ART_LOAD_EVENT";
    static constexpr const char* GAME_EMBED_ART_RUN_EVENT = "GAME_EMBED_ART_RUN_EVENT";

    // Given a type alone, this makes the bus form, with an empty detail. GameEvent(GAME_EVENT,
    // GAME_EXIT_EVENT) makes a tree event that stays on its dispatcher; a third argument of true
    // lets it bubble, as the add-to-stage notice does. Both strings are taken by value and moved
    // on, so the event owns its text.
    explicit GameEvent(std::string type, std::string detail = "", bool bubbles = false)
        : ZoBasicEvent(std::move(type), std::move(detail), bubbles, false) {}
};
