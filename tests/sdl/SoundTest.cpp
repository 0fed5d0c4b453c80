// SDL_mixer sound with the files the app package has, and silence for the ones it lacks.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backend/sdl/SdlSound.h"
#include "platform/core/Trace.h"

namespace sdltest {
namespace {

// Checks SdlSound both without a device, through this fixture, and on a real mixer, through the
// free-standing tests further down. In both cases loads and ends are reported from poll() and not
// from the call that caused them, so the tests act, check that nothing has been reported yet,
// poll, and check again. Trace lines go through one global sink, which whoever installs it must
// also clear. Temporary folders carry the process id, so test processes running side by side do
// not share them.
class SoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root =
            std::filesystem::temp_directory_path() / ("quenbo-sound-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "resource/music");
        std::ofstream(root / "resource/music/menu.mp3") << "not decoded without a device";
        plat::setTraceSink([this](const std::string& line) { traces.push_back(line); });
        plat::SdlSound::Options o;
        o.roots = {root};
        o.openDevice = false;  // silent: the same paths without a sound card
        sound = std::make_unique<plat::SdlSound>(o);
    }
    void TearDown() override {
        // The sound goes first, so anything it traces while closing still finds a sink. The sink
        // captures this fixture and must be cleared before the fixture is destroyed.
        sound.reset();
        plat::setTraceSink(nullptr);
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
    std::vector<std::string> traces;
    std::unique_ptr<plat::SdlSound> sound;
};

TEST_F(SoundTest, AMissingEffectIsOneTraceLineAndPlaysSilentlyToItsEnd) {
    auto a = sound->effect("000");
    // The miss is remembered: a second request gives the same object and adds no second trace
    // line.
    auto b = sound->effect("000");
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(traces.size(), 1u);
    EXPECT_NE(traces[0].find("000"), std::string::npos);

    int ends = 0;
    auto channel = sound->play(a, 0, 1, [&] { ++ends; });
    ASSERT_TRUE(channel);
    EXPECT_EQ(ends, 0) << "never inside play()";
    sound->poll();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(channel->playing());
    // A further poll must not report the same end twice.
    sound->poll();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(traces.size(), 1u);
}

TEST_F(SoundTest, AStoppedChannelKeepsItsPositionAndReportsNoEnd) {
    int loaded = 0, ends = 0;
    std::shared_ptr<plat::Sound> track;
    sound->loadMusic("resource/music/menu.mp3",
                     {[&](std::shared_ptr<plat::Sound> s) {
                          ++loaded;
                          track = std::move(s);
                      },
                      [&](const std::string&) { ADD_FAILURE() << "the file is there"; }});
    EXPECT_EQ(loaded, 0) << "reported from a later poll";
    sound->poll();
    ASSERT_EQ(loaded, 1);
    EXPECT_EQ(track->name(), "resource/music/menu.mp3");
    // Starts 1500 ms into the track, which is why the position below is checked against 1500 and
    // not 0.
    auto channel = sound->play(track, 1500, 0.5, [&] { ++ends; });
    sound->poll();
    EXPECT_TRUE(channel->playing()) << "silent music plays on without end";
    EXPECT_GE(channel->position(), 1500);
    EXPECT_DOUBLE_EQ(channel->volume(), 0.5);
    channel->stop();
    // Read after stop() and compared again after a poll, which shows that the position is frozen
    // and not merely slow to move.
    const double at = channel->position();
    sound->poll();
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(channel->playing());
    EXPECT_DOUBLE_EQ(channel->position(), at);
    EXPECT_EQ(sound->activeChannels(), 0u);
}

TEST_F(SoundTest, MusicLoadsReportMissingAndEscapingPathsAsIOErrorsOnceEach) {
    std::vector<std::string> errors;
    auto failing = [&](const std::string& path) {
        return sound->loadMusic(path, {[&](std::shared_ptr<plat::Sound>) { ADD_FAILURE() << path; },
                                       [&](const std::string& why) { errors.push_back(why); }});
    };
    failing("resource/music/01.mp3");
    // Climbs out of the root and back into it, to the menu.mp3 that SetUp() wrote. The file
    // exists, so the error can only come from the path leaving the root.
    failing("../" + root.filename().string() + "/resource/music/menu.mp3");
    auto abandoned = failing("resource/music/02.mp3");
    abandoned->abandon();
    EXPECT_TRUE(errors.empty());
    // Three loads were asked for, but the abandoned one reports nothing, which leaves two errors.
    // The second poll would expose an error delivered twice.
    sound->poll();
    sound->poll();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("resource/music/01.mp3"), std::string::npos);
}

TEST_F(SoundTest, ANewMusicTakesTheMixersOneStreamFromTheOldWithoutAnEnd) {
    std::shared_ptr<plat::Sound> track;
    sound->loadMusic("resource/music/menu.mp3",
                     {[&](std::shared_ptr<plat::Sound> s) { track = s; }, nullptr});
    sound->poll();
    ASSERT_TRUE(track);
    int ends = 0;
    auto first = sound->play(track, 0, 1, [&] { ++ends; });
    // Playing the same track again still makes a new channel. The first one loses the stream,
    // which counts as being stopped and not as reaching the end, so neither callback runs.
    auto second = sound->play(track, 0, 1, [&] { ++ends; });
    sound->poll();
    EXPECT_FALSE(first->playing());
    EXPECT_TRUE(second->playing());
    EXPECT_EQ(ends, 0);
}

// A mono 16-bit WAV of `ms` milliseconds of silence.
void writeWav(const std::filesystem::path& file, int ms) {
    // For 2000 ms this gives 22050 * 2000 / 1000 = 44100 samples and 88200 bytes. The product is
    // taken in 32 bits, so ms must be non-negative and stay below about 194 seconds.
    const std::uint32_t rate = 22050, samples = rate * ms / 1000, bytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    // Writes the number as it lies in memory, which matches the little-endian WAV layout on a
    // little-endian host.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size leaves out its own first 8 bytes: of the 44 header bytes 36 are counted, so
    // 88200 bytes of samples give 88236.
    u32(36 + bytes);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(bytes);
    out << std::string(bytes, '\0');
}

// A folder of sound files and a trace sink of its own, both gone when it goes, however the
// check ends.
struct MixerRun {
    explicit MixerRun(std::filesystem::path folder) : root(std::move(folder)) {
        std::filesystem::create_directories(root / "resource/sound");
        // The sink holds this object's address, so a MixerRun must stay where it was built until
        // its destructor clears the sink.
        plat::setTraceSink([this](const std::string& line) { traces.push_back(line); });
    }
    ~MixerRun() {
        plat::setTraceSink(nullptr);
        // With an error code the removal reports failure without throwing, which a destructor must
        // not do.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    std::filesystem::path root;
    std::vector<std::string> traces;
};

std::filesystem::path mixerFolder() {
    return std::filesystem::temp_directory_path() / ("quenbo-mixer-" + std::to_string(::getpid()));
}

// Plays an effect file on the mixer; false, with nothing left behind, when no audio device
// opens.
bool playsOnTheMixer() {
    // Declared before the sound, so it is destroyed after it on every return: the mixer closes
    // first, then the sink and the folder go.
    MixerRun run(mixerFolder());
    writeWav(run.root / "resource/sound/020.wav", 2000);
    plat::SdlSound::Options o;
    o.roots = {run.root};
    plat::SdlSound sound(o);
    if (!sound.audible()) return false;
    auto effect = sound.effect("020");
    // Either nothing was traced or the last line is about something else, so the effect file was
    // found.
    EXPECT_TRUE(run.traces.empty() || run.traces.back().find("020") == std::string::npos);
    int ends = 0;
    auto channel = sound.play(effect, 500, 0.8, [&] { ++ends; });
    sound.poll();
    EXPECT_TRUE(channel->playing());
    EXPECT_GE(channel->position(), 500);
    channel->stop();
    sound.poll();
    EXPECT_FALSE(channel->playing());
    EXPECT_EQ(ends, 0);
    // Started past its end, it ends at the next look.
    auto past = sound.play(effect, 60000, 1, [&] { ++ends; });
    EXPECT_EQ(ends, 0);
    sound.poll();
    EXPECT_EQ(ends, 1);
    return true;
}

// The one check that may skip: it needs an audio device, and SDL's silent one may be absent.
TEST(SoundDeviceTest, AnEffectFileThereIsPlayedOnTheMixerAndStopsWithoutAnEnd) {
    // The final 0 keeps a driver already chosen in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!playsOnTheMixer())
        GTEST_SKIP() << "needs an audio device: none opens, not even SDL's silent one";
}

TEST(SoundTestWithoutDevice, NoAudioDeviceLeavesNeitherTheTraceSinkNorTheFolder) {
    const char* was = std::getenv("SDL_AUDIODRIVER");
    // Copied because the setenv() below may invalidate the string getenv() returned. Afterwards
    // the pointer only tells whether the variable was set at all.
    const std::string before = was ? was : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const bool played = playsOnTheMixer();
    if (was) {
        setenv("SDL_AUDIODRIVER", before.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
    EXPECT_FALSE(played);
    // The name depends only on the process id, so this is the same folder playsOnTheMixer() used.
    EXPECT_FALSE(std::filesystem::exists(mixerFolder()));
    ::testing::internal::CaptureStderr();
    plat::trace("after the device check");
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("after the device check"),
              std::string::npos)
        << "trace lines still go to the check's sink";
}

TEST(SoundDeviceTest, ADecodedEffectNothingHoldsIsLetGoAfterAWhileAndReadAgainWhenPlayed) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const auto root =
        std::filesystem::temp_directory_path() / ("quenbo-effects-" + std::to_string(::getpid()));
    // Gone however the test ends, the skip included.
    struct Folder {
        std::filesystem::path path;
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    } folder{root};
    std::filesystem::create_directories(root / "resource/sound");
    writeWav(root / "resource/sound/030.wav", 2000);
    writeWav(root / "resource/sound/031.wav", 2000);
    {
        std::uint64_t ms = 1000;
        plat::SdlSound::Options o;
        o.roots = {root};
        // The test moves this clock by hand, so ageing needs no real waiting. The variable is
        // declared before the sound because the lambda refers to it.
        o.clock = [&] { return ms; };
        plat::SdlSound sound(o);
        if (!sound.audible()) GTEST_SKIP() << "no audio driver, not even the silent one";
        auto held = sound.effect("030");
        // The returned pointer is gone at the end of this statement, so only the sound itself can
        // keep 031 alive, and expired() shows when it lets go.
        std::weak_ptr<plat::Sound> dropped = sound.effect("031");
        sound.effect("404");  // no file: nothing decoded
        EXPECT_EQ(sound.decodedEffects(), 2u);
        // Exactly at the limit both effects are still kept. Only the further step below takes 031
        // past it, while 030 survives because held still points to it.
        ms += plat::SdlSound::kKeepEffectMs;
        sound.poll();
        EXPECT_EQ(sound.decodedEffects(), 2u) << "kept while recently used";
        ms += 1001;
        sound.poll();
        EXPECT_EQ(sound.decodedEffects(), 1u) << "the one the game still holds stays";
        EXPECT_TRUE(dropped.expired());
        auto again = sound.effect("031");
        ASSERT_TRUE(again);
        EXPECT_EQ(sound.decodedEffects(), 2u) << "read again for the next play";
        auto channel = sound.play(again, 0, 1, nullptr);
        // From here the test no longer holds 031. Only its running channel keeps it decoded, even
        // after ten times the keeping time.
        again.reset();
        ms += 10 * plat::SdlSound::kKeepEffectMs;
        sound.poll();
        EXPECT_EQ(sound.decodedEffects(), 2u) << "a playing effect stays";
        // The same object as at the start, so 030 was never dropped and decoded anew.
        EXPECT_EQ(sound.effect("030"), held);
    }
}

}  // namespace
}  // namespace sdltest
