/*
 * Drives the recording sound backend by hand, with no real audio: loads stay pending until the
 * test fails one or a poll completes them, and channels move on by what advance is given. The
 * callbacks write into a local list or counter, so the expectations read both what was reported
 * and in what order.
 */
#include <gtest/gtest.h>

#include "platform/backend/headless/RecordingSound.h"

namespace {

TEST(RecordingSoundTest, LoadsWaitForTheTestOrThePollAndAbandonedOnesNeverReport) {
    plat::RecordingSound sound;
    std::vector<std::string> done;
    auto handlers = [&](const std::string& tag) {
        plat::SoundLoadHandlers h;
        h.onComplete = [&done, tag](std::shared_ptr<plat::Sound> s) {
            done.push_back(tag + ":" + s->name());
        };
        h.onIOError = [&done, tag](const std::string& r) { done.push_back(tag + " failed " + r); };
        return h;
    };
    auto a = sound.loadMusic("a.mp3", handlers("a"));
    auto b = sound.loadMusic("b.mp3", handlers("b"));
    sound.loadMusic("c.mp3", handlers("c"));
    EXPECT_TRUE(done.empty());
    a->abandon();
    EXPECT_EQ(sound.pendingLoads(), (std::vector<std::string>{"b.mp3", "c.mp3"}));
    // Abandoning took a.mp3 off the pending list, so there is nothing left to complete, the call
    // returns false and no line for "a" reaches done.
    EXPECT_FALSE(sound.completeLoad("a.mp3"));
    EXPECT_TRUE(sound.failLoad("b.mp3", "gone"));
    sound.poll();  // by hand unless asked otherwise
    EXPECT_EQ(sound.pendingLoads(), std::vector<std::string>{"c.mp3"});
    sound.setCompleteLoadsOnPoll(true);
    sound.poll();
    EXPECT_EQ(done, (std::vector<std::string>{"b failed gone", "c:c.mp3"}));
    EXPECT_TRUE(sound.pendingLoads().empty());
}

TEST(RecordingSoundTest, ChannelsKeepTheirPositionAfterStopAndOnlyEndedOnesNotify) {
    plat::RecordingSound sound;
    int ends = 0;
    auto first = sound.play(sound.effect("coin"), 0, 1, [&] { ++ends; });
    auto second = sound.play(sound.effect("win"), 50, 0.5, [&] { ++ends; });
    sound.advance(100);
    first->stop();
    sound.advance(100);
    EXPECT_EQ(first->position(), 100);
    // The second channel began at 50 and was playing through both advances: 50 + 100 + 100 = 250.
    // The first was stopped between them and stays at 100.
    EXPECT_EQ(second->position(), 250);
    sound.end(sound.plays()[0]);  // a stopped channel has no end
    sound.end(sound.plays()[1]);
    // Ending the same play twice must notify once. With the stopped first channel silent too, ends
    // is 1 and not 2 or 3.
    sound.end(sound.plays()[1]);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(sound.playing().empty());
    EXPECT_EQ(sound.plays()[1]->startPosition(), 50);
    EXPECT_EQ(sound.plays()[1]->volume(), 0.5);
}

}  // namespace
