#pragma once
#include <string>

// Paths of the music tracks in the app package.
class musicConfig {
  public:
    musicConfig() = delete;

    static constexpr const char* GAME_MUSIC_MENU = "resource/music/menu.mp3";
    static constexpr const char* GAME_MUSIC_01 = "resource/music/01.mp3";
    static constexpr const char* GAME_MUSIC_02 = "resource/music/02.mp3";
    static constexpr const char* GAME_MUSIC_03 = "resource/music/03.mp3";
    static constexpr const char* GAME_MUSIC_DOUBLE = "resource/music/double.mp3";

    // One of the three duel tracks, picked anew on every read: 02 half the time, 01 and 03
    // a quarter each.
    static std::string BATTLE_MUSIC();
};
