#pragma once
#include "event/ZoBasicEvent.h"

// Events of the sound-effect player, dispatched on the player itself.
class QXZSoundEvent : public ZoBasicEvent {
  public:
    static constexpr const char* SOUND_EVENT = "SOUND_EVENT";
    // an unmuted play ended
    static constexpr const char* SOUND_PLAY_FINISHED_EVENT = "SOUND_PLAY_FINISHED_EVENT";
    // a request to play the sound in the arguments; the player never subscribes to it
    static constexpr const char* SOUND_PLAY_EVENT = "SOUND_PLAY_EVENT";

    explicit QXZSoundEvent(std::string type, std::string detail = "", bool bubbles = false)
        : ZoBasicEvent(std::move(type), std::move(detail), bubbles) {}
};
