#pragma once
#include <memory>

#include "platform/display/Container.h"

namespace plat {
class Event;
}

// The music and sound switches of the settings sheet. Of each pair of arts one shows: "on"
// while the channel plays, "off" while it is muted; the choice is kept in the local store.
class SoundPanel : public plat::Container {
  public:
    void construct() override;

  private:
    void fnMusicOn(plat::Event&);
    void fnMusicOff(plat::Event&);
    void fnSoundOn(plat::Event&);
    void fnSoundOff(plat::Event&);
    void fnShowMusic(bool muted);
    void fnShowSound(bool muted);

    plat::DisplayObjectPtr m_btnMusicOn, m_btnMusicOff, m_btnSoundOn, m_btnSoundOff;
};
