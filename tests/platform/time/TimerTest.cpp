/*
 * Runs Timer objects on a Scheduler installed in a test platform and moved by hand, so every tick
 * has an exact time. Ear listens for both kinds of notice and logs each with the clock's reading,
 * as in "timer@100". The tests cover repeat counts, stopping, resetting and changing a timer while
 * it runs, and who keeps whom alive: a running timer holds itself and its listeners, an idle one
 * does not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Platform.h"
#include "platform/time/Timer.h"

namespace {

using plat::Timer;
using plat::TimerEvent;

class TimerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // In place before the platform is installed, since the timers and Ear reach the clock
        // through the platform.
        platform_->scheduler = std::make_shared<plat::Scheduler>();
        plat::installPlatform(platform_);
    }
    void TearDown() override {
        // A pending call holds its owner, so clearing lets go of timers that are still running,
        // and does so while the platform is still installed.
        platform_->scheduler->clear();
        plat::uninstallPlatform();
    }
    plat::Scheduler& clock() { return *platform_->scheduler; }
    // Relative to the clock's present time, whereas Scheduler::advanceTo takes an absolute one.
    void advance(std::int64_t ms) { clock().advanceTo(clock().nowMs() + ms); }

    std::shared_ptr<plat::Platform> platform_ = std::make_shared<plat::Platform>();
};

// Records each notice with the clock's time; optionally stops its timer at some count.
struct Ear : plat::Object {
    std::vector<std::string> seen;
    std::shared_ptr<Timer> timer;
    // 0 means never stop.
    int stopAt = 0;
    void onEvent(TimerEvent& e) {
        seen.push_back(e.type() + "@" + std::to_string(plat::platform().scheduler->getTimer()));
        // The count already includes the tick being reported, so stopAt = 3 stops the timer during
        // its third notice.
        if (stopAt && timer && timer->currentCount() == stopAt) timer->stop();
    }
    void listenTo(const std::shared_ptr<Timer>& t) {
        // Both notices go to one log, which lets the tests check that the completion comes after
        // the last tick at the same time.
        t->addEventListener(TimerEvent::TIMER, plat::listener(this, &Ear::onEvent));
        t->addEventListener(TimerEvent::TIMER_COMPLETE, plat::listener(this, &Ear::onEvent));
    }
};

TEST_F(TimerTest, TicksAndCompletesByRepeatCount) {
    struct Case {
        double delay;
        int repeat;
        int advanceMs;
        std::vector<std::string> expected;
        bool runningAfter;
    } cases[] = {
        {100, 3, 1000, {"timer@100", "timer@200", "timer@300", "timerComplete@300"}, false},
        {100, 3, 250, {"timer@100", "timer@200"}, true},
        {100, 0, 450, {"timer@100", "timer@200", "timer@300", "timer@400"}, true},
        {100, 1, 100, {"timer@100", "timerComplete@100"}, false},
        // Under 1 ms counts as 1 ms, so a tick always moves time forward.
        {0, 2, 5, {"timer@1", "timer@2", "timerComplete@2"}, false},
    };
    for (const auto& c : cases) {
        clock().clear();
        // A new clock for each case starts again at 0, so the times in the table hold whatever ran
        // before.
        platform_->scheduler = std::make_shared<plat::Scheduler>();
        auto ear = plat::create<Ear>();
        auto t = plat::create<Timer>(c.delay, c.repeat);
        ear->listenTo(t);
        t->start();
        advance(c.advanceMs);
        EXPECT_EQ(ear->seen, c.expected) << "delay " << c.delay << " repeat " << c.repeat;
        EXPECT_EQ(t->running(), c.runningAfter);
        // A case that is still running would otherwise keep its timer and ear alive after the loop
        // has moved on.
        t->stop();
    }
}

TEST_F(TimerTest, NeverTicksInsideTheCallThatStartedIt) {
    auto ear = plat::create<Ear>();
    auto t = plat::create<Timer>(0, 1);
    ear->listenTo(t);
    t->start();
    EXPECT_TRUE(ear->seen.empty());
    // A timer started from a tick of another waits for its own delay.
    auto second = plat::create<Timer>(50, 1);
    ear->listenTo(second);
    auto starter = plat::create<Timer>(10, 1);
    starter->addEventListener(TimerEvent::TIMER,
                              plat::Listener::fn([&](plat::Event&) { second->start(); }));
    // It ticks at 10 and starts the second timer there, whose own 50 ms then end at 60. The first
    // timer, with delay 0, ticks at 1.
    starter->start();
    advance(100);
    EXPECT_EQ(ear->seen, (std::vector<std::string>{"timer@1", "timerComplete@1", "timer@60",
                                                   "timerComplete@60"}));
}

TEST_F(TimerTest, StopKeepsTheCountResetClearsIt) {
    auto ear = plat::create<Ear>();
    auto t = plat::create<Timer>(100, 5);
    ear->listenTo(t);
    t->start();
    advance(250);
    // Stopped at 250, halfway to the third tick. Those 50 ms are lost: the restart at 750 ticks at
    // 850, not at 800.
    t->stop();
    EXPECT_EQ(t->currentCount(), 2);
    advance(500);
    EXPECT_EQ(t->currentCount(), 2);
    t->start();  // a full delay from now
    advance(99);
    EXPECT_EQ(t->currentCount(), 2);
    advance(1);
    EXPECT_EQ(t->currentCount(), 3);
    t->reset();
    EXPECT_FALSE(t->running());
    EXPECT_EQ(t->currentCount(), 0);
    t->start();
    advance(1000);
    EXPECT_EQ(t->currentCount(), 5);
    // The reset and restart happen at 850, so five fresh ticks of 100 ms end at 1350.
    EXPECT_EQ(ear->seen.back(), "timerComplete@1350");
}

TEST_F(TimerTest, ChangingDelayOrCountWhileRunning) {
    auto ear = plat::create<Ear>();
    auto t = plat::create<Timer>(100, 0);
    ear->listenTo(t);
    t->start();
    advance(150);
    // Called at 150, so the next ticks fall at 180 and 210. Had the old interval been kept, a tick
    // would have come at 200.
    t->setDelay(30);  // the current interval starts over
    advance(60);
    EXPECT_EQ(ear->seen, (std::vector<std::string>{"timer@100", "timer@180", "timer@210"}));
    // Three ticks have been counted, more than the new limit of 2.
    t->setRepeatCount(2);  // already past: stops without completing
    EXPECT_FALSE(t->running());
    advance(100);
    EXPECT_EQ(ear->seen.size(), 3u);
}

TEST_F(TimerTest, ARunningTimerHoldsItselfAndItsListenersUntilComplete) {
    std::weak_ptr<Ear> ear;
    std::weak_ptr<Timer> timer;
    {
        auto e = plat::create<Ear>();
        auto t = plat::create<Timer>(100, 2);
        e->listenTo(t);
        t->start();
        ear = e;
        timer = t;
    }
    // The local pointers are gone, so only the running timer can be keeping the two alive.
    EXPECT_FALSE(ear.expired());
    EXPECT_FALSE(timer.expired());
    advance(100);
    ASSERT_FALSE(ear.expired());
    // The pointer from lock() lasts only for this statement, so it doesn't disturb the expiry
    // checks below.
    EXPECT_EQ(ear.lock()->seen.size(), 1u);
    advance(100);
    // The second tick is the last. Completing must drop the timer's hold on itself and on its
    // listener.
    EXPECT_TRUE(ear.expired());
    EXPECT_TRUE(timer.expired());
}

// The usual shape: an object keeps its timer and listens to it. Idle, the timer holds the
// object weakly (no cycle); running, the object lives until its tick stops the timer.
TEST_F(TimerTest, AnOwnerOfItsTimerIsFreedOnceTheTimerStops) {
    std::weak_ptr<Ear> idle;
    {
        auto e = plat::create<Ear>();
        e->timer = plat::create<Timer>(100, 0);
        e->listenTo(e->timer);
        idle = e;
    }
    EXPECT_TRUE(idle.expired());

    std::weak_ptr<Ear> busy;
    {
        auto e = plat::create<Ear>();
        e->timer = plat::create<Timer>(100, 0);
        e->listenTo(e->timer);
        e->stopAt = 3;
        e->timer->start();
        busy = e;
    }
    advance(250);
    ASSERT_FALSE(busy.expired());
    EXPECT_EQ(busy.lock()->seen.size(), 2u);
    // Moves from 250 to 350, past the third tick at 300. Its handler stops the timer while the ear
    // is still in use, and both are freed after that.
    advance(100);
    EXPECT_TRUE(busy.expired());
}

TEST_F(TimerTest, ALastTickThatRestartsTheTimerSkipsTheCompleteNotice) {
    auto ear = plat::create<Ear>();
    auto t = plat::create<Timer>(100, 1);
    int restarts = 0;
    // Added before the ear's listener, so the restart has already happened when the ear hears the
    // tick at 100.
    t->addEventListener(TimerEvent::TIMER, plat::Listener::fn([&](plat::Event&) {
                            // Only the first tick restarts. The count is then 0 again, so the
                            // timer must not report completion at 100; the second run ticks at 200
                            // and completes as usual.
                            if (restarts++ == 0) {
                                t->reset();
                                t->start();
                            }
                        }));
    ear->listenTo(t);
    t->start();
    advance(300);
    EXPECT_EQ(ear->seen, (std::vector<std::string>{"timer@100", "timer@200", "timerComplete@200"}));
}

}  // namespace
