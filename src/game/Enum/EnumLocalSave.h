#pragma once
#include <optional>
#include <string>

#include "platform/storage/KeyValueStore.h"

// Keys of the local store "LocalSave".
struct EnumLocalSave {
    static constexpr const char* UUID = "UUID";                    // text: the account id
    static constexpr const char* FIRST_SIGN_IN = "FIRST_SIGN_IN";  // text "FIRST_SIGN_IN"
    static constexpr const char* MUSIC_MUTE = "MUSIC_MUTE";        // flag
    static constexpr const char* SOUND_MUTE = "SOUND_MUTE";        // flag
    static constexpr const char* APP_RATE = "APP_RATE";            // flag, always true
    static constexpr const char* DOUBLE_RECORD = "DOUBLE_RECORD";  // text "i:j:..."
    static constexpr const char* NICKNAME = "NICKNAME";            // named only
    static constexpr const char* NO_AD = "NO_AD";                  // named only

    // Keys of the store without a name here.
    static constexpr const char* REFILL_PAUSE_TIME = "refill_pause_time";  // integer
    static constexpr const char* MUSIC_VOLUME = "MusicVolume";             // any

    // The one type a key holds; absent for keys of any type.
    static std::optional<plat::StoreValue::Kind> typeOf(const std::string& key);
};
