#pragma once
#include <functional>
#include <memory>
#include <string>

namespace plat {

// Something that can be played: a built-in effect or a loaded music track.
class Sound {
  public:
    virtual ~Sound() = default;
    // The effect id or the path the track was loaded from.
    virtual const std::string& name() const = 0;
};

// One playing instance of a sound. Its position stays readable after stop(), so a player
// can keep it and start again from there.
class SoundChannel {
  public:
    virtual ~SoundChannel() = default;
    virtual double position() const = 0;  // milliseconds from the start of the sound
    virtual double volume() const = 0;
    virtual void setVolume(double volume) = 0;  // 0 silent .. 1 full
    // No end notice is reported after this.
    virtual void stop() = 0;
    virtual bool playing() const = 0;
};

// A music load in flight.
class SoundLoad {
  public:
    virtual ~SoundLoad() = default;
    virtual void abandon() = 0;  // no notice is reported after this
};

struct SoundLoadHandlers {
    std::function<void(std::shared_ptr<Sound>)> onComplete;
    std::function<void(const std::string& reason)> onIOError;
};

// The sound services: built-in effects by id, music files loaded by path, channels.
// Notices (load completion or failure, end of a channel) are reported on a later frame,
// never inside the call that started the work; the handlers are held until then.
class SoundSystem {
  public:
    virtual ~SoundSystem() = default;

    // A built-in effect; null when the app has no effect of that id.
    virtual std::shared_ptr<Sound> effect(const std::string& id) = 0;

    // Starts loading a music file of the app package; exactly one notice follows unless
    // the load is abandoned.
    virtual std::shared_ptr<SoundLoad> loadMusic(const std::string& path,
                                                 SoundLoadHandlers handlers) = 0;

    // Plays the sound once from startMs at the volume; onEnd is reported when it plays to
    // its end (not after stop()).
    virtual std::shared_ptr<SoundChannel> play(const std::shared_ptr<Sound>& sound, double startMs,
                                               double volume, std::function<void()> onEnd) = 0;

    // Called once per frame by the frame loop (step 3): report finished loads and ends.
    virtual void poll() = 0;
};

}  // namespace plat
