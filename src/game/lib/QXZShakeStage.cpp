/*
 * Plays a shake as a four-step loop on timer ticks: fnShake sets the target and starts the timer,
 * onTick moves the target one step, and onDone puts it at 0,0 and lets go of it.
 */
#include "lib/QXZShakeStage.h"

void QXZShakeStage::fnShake(const plat::DisplayObjectPtr& target, double interval, int times,
                            double step) {
    if (m_timer) m_timer->stop();
    m_target = target;
    m_step = step;
    m_tick = 0;
    m_timer = plat::create<plat::Timer>(interval, times);
    m_timer->addEventListener(plat::TimerEvent::TIMER,
                              plat::listener(this, &QXZShakeStage::onTick));
    m_timer->addEventListener(plat::TimerEvent::TIMER_COMPLETE,
                              plat::listener(this, &QXZShakeStage::onDone));
    m_timer->start();
}

void QXZShakeStage::onTick(plat::Event&) {
    if (!m_target) return;
    // Four ticks cancel out. The default 10 make two loops and then left and up, so a target from
    // 0,0 stands at -20,-20 until onDone runs.
    switch (m_tick++ % 4) {
        case 0:
            m_target->setX(m_target->x() - m_step);
            break;
        case 1:
            m_target->setY(m_target->y() - m_step);
            break;
        case 2:
            m_target->setX(m_target->x() + m_step);
            break;
        default:
            m_target->setY(m_target->y() + m_step);
            break;
    }
}

void QXZShakeStage::onDone(plat::Event&) {
    if (m_target) m_target->setPosition(0, 0);
    m_target.reset();
}
