#pragma once
#include <memory>
#include <string>

#include "platform/core/Object.h"

namespace plat {
class Sound;
class SoundChannel;
class SoundLoad;
class Tween;
}  // namespace plat

// The background music: one track at a time, loaded by path and looped without end.
// Only the latest selection plays: a newer one abandons the load of an older one.
class QXZMusicHandler : public plat::Object {
  public:
    static std::shared_ptr<QXZMusicHandler> fnGetInstance();

    bool m_bMute() const { return m_mute; }
    void m_bMute(bool mute);
    double m_nVolume = 1;       // master factor; nothing changes it
    bool m_bIsPlaying = false;  // set while a track plays

    void fnSelectMusic(const std::string& path, double volume = 1, double fadeInSeconds = 0);
    void fnPauseMusic();
    void fnResume();
    void fnStopMusic();
    void fnDestory();
    void fnFadeOut(double seconds = 3);

    const std::string& selectedPath() const { return m_path; }
    bool hasLoadedTrack() const { return static_cast<bool>(m_track); }
    double keptPosition() const { return m_position; }

    static void fnResetForTest();

    void construct() override;

  private:
    double volume() const { return m_selectionVolume * m_nVolume; }
    void play();
    void onLoaded(const std::shared_ptr<plat::SoundLoad>& load, std::shared_ptr<plat::Sound> track);
    void onLoadFailed(const std::shared_ptr<plat::SoundLoad>& load, const std::string& reason);
    void onTrackEnd(const std::weak_ptr<plat::SoundChannel>& channel);
    void stopFade();
    void fadeVolume(double from, double to, double seconds, bool stopAfter);

    bool m_mute = false;
    std::string m_path;
    double m_selectionVolume = 1;
    double m_fadeInSeconds = 0;
    std::shared_ptr<plat::Sound> m_track;
    std::shared_ptr<plat::SoundLoad> m_load;
    std::shared_ptr<plat::SoundChannel> m_channel;
    double m_position = 0;
    std::shared_ptr<plat::Tween> m_fade;
};
