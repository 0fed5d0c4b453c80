// From a tap to the speaker: the whole game with its sound on, played through SDL's disk
// audio driver, which writes what a sound card would hear into a file. Runs on any machine,
// with or without a sound card.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "platform/backend/sdl/SdlSound.h"
#include "platform/display/DisplayTree.h"

namespace sdltest {
namespace {

class SoundOutput : public GameFixture {
  protected:
    void configure(plat::SdlBackendOptions& o) override {
        GameFixture::configure(o);
        out = std::filesystem::temp_directory_path() /
              ("quenbo-speaker-" + std::to_string(::getpid()) + ".raw");
        std::filesystem::remove(out);
        // The fixture's own driver comes back at the end, for tests run after this one.
        if (const char* was = std::getenv("SDL_AUDIODRIVER")) driverBefore = was;
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
        o.sound = true;
    }
    void TearDown() override {
        GameFixture::TearDown();
        if (driverBefore.empty()) {
            unsetenv("SDL_AUDIODRIVER");
        } else {
            setenv("SDL_AUDIODRIVER", driverBefore.c_str(), 1);
        }
        unsetenv("SDL_DISKAUDIOFILE");
        std::error_code ec;
        std::filesystem::remove(out, ec);
    }
    std::string driverBefore;

    // Bytes written so far, whole sample frames only.
    std::uintmax_t written() const {
        std::error_code ec;
        const auto n = std::filesystem::file_size(out, ec);
        return ec ? 0 : n - n % kFrameBytes;
    }
    // The loudest sample the speaker was given in [from, to).
    int loudestIn(std::uintmax_t from, std::uintmax_t to) const {
        std::ifstream in(out, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from));
        std::vector<std::int16_t> s(static_cast<std::size_t>((to - from) / 2));
        in.read(reinterpret_cast<char*>(s.data()), static_cast<std::streamsize>(s.size() * 2));
        int loudest = 0;
        for (std::int16_t v : s) loudest = std::max(loudest, std::abs(int(v)));
        return loudest;
    }
    // Runs the game while the driver writes `ms` of sound after `from`; gives the end.
    // Bounded: a driver that stopped writing fails the test instead of hanging it.
    std::uintmax_t play(std::uintmax_t from, int ms) {
        const std::uintmax_t want =
            from + static_cast<std::uintmax_t>(ms) * kRate / 1000 * kFrameBytes;
        const std::uint64_t giveUp = SDL_GetTicks64() + 10000 + static_cast<std::uint64_t>(ms) * 4;
        while (written() < want && SDL_GetTicks64() < giveUp) {
            runFrames(1);
            SDL_Delay(5);
        }
        EXPECT_GE(written(), want) << "the disk driver stopped writing";
        return want;
    }
    // The output from now on, past what the mixer had already queued.
    std::uintmax_t fromNow() { return play(written(), 100); }
    // Whether any sample of the next `ms` of output sounds.
    bool heard(int ms) {
        const auto from = fromNow();
        return loudestIn(from, play(from, ms)) > kAudible;
    }
    bool tap(const std::string& path) {
        if (!pressPath(path)) return false;
        runFrames(2);
        return true;
    }

    static constexpr int kRate = 44100;
    static constexpr int kFrameBytes = 4;  // 16-bit stereo, as the game opens the mixer
    static constexpr int kAudible = 300;   // about -40 dB
    std::filesystem::path out;
};

TEST_F(SoundOutput, TheMenuTrackAndAButtonClickReachTheSpeakerAndTheMuteSwitchesSilenceThem) {
    const std::string uuid = "0123456789ABCDEF";
    server->addPlayer(uuid, "Tester");
    rememberAccount(uuid);
    launch();
    auto* sound = dynamic_cast<plat::SdlSound*>(backend->platform().sound.get());
    ASSERT_TRUE(sound && sound->audible()) << "the disk driver opens on any machine";
    ASSERT_STREQ(SDL_GetCurrentAudioDriver(), "disk");
    ASSERT_TRUE(startedUp());
    runMs(500);
    ASSERT_TRUE(Mix_PlayingMusic()) << "the menu track plays after start-up";
    EXPECT_TRUE(heard(300)) << "the menu track is heard";

    pressStart();
    runMs(1500);
    // The start tap's arpeggio rings out first: a mute silences the latest effect only.
    play(written(), 1200);
    ASSERT_TRUE(tap("settings/gear"));
    ASSERT_TRUE(plat::findByPath(game->sectionAll(), "settings/sheet/sound/sound_on"));

    // Effects muted first (its own click is silent), then the music: the speaker falls silent,
    // and a button press stays silent too.
    ASSERT_TRUE(tap("settings/sheet/sound/sound_on"));
    EXPECT_TRUE(heard(200)) << "the music plays on while only the effects are muted";
    ASSERT_TRUE(tap("settings/sheet/sound/music_on"));
    EXPECT_FALSE(heard(300)) << "both muted";
    ASSERT_TRUE(tap("settings/sheet/help/btn_help"));
    EXPECT_FALSE(heard(300)) << "a click while the effects are muted";
    ASSERT_TRUE(tap("settings/sheet/help/btn_help"));

    // Effects back on: that switch's click is heard, alone, the music being still muted; then
    // silence again once it has ended.
    const auto beforeClick = written();
    ASSERT_TRUE(tap("settings/sheet/sound/sound_off"));
    const auto afterClick = play(beforeClick, 400);
    EXPECT_GT(loudestIn(beforeClick, afterClick), kAudible) << "the click of the switch";
    EXPECT_FALSE(heard(300)) << "the click has ended and the music is still muted";

    // Music back on: heard again, long after the click.
    ASSERT_TRUE(tap("settings/sheet/sound/music_off"));
    play(written(), 300);
    EXPECT_TRUE(heard(300)) << "the menu track again";
}

}  // namespace
}  // namespace sdltest
