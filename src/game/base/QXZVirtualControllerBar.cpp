/*
 * Turns control handlers into GAME_EVENT notices through relay, which the switcher listens for,
 * and flips the saved music setting.
 */
#include "base/QXZVirtualControllerBar.h"

#include "event/GameEvent.h"
#include "util/EventManager.h"
#include "util/LocalSaver.h"

void QXZVirtualControllerBar::relay(const char* detail) {
    GameEvent e(GameEvent::GAME_EVENT, detail);
    dispatchEvent(e);
}

void QXZVirtualControllerBar::fnExitHandler(plat::Event&) {
    relay(GameEvent::GAME_EXIT_EVENT);
}
void QXZVirtualControllerBar::fnPauseHandler(plat::Event&) {
    relay(GameEvent::GAME_PAUSE_EVENT);
}
void QXZVirtualControllerBar::fnResumeHandler(plat::Event&) {
    relay(GameEvent::GAME_RESUME_EVENT);
}
void QXZVirtualControllerBar::fnSkipHandler(plat::Event&) {
    relay(GameEvent::GAME_SKIP_EVENT);
}
void QXZVirtualControllerBar::fnReplayHandler(plat::Event&) {
    relay(GameEvent::GAME_REPLAY_EVENT);
}

void QXZVirtualControllerBar::fnMusicVolumeHandler(plat::Event&) {
    auto& store = LocalSaver::instance();
    auto v = store.getValue("MusicVolume");
    // With nothing saved the music counts as on, so the first call saves 0 and the next saves 1.
    const bool loud = !v || v->integer() != 0;
    store.save("MusicVolume", loud ? 0 : 1);
    plat::Event e("ChangeMusicVolume");
    // The event carries no value; saving first lets listeners read the new setting from the store.
    EventManager::instance().trigger(e);
}
