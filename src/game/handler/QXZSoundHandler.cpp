/*
 * Plays built-in effects by id and reports the end of unmuted plays as events on the player
 * itself. Each fnEmbeddedSound method passes its id to playEffect, which looks the effect up,
 * makes it current and calls start(). Starting replaces m_channel without stopping the old
 * channel, so effects overlap while pause, resume, stop and volume act on the latest one. The mute
 * flag is read from the local save when the player is constructed.
 */
#include "handler/QXZSoundHandler.h"

#include "Enum/EnumLocalSave.h"
#include "event/QXZSoundEvent.h"
#include "platform/audio/SoundSystem.h"
#include "platform/core/Platform.h"
#include "platform/core/Trace.h"
#include "util/LocalSaver.h"

namespace {
std::shared_ptr<QXZSoundHandler>& instanceSlot() {
    static std::shared_ptr<QXZSoundHandler> instance;
    return instance;
}
}  // namespace

std::shared_ptr<QXZSoundHandler> QXZSoundHandler::fnGetInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot = plat::create<QXZSoundHandler>();
    return slot;
}

void QXZSoundHandler::fnResetForTest() {
    instanceSlot().reset();
}

void QXZSoundHandler::construct() {
    plat::EventDispatcher::construct();
    auto& saver = LocalSaver::instance();
    auto stored = saver.getValue(EnumLocalSave::SOUND_MUTE);
    // An absent setting is saved as "not muted" and read again; if it is still absent, the player
    // is unmuted.
    if (!stored) {
        saver.save(EnumLocalSave::SOUND_MUTE, false);
        stored = saver.getValue(EnumLocalSave::SOUND_MUTE);
    }
    m_bMute(stored && stored->flag());
}

void QXZSoundHandler::m_bMute(bool mute) {
    m_mute = mute;
    applyVolume();
}

// The volume is remembered while muted. Setting 0.4 then sends 0 to the channel, and unmuting
// later sends 0.4.
void QXZSoundHandler::m_nVolume(double volume) {
    m_volume = volume;
    applyVolume();
}

// Reaches the tracked channel alone; older overlapping effects keep the volume they had.
void QXZSoundHandler::applyVolume() {
    if (m_channel) m_channel->setVolume(m_mute ? 0 : m_volume);
}

void QXZSoundHandler::fnEmbeddedSound000() {
    playEffect("000");
}
void QXZSoundHandler::fnEmbeddedSound003() {
    playEffect("003");
}
void QXZSoundHandler::fnEmbeddedSound020() {
    playEffect("020");
}
void QXZSoundHandler::fnEmbeddedSound055() {
    playEffect("055");
}
void QXZSoundHandler::fnEmbeddedSound206() {
    playEffect("206");
}
void QXZSoundHandler::fnEmbeddedSound261() {
    playEffect("261");
}
void QXZSoundHandler::fnEmbeddedSoundCoin() {
    playEffect("coin");
}
void QXZSoundHandler::fnEmbeddedSoundPage() {
    playEffect("page");
}
void QXZSoundHandler::fnEmbeddedSoundResult() {
    playEffect("result");
}
void QXZSoundHandler::fnEmbeddedSoundWin() {
    playEffect("win");
}
void QXZSoundHandler::fnEmbeddedSoundLose() {
    playEffect("lose");
}
void QXZSoundHandler::fnEmbeddedSoundSystem46() {
    playEffect("system46");
}
void QXZSoundHandler::fnEmbeddedSoundNumber() {
    playEffect("number");
}
void QXZSoundHandler::fnEmbeddedSoundSkip() {
    playEffect("skip");
}
void QXZSoundHandler::fnEmbeddedSoundWrong() {
    playEffect("wrong");
}
void QXZSoundHandler::fnEmbeddedSoundCheer() {
    playEffect("cheer");
}
void QXZSoundHandler::fnEmbeddedSound001() {
    playEffect("001");
}
void QXZSoundHandler::fnEmbeddedSound213() {
    playEffect("213");
}
void QXZSoundHandler::fnEmbeddedSound281() {
    playEffect("281");
}
void QXZSoundHandler::fnEmbeddedSound357() {
    playEffect("357");
}
void QXZSoundHandler::fnEmbeddedSound381() {
    playEffect("381");
}
void QXZSoundHandler::fnEmbeddedSound410() {
    playEffect("410");
}

void QXZSoundHandler::playEffect(const std::string& id) {
    auto sound = plat::platform().sound;
    if (!sound) return;
    auto effect = sound->effect(id);
    if (!effect) {
        plat::trace("QXZSoundHandler: no effect " + id);
        return;
    }
    // Earlier plays go on in their own channels; only this one is tracked from now on.
    m_currentEffect = effect;
    start(0);
}

// Starts the current effect; muted plays are silent and nobody waits for their end.
void QXZSoundHandler::start(double fromMs) {
    auto sound = plat::platform().sound;
    if (!sound || !m_currentEffect) return;
    // With no end callback, a muted play sends no finished event and leaves m_currentEffect set.
    if (m_mute) {
        m_channel = sound->play(m_currentEffect, fromMs, 0, nullptr);
        return;
    }
    // The channel's end notice holds the player weakly: the player holds the channel.
    auto self = this->self<QXZSoundHandler>();
    // The callback is built before play() returns the channel, so it reads the channel through
    // this holder, filled in below.
    auto holder = std::make_shared<std::weak_ptr<plat::SoundChannel>>();
    m_channel =
        sound->play(m_currentEffect, fromMs, m_volume, [weak = std::weak_ptr(self), holder] {
            if (auto me = weak.lock()) me->onPlayEnd(*holder);
        });
    *holder = m_channel;
}

void QXZSoundHandler::onPlayEnd(const std::weak_ptr<plat::SoundChannel>& channel) {
    // An older effect ending leaves the newer current effect alone.
    auto ended = channel.lock();
    // With no current effect, a later fnResume does nothing, so a finished sound isn't started
    // again.
    if (ended && ended == m_channel) m_currentEffect.reset();
    // Sent for older overlapping plays too, so a listener can't take it as the end of the latest
    // effect.
    QXZSoundEvent e(QXZSoundEvent::SOUND_EVENT, QXZSoundEvent::SOUND_PLAY_FINISHED_EVENT);
    dispatchEvent(e);
}

// Keeps the stopped channel, because fnResume needs it to tell a pause from a stop. Pausing at
// position 120 makes the resume call start(120).
void QXZSoundHandler::fnPauseSound() {
    if (!m_channel) return;
    m_position = m_channel->position();
    m_channel->stop();
}

void QXZSoundHandler::fnResume() {
    if (!m_channel || !m_currentEffect || m_mute) return;
    // A resume without a pause would start a second copy from a stale position.
    if (m_channel->playing()) return;
    start(m_position);
}

// Dropping the channel makes fnResume do nothing until another effect is played.
void QXZSoundHandler::fnStopSound() {
    if (m_channel) m_channel->stop();
    m_channel.reset();
}

void QXZSoundHandler::fnDestory() {
    fnStopSound();
    m_position = 0;
}
