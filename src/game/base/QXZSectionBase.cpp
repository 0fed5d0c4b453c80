/*
 * Ties a screen's life to the stage and to the shared voice handler. Construction attaches both
 * listeners; the first arrival on stage is announced once, and the first finished voice download
 * is passed on once. Leaving the screen drops the voice listener if it is still attached.
 */
#include "base/QXZSectionBase.h"

#include "event/GameEvent.h"
#include "event/QXZVoiceEvent.h"
#include "handler/QXZVoiceHandler.h"

void QXZSectionBase::construct() {
    Container::construct();
    addEventListener(plat::Event::ADDED_TO_STAGE,
                     plat::listener(this, &QXZSectionBase::fnAddToStageEventHandler));
    QXZVoiceHandler::fnGetInstance()->addEventListener(
        QXZVoiceEvent::VOICE_EVENT, plat::listener(this, &QXZSectionBase::fnVoiceEventHandler));
}

void QXZSectionBase::fnAddToStageEventHandler(plat::Event&) {
    // Removed before the notice goes out, so a later return to the stage doesn't announce the
    // screen again.
    removeEventListener(plat::Event::ADDED_TO_STAGE,
                        plat::listener(this, &QXZSectionBase::fnAddToStageEventHandler));
    GameEvent notice(GameEvent::GAME_EVENT, GameEvent::GAME_ADD_TO_STAGE_EVENT, true);
    dispatchEvent(notice);
}

void QXZSectionBase::fnVoiceEventHandler(plat::Event& e) {
    auto* voice = dynamic_cast<QXZVoiceEvent*>(&e);
    // Other voice details leave the listener attached, still waiting for the finished download.
    if (!voice || voice->detail() != QXZVoiceEvent::VOICE_DOWNLOAD_COMPLETE) return;
    QXZVoiceEvent relay(QXZVoiceEvent::VOICE_EVENT, voice->detail());
    QXZVoiceHandler::fnGetInstance()->removeEventListener(
        QXZVoiceEvent::VOICE_EVENT, plat::listener(this, &QXZSectionBase::fnVoiceEventHandler));
    dispatchEvent(relay);
}

// An override should still call this, or the shared handler keeps its registration for a screen
// that has left.
void QXZSectionBase::fnExit() {
    QXZVoiceHandler::fnGetInstance()->removeEventListener(
        QXZVoiceEvent::VOICE_EVENT, plat::listener(this, &QXZSectionBase::fnVoiceEventHandler));
}

void QXZSectionBase::onSubtitle(plat::Event&) {}
