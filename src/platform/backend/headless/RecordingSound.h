#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/SoundSystem.h"

namespace plat {

// The headless sound system: it plays nothing and records everything. Tests read what was
// played (sound, start position, volume), move the channels' positions, and complete
// loads and ends by hand.
class RecordingSound : public SoundSystem {
  public:
    class RecordedSound : public Sound {
      public:
        explicit RecordedSound(std::string name) : name_(std::move(name)) {}
        const std::string& name() const override { return name_; }

      private:
        std::string name_;
    };

    class Channel : public SoundChannel {
      public:
        Channel(std::shared_ptr<Sound> sound, double startMs, double volume,
                std::function<void()> onEnd)
            : sound_(std::move(sound)),
              start_(startMs),
              position_(startMs),
              volume_(volume),
              onEnd_(std::move(onEnd)) {}

        double position() const override { return position_; }
        double volume() const override { return volume_; }
        void setVolume(double volume) override { volume_ = volume; }
        void stop() override;
        bool playing() const override { return playing_; }

        const std::string& soundName() const { return sound_->name(); }
        const std::shared_ptr<Sound>& sound() const { return sound_; }
        double startPosition() const { return start_; }
        bool stopped() const { return stopped_; }
        bool ended() const { return ended_; }
        bool listensForEnd() const { return static_cast<bool>(onEnd_); }

      private:
        friend class RecordingSound;
        std::shared_ptr<Sound> sound_;
        double start_;
        double position_;
        double volume_;
        std::function<void()> onEnd_;
        bool playing_ = true;
        bool stopped_ = false;
        bool ended_ = false;
    };

    struct PendingLoad {
        std::string path;
        SoundLoadHandlers handlers;
        bool abandoned = false;
        bool done = false;
    };

    // SoundSystem
    std::shared_ptr<Sound> effect(const std::string& id) override;
    std::shared_ptr<SoundLoad> loadMusic(const std::string& path,
                                         SoundLoadHandlers handlers) override;
    std::shared_ptr<SoundChannel> play(const std::shared_ptr<Sound>& sound, double startMs,
                                       double volume, std::function<void()> onEnd) override;
    void poll() override;

    // Every play in order, the stopped and ended ones included.
    const std::vector<std::shared_ptr<Channel>>& plays() const { return plays_; }
    std::shared_ptr<Channel> lastPlay() const;
    std::vector<std::shared_ptr<Channel>> playing() const;
    void clearPlays() { plays_.clear(); }

    // Paths of the loads still waiting for their notice, in the order they were started.
    std::vector<std::string> pendingLoads() const;
    std::size_t loadsStarted() const { return loadsStarted_; }
    // Report the oldest pending load of that path; false when none waits.
    bool completeLoad(const std::string& path);
    bool failLoad(const std::string& path, const std::string& reason = "file not found");
    // When set, poll() completes every pending load (the headless app's default behaviour).
    void setCompleteLoadsOnPoll(bool on) { completeOnPoll_ = on; }

    // Moves every playing channel forward.
    void advance(double ms);
    // The channel plays to its end: it stops and its end notice is reported now.
    void end(const std::shared_ptr<Channel>& channel);

  private:
    class Load;
    std::shared_ptr<PendingLoad> oldestPending(const std::string& path) const;

    std::vector<std::shared_ptr<Channel>> plays_;
    std::vector<std::shared_ptr<PendingLoad>> loads_;
    std::size_t loadsStarted_ = 0;
    bool completeOnPoll_ = false;
};

}  // namespace plat
