#pragma once
#include <memory>
#include <string>

#include "platform/core/EventDispatcher.h"

namespace plat {
class Sound;
class SoundChannel;
}  // namespace plat

// The short sound effects of the app, each built in and played once by its own
// operation. Effects overlap freely; only the latest play is tracked, so pause, resume
// and the mute switch reach that one.
class QXZSoundHandler : public plat::EventDispatcher {
  public:
    static std::shared_ptr<QXZSoundHandler> fnGetInstance();

    bool m_bMute() const { return m_mute; }
    void m_bMute(bool mute);
    double m_nVolume() const { return m_volume; }
    void m_nVolume(double volume);

    void fnEmbeddedSound000();
    void fnEmbeddedSound003();
    void fnEmbeddedSound020();
    void fnEmbeddedSound055();
    void fnEmbeddedSound206();
    void fnEmbeddedSound261();
    void fnEmbeddedSoundCoin();
    void fnEmbeddedSoundPage();
    void fnEmbeddedSoundResult();
    void fnEmbeddedSoundWin();
    void fnEmbeddedSoundLose();
    void fnEmbeddedSoundSystem46();
    void fnEmbeddedSoundNumber();
    void fnEmbeddedSoundSkip();
    void fnEmbeddedSoundWrong();
    void fnEmbeddedSoundCheer();
    void fnEmbeddedSound001();
    void fnEmbeddedSound213();
    void fnEmbeddedSound281();
    void fnEmbeddedSound357();
    void fnEmbeddedSound381();
    void fnEmbeddedSound410();

    void fnPauseSound();
    void fnResume();
    void fnStopSound();
    void fnDestory();

    // The effect the latest play started, until an unmuted play of it ends.
    const std::shared_ptr<plat::Sound>& currentEffect() const { return m_currentEffect; }

    // Drops the one player so the next fnGetInstance() starts afresh (tests run many apps
    // in one process).
    static void fnResetForTest();

    void construct() override;

  private:
    void playEffect(const std::string& id);
    void start(double fromMs);
    void onPlayEnd(const std::weak_ptr<plat::SoundChannel>& channel);
    void applyVolume();

    bool m_mute = false;
    double m_volume = 1;
    std::shared_ptr<plat::Sound> m_currentEffect;
    std::shared_ptr<plat::SoundChannel> m_channel;
    double m_position = 0;
};
