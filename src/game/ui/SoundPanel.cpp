/*
 * Builds a pair of buttons for each of two channels and keeps three things in agreement per
 * channel: the button on show, the handler's mute flag and the stored value. construct() reads the
 * stored values and applies them, and a tap changes all three. The buttons of a pair sit at the
 * same place, so visibility decides which of them can be tapped.
 */
#include "ui/SoundPanel.h"

#include "Enum/EnumLocalSave.h"
#include "base/ZoButtonState.h"
#include "handler/QXZMusicHandler.h"
#include "handler/QXZSoundHandler.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/MouseEvent.h"
#include "util/LocalSaver.h"

namespace {

// The stored switch, false (and saved so) when the key is absent.
bool storedMute(const char* key) {
    auto& saver = LocalSaver::instance();
    if (!saver.getValue(key)) saver.save(key, false);
    // A key that is present but yields no flag also counts as not muted.
    return saver.getFlag(key).value_or(false);
}

}  // namespace

void SoundPanel::construct() {
    Container::construct();
    auto& art = *plat::platform().art;
    ZoButtonState look;
    const struct {
        // A reference to the panel's own member, so the loop below fills the fields that the show
        // methods use later.
        plat::DisplayObjectPtr& slot;
        const char* symbol;
        const char* name;
        double x;
        void (SoundPanel::*tap)(plat::Event&);
    } buttons[] = {
        {m_btnMusicOn, "Poker_Btn_Music_On", "music_on", 0, &SoundPanel::fnMusicOn},
        {m_btnMusicOff, "Poker_Btn_Music_Off", "music_off", 0, &SoundPanel::fnMusicOff},
        {m_btnSoundOn, "Poker_Btn_Sound_On", "sound_on", 200, &SoundPanel::fnSoundOn},
        {m_btnSoundOff, "Poker_Btn_Sound_Off", "sound_off", 200, &SoundPanel::fnSoundOff},
    };
    for (const auto& b : buttons) {
        b.slot = art.create(b.symbol);
        b.slot->setName(b.name);
        b.slot->setX(b.x);
        look.fnSetMcState(b.slot);
        b.slot->addEventListener(plat::MouseEvent::CLICK, plat::listener(this, b.tap));
        addChild(b.slot);
    }

    // Has to come after the loop, because fnShowMusic and fnShowSound use the buttons it creates.
    const bool musicMuted = storedMute(EnumLocalSave::MUSIC_MUTE);
    QXZMusicHandler::fnGetInstance()->m_bMute(musicMuted);
    fnShowMusic(musicMuted);
    const bool soundMuted = storedMute(EnumLocalSave::SOUND_MUTE);
    QXZSoundHandler::fnGetInstance()->m_bMute(soundMuted);
    fnShowSound(soundMuted);
}

void SoundPanel::fnShowMusic(bool muted) {
    m_btnMusicOn->setVisible(!muted);
    m_btnMusicOff->setVisible(muted);
}

void SoundPanel::fnShowSound(bool muted) {
    m_btnSoundOn->setVisible(!muted);
    m_btnSoundOff->setVisible(muted);
}

// The four handlers are named after the button tapped, not the outcome: tapping the "on" art mutes
// the channel and brings up the "off" art.
void SoundPanel::fnMusicOn(plat::Event&) {
    fnShowMusic(true);
    QXZMusicHandler::fnGetInstance()->m_bMute(true);
    // The click belongs to the sound channel, which has its own mute flag, so muting the music
    // does not silence it.
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound000();
    LocalSaver::instance().save(EnumLocalSave::MUSIC_MUTE, true);
}

void SoundPanel::fnMusicOff(plat::Event&) {
    fnShowMusic(false);
    QXZMusicHandler::fnGetInstance()->m_bMute(false);
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound000();
    LocalSaver::instance().save(EnumLocalSave::MUSIC_MUTE, false);
}

void SoundPanel::fnSoundOn(plat::Event&) {
    fnShowSound(true);
    // Muted first, so the click of muting is not heard.
    QXZSoundHandler::fnGetInstance()->m_bMute(true);
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound000();
    LocalSaver::instance().save(EnumLocalSave::SOUND_MUTE, true);
}

void SoundPanel::fnSoundOff(plat::Event&) {
    fnShowSound(false);
    // Unmuted before the click is played, so the click confirms that sound is back.
    QXZSoundHandler::fnGetInstance()->m_bMute(false);
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound000();
    LocalSaver::instance().save(EnumLocalSave::SOUND_MUTE, false);
}
