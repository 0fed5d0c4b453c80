#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/SoundSystem.h"

namespace plat {

// Sound through SDL_mixer. Effects are files "resource/sound/<id>.ogg" (or .wav, .mp3) and
// music is the path the game gives ("resource/music/menu.mp3"), both looked up under the
// resource roots in order. A missing file is one trace line and silence: an effect then
// plays silently and ends at once, a music load reports an I/O error. Without an audio
// device everything plays silently: music never ends, effects end at once.
//
// Ends are found by polling (frame step 3), never on the mixer's thread. A decoded effect
// that nothing holds or plays is let go once unused for a while; the next play reads it
// again.
class SdlSound : public SoundSystem {
  public:
    struct Options {
        std::vector<std::filesystem::path> roots;
        bool openDevice = true;                // false: silent, no device is touched
        std::function<std::uint64_t()> clock;  // milliseconds; SDL's by default
    };
    static constexpr std::uint64_t kKeepEffectMs = 30000;
    explicit SdlSound(Options options);
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    std::shared_ptr<Sound> effect(const std::string& id) override;
    std::shared_ptr<SoundLoad> loadMusic(const std::string& path,
                                         SoundLoadHandlers handlers) override;
    std::shared_ptr<SoundChannel> play(const std::shared_ptr<Sound>& sound, double startMs,
                                       double volume, std::function<void()> onEnd) override;
    void poll() override;

    bool audible() const;
    std::size_t activeChannels() const { return active_.size(); }
    // Effects kept decoded in memory.
    std::size_t decodedEffects() const;
    // The first existing file of a relative path under the roots; empty when none exists.
    std::filesystem::path resolve(const std::string& relative) const;

    struct Device;
    class Track;
    class Channel;

  private:
    struct PendingLoad {
        std::string path;
        SoundLoadHandlers handlers;
        bool abandoned = false;
    };
    class Load;

    Options options_;
    std::shared_ptr<Device> device_;
    std::uint64_t now() const;
    void releaseUnusedEffects();

    struct Effect {
        std::shared_ptr<Track> track;
        std::uint64_t lastUsed = 0;
    };
    std::map<std::string, Effect> effects_;
    std::uint64_t lastSweep_ = 0;
    std::vector<std::shared_ptr<PendingLoad>> loads_;
    std::vector<std::shared_ptr<Channel>> active_;
    std::weak_ptr<Channel> music_;  // the one music stream of the mixer
};

}  // namespace plat
