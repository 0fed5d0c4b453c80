#pragma once
#include "event/ZoBasicEvent.h"

// Events of the voice player, dispatched on the player itself.
class QXZVoiceEvent : public ZoBasicEvent {
  public:
    static constexpr const char* VOICE_EVENT = "VOICE_EVENT";
    static constexpr const char* VOICE_CONFIT_COMPLETE = "VOICE_CONFIT_COMPLETE";  // never sent
    // every listed clip loaded or skipped
    static constexpr const char* VOICE_DOWNLOAD_COMPLETE = "VOICE_DOWNLOAD_COMPLETE";
    static constexpr const char* VOICE_PLAY_FINISHED = "VOICE_PLAY_FINISHED";
    // the asked-for name is not loaded; the arguments hold the name
    static constexpr const char* VOICE_NULL = "VOICE_NULL";

    explicit QXZVoiceEvent(std::string type, std::string detail = "", bool bubbles = false)
        : ZoBasicEvent(std::move(type), std::move(detail), bubbles) {}
};
