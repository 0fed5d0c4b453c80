/*
 * Builds a random track's path: a drawn 2 gives resource/music/02.mp3.
 */
#include "conf/musicConfig.h"

#include "lib/RandomMachine.h"

std::string musicConfig::BATTLE_MUSIC() {
    const int32_t n = RandomMachine::fnGetRanOneValue({1, 2, 3});
    return "resource/music/0" + std::to_string(n) + ".mp3";
}
