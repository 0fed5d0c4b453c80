/*
 * Translates five bus names into GAME_EVENT notices on one shared dispatcher, and publishes which
 * controls are allowed. Construction registers the handlers on the bus and fnDestory takes them
 * off; between the two, each handler goes through relay to whoever listens on this object.
 */
#include "base/QXZSectionStatusController.h"

#include "event/GameEvent.h"
#include "event/QXZControllerStatusEvent.h"
#include "util/EventManager.h"

std::shared_ptr<QXZSectionStatusController> QXZSectionStatusController::fnGetInstance() {
    static std::shared_ptr<QXZSectionStatusController> instance;
    // Created on first use and then held by the static pointer, so the object outlives the callers
    // that release theirs.
    if (!instance) instance = plat::create<QXZSectionStatusController>();
    return instance;
}

void QXZSectionStatusController::construct() {
    auto& bus = EventManager::instance();
    bus.register_("ExitGame", plat::bind(this, &QXZSectionStatusController::onExitGame));
    bus.register_("Resume", plat::bind(this, &QXZSectionStatusController::onResume));
    bus.register_("Pause", plat::bind(this, &QXZSectionStatusController::onPause));
    bus.register_("Replay", plat::bind(this, &QXZSectionStatusController::onReplay));
    bus.register_("Skip", plat::bind(this, &QXZSectionStatusController::onSkip));
}

void QXZSectionStatusController::fnDestory() {
    auto& bus = EventManager::instance();
    // Each removal repeats the name and the method used in construct; a handler added there needs
    // its matching line here.
    bus.remove("ExitGame", plat::bind(this, &QXZSectionStatusController::onExitGame));
    bus.remove("Resume", plat::bind(this, &QXZSectionStatusController::onResume));
    bus.remove("Pause", plat::bind(this, &QXZSectionStatusController::onPause));
    bus.remove("Replay", plat::bind(this, &QXZSectionStatusController::onReplay));
    bus.remove("Skip", plat::bind(this, &QXZSectionStatusController::onSkip));
}

void QXZSectionStatusController::fnSetControllerStatus(const std::string& status) {
    // STATUS_SECTION allows all three controls, STATUS_GAME and STATUS_SECTION_WITHOUT_SKIP allow
    // all but skip, STATUS_TEST allows replay only, and any other text switches everything off.
    m_bPauseResumeEnable = status == "STATUS_GAME" || status == "STATUS_SECTION" ||
                           status == "STATUS_SECTION_WITHOUT_SKIP";
    m_bSkipEnable = status == "STATUS_SECTION";
    m_bReplayEnable = status == "STATUS_GAME" || status == "STATUS_SECTION" ||
                      status == "STATUS_SECTION_WITHOUT_SKIP" || status == "STATUS_TEST";
    QXZControllerStatusEvent e;
    e.m_bPauseResumeEnable = m_bPauseResumeEnable;
    e.m_bSkipEnable = m_bSkipEnable;
    e.m_bReplayEnable = m_bReplayEnable;
    // The members are updated first, so a bus listener that reads them finds the same values as in
    // the event.
    EventManager::instance().trigger(e);
}

void QXZSectionStatusController::relay(const char* detail) {
    GameEvent e(GameEvent::GAME_EVENT, detail);
    dispatchEvent(e);
}

void QXZSectionStatusController::onExitGame(plat::Event&) {
    relay(GameEvent::GAME_EXIT_EVENT);
}
void QXZSectionStatusController::onResume(plat::Event&) {
    // The flag changes before the relay, so listeners already see the new pause state.
    m_bStatusPause = false;
    relay(GameEvent::GAME_RESUME_EVENT);
}
void QXZSectionStatusController::onPause(plat::Event&) {
    m_bStatusPause = true;
    relay(GameEvent::GAME_PAUSE_EVENT);
}
void QXZSectionStatusController::onReplay(plat::Event&) {
    relay(GameEvent::GAME_REPLAY_EVENT);
}
void QXZSectionStatusController::onSkip(plat::Event&) {
    relay(GameEvent::GAME_SKIP_EVENT);
}
