/*
 * Drives the Scheduler by hand with advanceTo(), so no test waits for real time. Entries run in
 * order of due time, then in the order they were set, and while one runs the clock reads its due
 * time. The tests also cover cancelling, how long a pending entry keeps its owner alive, and the
 * counter of getTimer(), which wraps at 2^31 while nowMs() does not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/time/Scheduler.h"

namespace {

using plat::Callback;
using plat::Scheduler;

struct Log {
    std::vector<std::string> seen;
    Callback<> note(const std::string& what) {
        // The callback copies the text but points at this Log, so the Log must still exist when
        // the callback runs.
        return Callback<>::fn([this, what] { seen.push_back(what); });
    }
};

TEST(Scheduler, FiresInDueOrderAndEqualTimesInTheOrderSet) {
    Scheduler s;
    Log log;
    struct Case {
        const char* name;
        int delay;
    } cases[] = {{"a30", 30}, {"b10", 10}, {"c30", 30}, {"d20", 20}, {"e10", 10}, {"f40", 40}};
    for (const auto& c : cases) s.setTimeout(log.note(c.name), c.delay);
    // Reaches the entries due at 10, 20 and 30 but not the one at 40. b10 comes before e10, and
    // a30 before c30, because they were set first.
    s.advanceTo(35);
    EXPECT_EQ(log.seen, (std::vector<std::string>{"b10", "e10", "d20", "a30", "c30"}));
    EXPECT_EQ(s.pendingCount(), 1u);
    s.advanceTo(40);
    EXPECT_EQ(log.seen.back(), "f40");
}

TEST(Scheduler, NothingRunsInsideTheCallThatSetsItEvenWithNoDelay) {
    Scheduler s;
    s.advanceTo(100);
    Log log;
    s.setTimeout(log.note("zero"), 0);
    // Zero and negative delays both come due 1 ms later: set at 100, they run at 101, in the order
    // they were set.
    s.setTimeout(log.note("negative"), -50);
    EXPECT_TRUE(log.seen.empty());
    s.advanceTo(100);  // same time: still not due
    EXPECT_TRUE(log.seen.empty());
    s.advanceTo(101);
    EXPECT_EQ(log.seen, (std::vector<std::string>{"zero", "negative"}));
}

// While an entry runs the clock reads its due time; what it sets that is still due within
// the advance runs in the same advance, in due order with what was already waiting.
TEST(Scheduler, WhatACallbackSetsRunsInTheSameAdvanceWhenStillDue) {
    Scheduler s;
    Log log;
    std::vector<int> clock;
    s.setTimeout(Callback<>::fn([&] {
                     clock.push_back(s.getTimer());
                     log.seen.push_back("a10");
                     // Delays count from the due time of the running entry, 10, not from the
                     // advance's end at 20. This one is due at 15 and runs before z18; the next is
                     // due at 25 and waits for a later advance.
                     s.setTimeout(log.note("x15"), 5);
                     s.setTimeout(log.note("y25"), 15);
                 }),
                 10);
    s.setTimeout(log.note("z18"), 18);
    s.setTimeout(Callback<>::fn([&] { clock.push_back(s.getTimer()); }), 18);
    s.advanceTo(20);
    EXPECT_EQ(log.seen, (std::vector<std::string>{"a10", "x15", "z18"}));
    EXPECT_EQ(clock, (std::vector<int>{10, 18}));
    EXPECT_EQ(s.nowMs(), 20);
    s.advanceTo(30);
    EXPECT_EQ(log.seen.back(), "y25");
}

TEST(Scheduler, ClearedCallsNeverRunAndReleaseTheirOwner) {
    Scheduler s;
    Log log;
    auto owner = std::make_shared<int>(1);
    std::weak_ptr<int> watch = owner;
    auto held = Callback<>::lambda(owner, nullptr, [&] { log.seen.push_back("held"); });
    owner.reset();
    plat::TimeoutId id = s.setTimeout(held, 10);
    // The local copy holds the owner too. It has to go, so that the pending entry is the only
    // holder left for the checks below.
    held = {};
    EXPECT_FALSE(watch.expired());  // a pending call holds its owner
    plat::TimeoutId later = s.setTimeout(log.note("later"), 10);
    // One due at the same time clears the other from inside the advance.
    s.setTimeout(Callback<>::fn([&] { s.clearTimeout(later); }), 5);
    s.clearTimeout(id);
    s.clearTimeout(id);      // twice: ignored
    s.clearTimeout(999999);  // unknown: ignored
    EXPECT_TRUE(watch.expired());
    s.advanceTo(50);
    EXPECT_TRUE(log.seen.empty());
    EXPECT_EQ(s.pendingCount(), 0u);
}

TEST(Scheduler, AFiredCallReleasesItsOwner) {
    Scheduler s;
    auto owner = std::make_shared<int>(1);
    std::weak_ptr<int> watch = owner;
    int calls = 0;
    s.setTimeout(Callback<>::lambda(owner, nullptr, [&] { ++calls; }), 1);
    // From here the pending entry alone keeps the owner alive, so the owner must be gone once that
    // entry has run.
    owner.reset();
    s.advanceTo(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(watch.expired());
}

TEST(Scheduler, TheClockNeverGoesBack) {
    Scheduler s;
    s.advanceTo(50);
    s.advanceTo(20);
    EXPECT_EQ(s.nowMs(), 50);
}

TEST(Scheduler, CounterFoldsIntoThirtyOneBits) {
    // getTimer() is origin plus now, folded into 0 to 2^31 - 1. With origin M - 10 and now 15 the
    // sum is M + 5, which reads 5; with origin -5 and now 0 it reads M - 5, never a negative
    // number.
    constexpr std::int64_t M = std::int64_t{1} << 31;
    struct Case {
        std::int64_t origin, now, expected;
    } cases[] = {
        {0, 0, 0},         {0, 1234, 1234}, {M - 1, 0, M - 1}, {M - 10, 15, 5},
        {M - 1, M, M - 1}, {-5, 0, M - 5},  {3 * M + 7, 0, 7},
    };
    for (const auto& c : cases) {
        Scheduler s(c.origin);
        s.advanceTo(c.now);
        EXPECT_EQ(s.getTimer(), c.expected) << "origin " << c.origin << " now " << c.now;
    }
}

// The time-out clock of the game measures elapsed time across the fold this way.
TEST(Scheduler, ElapsedTimeAcrossTheFoldStaysExact) {
    constexpr std::int64_t M = std::int64_t{1} << 31;
    Scheduler s(M - 3000);
    const std::int32_t start = s.getTimer();
    s.advanceTo(10000);
    // Widened to 64 bits before subtracting. The start reads M - 3000 and the end 7000, so the
    // difference is 10000 - M, and adding M once gives 10000. One addition is enough only while
    // the real time elapsed is below 2^31 ms.
    std::int64_t elapsed = static_cast<std::int64_t>(s.getTimer()) - start;
    EXPECT_LT(elapsed, 0);  // folded
    if (elapsed < 0) elapsed += M;
    EXPECT_EQ(elapsed, 10000);
}

}  // namespace
