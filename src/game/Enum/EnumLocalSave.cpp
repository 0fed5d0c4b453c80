/*
 * Gives the one kind of value that a key of the local store may hold.
 */
#include "Enum/EnumLocalSave.h"

#include <map>

std::optional<plat::StoreValue::Kind> EnumLocalSave::typeOf(const std::string& key) {
    using K = plat::StoreValue::Kind;
    static const std::map<std::string, K> types = {
        {UUID, K::Text},
        {FIRST_SIGN_IN, K::Text},
        {MUSIC_MUTE, K::Flag},
        {SOUND_MUTE, K::Flag},
        {APP_RATE, K::Flag},
        {DOUBLE_RECORD, K::Text},
        {REFILL_PAUSE_TIME, K::Integer},
    };
    auto it = types.find(key);
    // NICKNAME, NO_AD and MUSIC_VOLUME are not in the table, so they end here just like an unknown
    // key.
    if (it == types.end()) return std::nullopt;
    return it->second;
}
