/*
 * Runs a visible countdown in whole seconds for the phases of a game. The start methods differ
 * just in where the seconds come from and all go through fnStart, which shows the clock and starts
 * the timer. Ticks lower the count until it passes 0; then the clock hides and a finish event goes
 * out. The clock's visibility doubles as the mark of an unfinished countdown, which pause and
 * resume rely on.
 */
#include "item/DecisionTiemr.h"

#include <string>

#include "GameConfig.h"
#include "event/GameEvent.h"
#include "model/GameTable.h"
#include "platform/core/Numbers.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"
#include "platform/time/Timer.h"

namespace {
constexpr double kTickMs = 1000;
}

void DecisionTiemr::construct() {
    plat::Container::construct();
    addEventListener(plat::Event::REMOVED_FROM_STAGE,
                     plat::listener(this, &DecisionTiemr::onRemovedFromStage));
    setName("decisionTimer");
    m_mcTimer = plat::platform().art->createAs<plat::Clip>("Poker_Timer");
    m_mcTimer->setName("clock");
    m_mcTimer->setVisible(false);
    // May be null if the art has no such field; the countdown then runs without a figure.
    m_txtTimer = m_mcTimer->getChildByNameAs<plat::TextField>("Txt_Timer");
    addChild(m_mcTimer);
    m_timer = plat::create<plat::Timer>(kTickMs);
    // A running timer holds what listens on it; this listener holds the countdown weakly,
    // so a countdown dropped while it ticks is freed and its timer stops at the next tick.
    std::weak_ptr<DecisionTiemr> me = self<DecisionTiemr>();
    std::weak_ptr<plat::Timer> timer = m_timer;
    m_tick = plat::Listener::fn(
        [me, timer](plat::Event& e) {
            if (auto countdown = me.lock()) {
                countdown->onTick(e);
            } else if (auto t = timer.lock()) {
                t->stop();
            }
        },
        this);
}

void DecisionTiemr::fnStartPcik() {
    // With no table the time is 0: the clock shows 0 and finishes at the first tick.
    fnStart(GameConfig::game_table ? plat::toInt32(GameConfig::game_table->time_pick) : 0);
}

void DecisionTiemr::fnStartDecision(double seconds) {
    fnStart(plat::toInt32(seconds));
}

void DecisionTiemr::fnStartBuying() {
    fnStart(GameConfig::game_table ? plat::toInt32(GameConfig::game_table->time_buying) : 0);
}

void DecisionTiemr::fnStartResultTime() {
    fnStart(GameConfig::game_table ? GameConfig::game_table->time_result : 0);
}

void DecisionTiemr::fnStart(int32_t seconds) {
    // A negative time from the server would show a negative count: it runs as 0.
    if (seconds < 0) seconds = 0;
    m_mcTimer->setVisible(true);
    m_nCountTime = seconds;
    if (m_txtTimer) m_txtTimer->setText(std::to_string(m_nCountTime));
    // Attached at each start and not once in construct, because fnDestory strips the timer's
    // listeners and a later start needs the tick back.
    m_timer->addEventListener(plat::TimerEvent::TIMER, m_tick);
    if (!GameConfig::appPause) {
        m_timer->reset();
        m_timer->start();
    } else {
        // Started in the background: shown with its full count, the first resume starts it.
        m_timer->reset();
    }
}

void DecisionTiemr::onTick(plat::Event&) {
    m_nCountTime -= 1;
    // 0 stays on show for a full tick. A start of 3 shows 3, 2, 1, 0 and finishes on the fourth
    // tick, when the count reaches -1.
    if (m_nCountTime < 0) {
        m_mcTimer->setVisible(false);
        // Hidden and stopped before the dispatch, so a listener may start the next countdown from
        // inside the event without it being stopped here.
        m_timer->stop();
        GameEvent finish(GameEvent::GAME_EVENT, GameEvent::GAME_TIME_FINISH);
        dispatchEvent(finish);
        return;
    }
    if (m_txtTimer) m_txtTimer->setText(std::to_string(m_nCountTime));
}

// Hiding the clock is what makes this final: fnResume will not restart a hidden countdown. No
// finish event is sent.
void DecisionTiemr::fnCountDownStop() {
    m_mcTimer->setVisible(false);
    m_timer->stop();
}

void DecisionTiemr::fnPause() {
    // Leaves the clock visible and the count untouched, so fnResume can carry on from the same
    // second.
    if (m_timer->running()) m_timer->stop();
}

void DecisionTiemr::fnResume() {
    // The running check keeps a resume without a prior pause from starting a timer already under
    // way.
    if (!m_timer->running() && m_mcTimer->visible()) m_timer->start();
}

void DecisionTiemr::fnDestory() {
    m_timer->stop();
    m_timer->removeAllEventListeners();
}

bool DecisionTiemr::ticking() const {
    return m_timer->running();
}

void DecisionTiemr::onRemovedFromStage(plat::Event& e) {
    // Reacts only when this object is the event's target, so the same event coming from a child
    // does not end the countdown.
    if (e.target() == this) fnDestory();
}
