// The effect clips and music tracks the game plays: each file is there, SDL_mixer decodes
// it, it sounds, and it keeps its length; the effects share one loudness and the tracks
// loop without a click.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "conf/musicConfig.h"

namespace sdltest {
namespace {

// Every effect the game's sound player has an operation for, played or not.
const char* const kEffects[] = {
    "000",      "003",    "020",  "055",   "206",   "261", "coin", "page", "result", "win", "lose",
    "system46", "number", "skip", "wrong", "cheer", "001", "213",  "281",  "357",    "381", "410"};
const char* const kTracks[] = {musicConfig::GAME_MUSIC_MENU, musicConfig::GAME_MUSIC_01,
                               musicConfig::GAME_MUSIC_02, musicConfig::GAME_MUSIC_03,
                               musicConfig::GAME_MUSIC_DOUBLE};

// A file decoded by SDL_mixer into the device's format, as mono samples in [-1, 1].
struct Decoded {
    std::vector<float> mono;
    int rate = 0;
    double seconds() const { return rate ? static_cast<double>(mono.size()) / rate : 0; }
    double rms(std::size_t from, std::size_t to) const {
        to = std::min(to, mono.size());
        double sum = 0;
        for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(mono[i]) * mono[i];
        return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
    }
    double peakIn(std::size_t from, std::size_t to) const {
        double p = 0;
        for (std::size_t i = from; i < std::min(to, mono.size()); ++i)
            p = std::max(p, static_cast<double>(std::fabs(mono[i])));
        return p;
    }
    double peak() const { return peakIn(0, mono.size()); }
    // The RMS of the loudest 50 ms: the loudness the effects are levelled to.
    double loudness() const {
        const std::size_t window = static_cast<std::size_t>(rate / 20);
        double sum = 0, best = 0;
        for (std::size_t i = 0; i < mono.size(); ++i) {
            sum += static_cast<double>(mono[i]) * mono[i];
            if (i >= window) sum -= static_cast<double>(mono[i - window]) * mono[i - window];
            best = std::max(best, sum);
        }
        return std::sqrt(best / static_cast<double>(window));
    }
};

class SoundFiles : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Decoding needs an open mixer; the silent driver gives one on any machine.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    static std::filesystem::path file(const std::string& relative) {
        return std::filesystem::path(QUENBO_SOURCE_DIR) / relative;
    }
    static Decoded decode(const std::filesystem::path& path) {
        Decoded d;
        Mix_Chunk* chunk = Mix_LoadWAV(path.string().c_str());
        EXPECT_TRUE(chunk) << path << ": " << Mix_GetError();
        if (!chunk) return d;
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        EXPECT_EQ(format, AUDIO_S16SYS);
        d.rate = rate;
        const auto* s = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        const std::size_t n =
            chunk->alen / sizeof(std::int16_t) / static_cast<std::size_t>(channels);
        d.mono.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            double sum = 0;
            for (int c = 0; c < channels; ++c) sum += s[i * channels + c];
            d.mono[i] = static_cast<float>(sum / channels / 32768.0);
        }
        Mix_FreeChunk(chunk);
        return d;
    }
};

TEST_F(SoundFiles, EveryEffectDecodesSoundsIsShortAndHasTheCommonLoudness) {
    std::vector<double> loudness;
    for (const char* id : kEffects) {
        SCOPED_TRACE(id);
        const auto path = file(std::string("resource/sound/") + id + ".ogg");
        ASSERT_TRUE(std::filesystem::is_regular_file(path)) << path;
        const Decoded d = decode(path);
        ASSERT_FALSE(d.mono.empty());
        EXPECT_LT(d.seconds(), 2.0);
        EXPECT_GT(d.seconds(), 0.02);
        EXPECT_GT(d.peak(), 0.2) << "not silent";
        EXPECT_LT(d.peak(), 1.0) << "not clipped";
        loudness.push_back(d.loudness());
    }
    const auto [low, high] = std::minmax_element(loudness.begin(), loudness.end());
    EXPECT_LT(20 * std::log10(*high / *low), 3.0) << "levelled to within 3 dB of each other";
}

TEST_F(SoundFiles, EveryTrackDecodesSoundsThroughoutAndLoopsWithoutAClick) {
    for (const char* track : kTracks) {
        SCOPED_TRACE(track);
        const auto path = file(track);
        ASSERT_TRUE(std::filesystem::is_regular_file(path)) << path;
        Mix_Music* music = Mix_LoadMUS(path.string().c_str());
        ASSERT_TRUE(music) << Mix_GetError();
        const double told = Mix_MusicDuration(music);
        Mix_FreeMusic(music);
        const Decoded d = decode(path);
        ASSERT_FALSE(d.mono.empty());
        EXPECT_NEAR(told, d.seconds(), 0.2);
        EXPECT_GE(d.seconds(), 30.0);
        EXPECT_LE(d.seconds(), 90.0);
        // Sound in every tenth of the loop, not only somewhere.
        const std::size_t tenth = d.mono.size() / 10;
        for (int k = 0; k < 10; ++k)
            EXPECT_GT(d.rms(k * tenth, (k + 1) * tenth), 0.02) << "tenth " << k;
        EXPECT_LT(d.peak(), 1.0);
        // A restart jumps from the last sample to silence and from silence to the first:
        // both ends stay close to zero for a millisecond.
        const std::size_t ms = static_cast<std::size_t>(d.rate / 1000);
        EXPECT_LT(d.peakIn(0, ms), 0.02);
        EXPECT_LT(d.peakIn(d.mono.size() - ms, d.mono.size()), 0.02);
    }
}

}  // namespace
}  // namespace sdltest
