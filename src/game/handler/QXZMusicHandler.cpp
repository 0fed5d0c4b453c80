/*
 * Plays one looping background track at a time. A selection stops the old track and starts a load;
 * onLoaded then keeps the track and calls play(), and onTrackEnd calls play() again when the
 * channel ends. Callbacks compare their own load or channel with m_load or m_channel, so notices
 * from replaced ones are dropped. Fades run as a tween on the current channel, so stopFade() comes
 * before a channel is stopped or replaced.
 */
#include "handler/QXZMusicHandler.h"

#include "Enum/EnumLocalSave.h"
#include "platform/audio/SoundSystem.h"
#include "platform/core/Platform.h"
#include "platform/core/Trace.h"
#include "platform/tween/TweenService.h"
#include "util/LocalSaver.h"

namespace {
std::shared_ptr<QXZMusicHandler>& instanceSlot() {
    static std::shared_ptr<QXZMusicHandler> instance;
    return instance;
}
}  // namespace

std::shared_ptr<QXZMusicHandler> QXZMusicHandler::fnGetInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot = plat::create<QXZMusicHandler>();
    return slot;
}

// Shuts the player down before dropping it, since load handlers and a fade-out hold strong
// references that could keep it alive past the slot.
void QXZMusicHandler::fnResetForTest() {
    if (auto& slot = instanceSlot()) slot->fnDestory();
    instanceSlot().reset();
}

void QXZMusicHandler::construct() {
    plat::Object::construct();
    auto& saver = LocalSaver::instance();
    auto stored = saver.getValue(EnumLocalSave::MUSIC_MUTE);
    // The first run stores "not muted" and reads it back; if the value is still missing, the
    // player starts unmuted.
    if (!stored) {
        saver.save(EnumLocalSave::MUSIC_MUTE, false);
        stored = saver.getValue(EnumLocalSave::MUSIC_MUTE);
    }
    m_bMute(stored && stored->flag());
}

// A running fade isn't cancelled: its next step reads the same flag and sets the volume again.
void QXZMusicHandler::m_bMute(bool mute) {
    m_mute = mute;
    if (m_channel) m_channel->setVolume(m_mute ? 0 : volume());
}

void QXZMusicHandler::fnSelectMusic(const std::string& path, double volume, double fadeInSeconds) {
    m_fadeInSeconds = fadeInSeconds;
    fnStopMusic();
    m_path = path;
    m_selectionVolume = volume;
    m_position = 0;
    m_track.reset();
    // Only the latest selection may play.
    if (m_load) m_load->abandon();
    m_load.reset();
    auto sound = plat::platform().sound;
    if (!sound) return;
    auto self = this->self<QXZMusicHandler>();
    // The handlers need to know which load they belong to, but that exists only once loadMusic
    // returns. The holder is filled then, weakly, so a load and its handlers don't keep each other
    // alive.
    auto holder = std::make_shared<std::weak_ptr<plat::SoundLoad>>();
    plat::SoundLoadHandlers handlers;
    handlers.onComplete = [self, holder](std::shared_ptr<plat::Sound> track) {
        self->onLoaded(holder->lock(), std::move(track));
    };
    handlers.onIOError = [self, holder](const std::string& reason) {
        self->onLoadFailed(holder->lock(), reason);
    };
    m_load = sound->loadMusic(path, std::move(handlers));
    *holder = m_load;
}

void QXZMusicHandler::onLoaded(const std::shared_ptr<plat::SoundLoad>& load,
                               std::shared_ptr<plat::Sound> track) {
    if (!load || load != m_load) return;
    m_load.reset();
    m_track = std::move(track);
    m_position = 0;
    play();
    // play() has just started at full volume; the fade sets 0 at once and climbs. With volume 0.8
    // and 2 seconds it runs from 0 to 0.8 over 2000 ms.
    if (m_fadeInSeconds != 0 && !m_mute && m_channel)
        fadeVolume(0, volume(), m_fadeInSeconds, false);
}

void QXZMusicHandler::onLoadFailed(const std::shared_ptr<plat::SoundLoad>& load,
                                   const std::string& reason) {
    if (!load || load != m_load) return;
    m_load.reset();
    plat::trace("QXZMusicHandler: cannot load " + m_path + ": " + reason);
}

