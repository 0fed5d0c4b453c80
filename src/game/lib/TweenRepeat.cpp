/*
 * Repeats a step on a timer: fnSetInit replaces any running timer, and onTick calls the step until
 * the timer's count reaches m_count, then stops the timer and calls the final call-back.
 */
#include "lib/TweenRepeat.h"

#include <algorithm>

#include "platform/core/Numbers.h"
#include "platform/time/Timer.h"

void TweenRepeat::fnSetInit(int32_t count, double seconds, double value, StepFn onItem,
                            DoneFn onDone) {
    stopTimer();
    m_value = plat::toInt32(value);
    // A count of 0 would make the timer repeat for ever.
    m_count = std::max<int32_t>(count, 1);
    m_interval = seconds * 1000;
    m_onItem = std::move(onItem);
    m_onDone = std::move(onDone);
    m_timer = plat::create<plat::Timer>(m_interval, m_count);
    m_timer->addEventListener(plat::TimerEvent::TIMER, plat::listener(this, &TweenRepeat::onTick));
    m_timer->start();
}

void TweenRepeat::fnStop() {
    stopTimer();
    m_onItem = nullptr;
    m_onDone = nullptr;
}

void TweenRepeat::stopTimer() {
    if (!m_timer) return;
    m_timer->stop();
    m_timer->removeAllEventListeners();
    m_timer.reset();
}

void TweenRepeat::onTick(plat::Event&) {
    auto timer = m_timer;  // the step may start a new run
    if (!timer) return;
    if (m_onItem) m_onItem(m_value);
    // A step that called fnStop or fnSetInit has changed m_timer, so this tick must not end the
    // new run.
    if (timer != m_timer || timer->currentCount() < m_count) return;
    // Stopped first, so that a run started by done is not stopped here.
    stopTimer();
    if (m_onDone) {
        auto done = m_onDone;
        done();
    }
}
