/*
 * Checks one-shot alerts, countdowns, pause and resume on a polled clock, using a headless backend
 * that each test steps by hand. The fixture writes down what it hears as the event type and the
 * scheduler time, so a test compares plain strings such as CLOCK_ALERT@1500. Times fall on frame
 * boundaries: an interval ends at the first polled frame that reaches it. The last tests start the
 * counter just below its modulus, so that it folds while a clock is armed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lib/time/Clock.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/time/Scheduler.h"

namespace {

class ClockTest : public ::testing::Test {
  protected:
    // A test may call this again after SetUp, as the fold tests do: it replaces the backend and
    // the clock but does not empty heard. The origin shifts the raw counter only; ms() still
    // starts near zero.
    void make(std::int64_t origin = 0) {
        plat::HeadlessOptions options;
        options.counterOriginMs = origin;
        backend = std::make_unique<plat::HeadlessBackend>(options);
        clock = std::make_shared<Clock>();
        for (const char* type : {Clock::CLOCK_ALERT, Clock::CLOCK_DONE}) {
            clock->addEventListener(type, plat::Listener::fn([this](plat::Event& e) {
                                        heard.push_back(e.type() + "@" + std::to_string(ms()));
                                    }));
        }
    }
    void SetUp() override { make(); }

    // The scheduler's time, which moves frame by frame; the clock is polled once a frame.
    std::int64_t ms() const { return backend->scheduler()->nowMs(); }
    // Steps first and polls after, so it ends on the first frame at or past t with that frame
    // already polled. If t is not ahead of the current time, it does nothing.
    void runUntil(std::int64_t t) {
        while (ms() < t) {
            backend->advanceFrames(1);
            clock->run();
        }
    }

    std::unique_ptr<plat::HeadlessBackend> backend;
    std::shared_ptr<Clock> clock;
    std::vector<std::string> heard;
};

TEST(ClockArithmetic, ElapsedAcrossTheFoldAndDurations) {
    EXPECT_EQ(Clock::elapsed(0, 5), 5);
    EXPECT_EQ(Clock::elapsed(7, 7), 0);
    // The fold counts 2147483647 and 0 as one instant: 647 ms up to the top plus 100 after it. An
    // interval across the fold therefore measures one millisecond short.
    EXPECT_EQ(Clock::elapsed(2147483000, 100), 747);  // 2147483647 - a + b
    EXPECT_EQ(Clock::elapsed(2147483647, 0), 0);
    EXPECT_EQ(Clock::duration(1, 2, 3, 4, 5), 1 + 2000 + 180000 + 14400000 + 432000000.0);
    EXPECT_EQ(Clock::duration(0, 0, 0, 0, 30), 2592000000.0);  // beyond 32 bits, kept
}

TEST_F(ClockTest, StartsStopped) {
    EXPECT_FALSE(clock->isRunning());
    EXPECT_FALSE(clock->isPause());
    EXPECT_EQ(clock->startMark(), -1);
    EXPECT_EQ(clock->count(), 0);
    clock->run();
    EXPECT_TRUE(heard.empty());
}

TEST_F(ClockTest, AlertFiresOnceThenIsDone) {
    // The arguments add up as milliseconds and seconds: 500 + 1 * 1000 = 1500 ms, which is frame
    // 90 at 60 frames a second.
    clock->alert(500, 1);
    EXPECT_TRUE(clock->isRunning());
    runUntil(1480);  // the frame at 1483 ms
    EXPECT_TRUE(heard.empty());
    runUntil(1600);
    EXPECT_EQ(heard, (std::vector<std::string>{"CLOCK_ALERT@1500", "CLOCK_DONE@1500"}));
    EXPECT_FALSE(clock->isRunning());
}

TEST_F(ClockTest, AlertOfNothingLeavesTheClockStopped) {
    for (std::int64_t ms : {0, -5}) {
        clock->alert(ms);
        EXPECT_FALSE(clock->isRunning()) << ms;
    }
}

TEST_F(ClockTest, CountdownAlertsEachSecondRoundedUp) {
    // 2500 ms rounds up to three ticks, so the end comes with the third tick at 3000 ms and not at
    // 2500.
    clock->countdown(2500);
    EXPECT_EQ(clock->count(), 3);
    runUntil(4000);
    EXPECT_EQ(heard, (std::vector<std::string>{"CLOCK_ALERT@1000", "CLOCK_ALERT@2000",
                                               "CLOCK_ALERT@3000", "CLOCK_DONE@3000"}));
    clock->countdown(0);
    EXPECT_FALSE(clock->isRunning());  // nothing to count: not an endless countdown
}

TEST_F(ClockTest, PauseHoldsTheIntervalAndResumeMovesItsStart) {
    clock->alert(1000);
    runUntil(400);
    clock->pause();
    EXPECT_TRUE(clock->isPause());
    runUntil(5400);  // polled while paused: nothing
    EXPECT_TRUE(heard.empty());
    // 400 ms had run before the pause, so 600 remain: 5400 + 600 = 6000.
    clock->resume();
    EXPECT_FALSE(clock->isPause());
    runUntil(5980);  // the frame at 5983 ms
    EXPECT_TRUE(heard.empty());
    runUntil(6000);
    EXPECT_EQ(heard.front(), "CLOCK_ALERT@6000");
}

TEST_F(ClockTest, PauseAndResumeOnlyInTheirStates) {
    clock->pause();  // not running
    EXPECT_FALSE(clock->isPause());
    clock->resume();
    clock->alert(1000);
    clock->pause();
    // Stopping a paused clock clears both states.
    clock->stop();
    EXPECT_FALSE(clock->isRunning());
    EXPECT_FALSE(clock->isPause());
}

TEST_F(ClockTest, ReArmingFromTheAlertKeepsTheNewInterval) {
    clock->addEventListener(Clock::CLOCK_ALERT, plat::Listener::fn([this](plat::Event&) {
                                // The listener from make was added first, so heard already holds
                                // this alert and a size of 1 picks out the first one. The clock is
                                // armed again before that alert returns, hence no CLOCK_DONE@100.
                                if (heard.size() == 1) clock->alert(300);
                            }));
    clock->alert(100);
    runUntil(1000);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"CLOCK_ALERT@100", "CLOCK_ALERT@400", "CLOCK_DONE@400"}));
}

TEST_F(ClockTest, AlertAcrossTheCounterFoldIsLateByAtMostOneMillisecond) {
    make(plat::Scheduler::kCounterModulus - 300);  // folds 300 ms in
    clock->alert(1000);
    runUntil(3000);
    ASSERT_FALSE(heard.empty());
    // Frames fall at 1000 and 1016 ms: across the fold the count reads 999 at the first.
    EXPECT_EQ(heard[0], "CLOCK_ALERT@1016");
}

TEST_F(ClockTest, ResumeAcrossTheFold) {
    make(plat::Scheduler::kCounterModulus - 1000);
    clock->alert(2000);
    runUntil(500);
    clock->pause();
    // The fold lies at 1000 ms, inside the pause. 500 of the 2000 ms were used before it, so 1500
    // remain from 1500 ms on and the alert falls at 3000.
    runUntil(1500);  // the fold passes while paused
    clock->resume();
    runUntil(4000);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard[0], "CLOCK_ALERT@3000");
}

}  // namespace