void QXZMusicHandler::play() {
    stopFade();
    if (m_channel) m_channel->stop();
    m_channel.reset();
    if (!m_track) return;
    auto sound = plat::platform().sound;
    if (!sound) return;
    auto self = this->self<QXZMusicHandler>();
    // The end notice holds the player weakly: the player holds the channel.
    auto holder = std::make_shared<std::weak_ptr<plat::SoundChannel>>();
    m_channel = sound->play(m_track, m_position, m_mute ? 0 : volume(),
                            [weak = std::weak_ptr(self), holder] {
                                if (auto me = weak.lock()) me->onTrackEnd(*holder);
                            });
    *holder = m_channel;
    m_bIsPlaying = static_cast<bool>(m_channel);
}

void QXZMusicHandler::onTrackEnd(const std::weak_ptr<plat::SoundChannel>& channel) {
    if (channel.lock() != m_channel) return;
    // Every track loops without end.
    m_bIsPlaying = false;
    // Without this, a track once resumed at a kept position would loop from there instead of its
    // beginning.
    m_position = 0;
    play();
}

void QXZMusicHandler::fnPauseMusic() {
    if (!m_channel) return;
    stopFade();
    // The channel stays known until the next play, so a second pause keeps the same place.
    m_position = m_channel->position();
    m_channel->stop();
    m_bIsPlaying = false;
}

// Meant to follow fnPauseMusic: play() starts from m_position, which a pause alone moves away from
// zero.
void QXZMusicHandler::fnResume() {
    if (!m_track) return;
    play();
}

// Keeps m_track and m_position, so fnResume can still start the track again.
void QXZMusicHandler::fnStopMusic() {
    stopFade();
    if (m_channel) m_channel->stop();
    m_channel.reset();
    m_bIsPlaying = false;
}

void QXZMusicHandler::fnDestory() {
    fnStopMusic();
    if (m_load) m_load->abandon();
    m_load.reset();
    m_position = 0;
}

void QXZMusicHandler::fnFadeOut(double seconds) {
    if (!m_channel || !m_channel->playing() || m_mute) return;
    // Starts from the channel's present volume, so fading out halfway through a fade-in makes no
    // jump.
    fadeVolume(m_channel->volume(), 0, seconds, true);
}

namespace {
// The playing channel's volume as a tween property; muting wins over a fade in progress.
class ChannelVolume : public plat::Tweenable {
  public:
    ChannelVolume(std::shared_ptr<plat::SoundChannel> channel, const bool* mute, double start)
        : channel_(std::move(channel)), mute_(mute), value_(start) {}
    bool tweenGet(const std::string& name, double& out) const override {
        if (name != "volume") return false;
        out = value_;
        return true;
    }
    bool tweenSet(const std::string& name, double v) override {
        if (name != "volume") return false;
        // The value advances even while muted, so after unmuting the next step lands where the
        // fade has got to.
        value_ = v;
        channel_->setVolume(*mute_ ? 0 : v);
        return true;
    }

  private:
    std::shared_ptr<plat::SoundChannel> channel_;
    const bool* mute_;  // the player's flag; the player outlives its fades
    double value_;
};
}  // namespace

void QXZMusicHandler::stopFade() {
    if (m_fade) m_fade->kill();
    m_fade.reset();
}

void QXZMusicHandler::fadeVolume(double from, double to, double seconds, bool stopAfter) {
    // Two tweens must not write to the same channel.
    stopFade();
    auto tweens = plat::platform().tweens;
    if (!tweens || !m_channel) return;
    auto target = std::make_shared<ChannelVolume>(m_channel, &m_mute, from);
    target->tweenSet("volume", from);
    plat::Callback<> done;
    if (stopAfter) {
        auto self = this->self<QXZMusicHandler>();
        done = plat::Callback<>::fn([self] {
            // Cleared first so that the stopFade() inside fnStopMusic doesn't kill the tween whose
            // completion is running.
            self->m_fade.reset();
            self->fnStopMusic();
        });
    }
    m_fade = tweens->to(target, static_cast<std::int64_t>(seconds * 1000), {{"volume", to}},
                        "easeInOutQuad", 0, done);
}
