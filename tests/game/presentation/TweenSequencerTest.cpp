/*
 * Checks two timed sequencers. One moves a list of items across its layer one at a time, with a
 * call-back on each arrival and one at the end; the other calls a step function a set number of
 * times at a fixed interval. Call-backs write to a shared log, so its contents prove both their
 * number and their order. The later tests deal with lifetime: a run keeps its sequencer alive,
 * while a run that ended, stopped or was replaced must not keep the owner of its call-backs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PresentationPlatform.h"
#include "lib/TweenBashAni.h"
#include "lib/TweenRepeat.h"
#include "platform/display/Rect.h"

namespace presentation_test {
namespace {

class TweenSequencerTest : public PresentationPlatform {
  protected:
    std::vector<plat::DisplayObjectPtr> items(int n) {
        std::vector<plat::DisplayObjectPtr> out;
        for (int i = 0; i < n; ++i) out.push_back(plat::create<plat::Rect>(10, 10));
        return out;
    }
    std::vector<std::string> log;
};

TEST_F(TweenSequencerTest, BashAniMovesItemsOneAtATimeAndReportsEachArrivalThenTheEnd) {
    auto ani = plat::create<TweenBashAni>();
    auto list = items(3);
    // Taken before the run starts, because the item call-back below looks at the layer through
    // this variable.
    auto layer = ani->itemLayer();
    // Start (10, 20), end (300, 400), end scale 0.5 both ways, end alpha 0.2, then 0.2 seconds for
    // each item.
    ani->fnSetInit(list, 10, 20, 300, 400, 0.5, 0.5, 0.2, 0.2, "easeOutExpo",
                   TweenBashAni::ItemFn::fn([&](int32_t total, int32_t done) {
                       log.push_back(std::to_string(total) + "," + std::to_string(done));
                       EXPECT_EQ(layer->numChildren(), 0);  // the item has left on arrival
                       // The done count starts at 1, so the item that has just arrived is at index
                       // done - 1.
                       EXPECT_DOUBLE_EQ(list[static_cast<std::size_t>(done - 1)]->x(), 300);
                       EXPECT_DOUBLE_EQ(list[static_cast<std::size_t>(done - 1)]->alpha(), 0.2);
                   }),
                   TweenBashAni::DoneFn::fn([&] { log.push_back("done"); }));
    // The first item is on the layer at its start position as soon as the run is set up, before
    // any time has passed.
    EXPECT_EQ(layer->numChildren(), 1);
    EXPECT_EQ(layer->getChildAt(0), list[0]);
    EXPECT_EQ(list[0]->x(), 10);
    EXPECT_EQ(list[0]->y(), 20);

    std::vector<plat::DisplayObject*> shown;
    // 60 steps of 16 ms make 960 ms, enough for three moves of 200 ms, and each move spans about
    // 12 steps, so no item can slip by unseen.
    for (int i = 0; i < 60; ++i) {
        advanceMs(16);
        EXPECT_LE(layer->numChildren(), 1);
        // Notes an item only when it differs from the last one noted. Three entries in list order
        // thus mean that each was shown in a single stretch.
        if (layer->numChildren() == 1 &&
            (shown.empty() || shown.back() != layer->getChildAt(0).get())) {
            shown.push_back(layer->getChildAt(0).get());
        }
    }
    EXPECT_EQ(log, (std::vector<std::string>{"3,1", "3,2", "3,3", "done"}));
    EXPECT_EQ(shown,
              (std::vector<plat::DisplayObject*>{list[0].get(), list[1].get(), list[2].get()}));
    EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_DOUBLE_EQ(list[2]->scaleX(), 0.5);
    EXPECT_DOUBLE_EQ(list[2]->y(), 400);
}

TEST_F(TweenSequencerTest, BashAniRestartedMidRunDropsTheOldRun) {
    auto ani = plat::create<TweenBashAni>();
    auto second = items(1);
    ani->fnSetInit(
        items(3), 0, 0, 100, 0, 1, 1, 1, 0.1, "linear",
        TweenBashAni::ItemFn::fn([&](int32_t total, int32_t done) {
            log.push_back("old " + std::to_string(total) + "," + std::to_string(done));
            if (done == 1) {
                // Restarts the sequencer from inside its own item call-back, the hardest moment:
                // the old run is still on the call stack and must not go on to its second item.
                ani->fnSetInit(
                    second, 0, 0, 50, 0, 1, 1, 1, 0.1, "linear",
                    TweenBashAni::ItemFn::fn([&](int32_t t, int32_t d) {
                        log.push_back("new " + std::to_string(t) + "," + std::to_string(d));
                    }),
                    TweenBashAni::DoneFn::fn([&] { log.push_back("new done"); }));
            }
        }),
        TweenBashAni::DoneFn::fn([&] { log.push_back("old done"); }));
    advanceMs(1000);
    // The old run had three items but reports only its first, and its done call never comes.
    EXPECT_EQ(log, (std::vector<std::string>{"old 3,1", "new 1,1", "new done"}));
    EXPECT_EQ(tweens->count(), 0u);
}

TEST_F(TweenSequencerTest, BashAniRunsOnWhenItsOwnerLetsGoAndIsFreedAfter) {
    std::weak_ptr<TweenBashAni> watch;
    {
        auto ani = plat::create<TweenBashAni>();
        watch = ani;
        // The item call-back is left empty, so the run has to cope with having none.
        ani->fnSetInit(items(2), 0, 0, 10, 10, 1, 1, 1, 0.05, "easeOutExpo", {},
                       TweenBashAni::DoneFn::fn([&] { log.push_back("done"); }));
    }
    // The test's pointer is gone, yet the unfinished run keeps the sequencer. Two moves of 50 ms
    // end well within the 500 ms below, and then it must be freed.
    EXPECT_FALSE(watch.expired());
    advanceMs(500);
    EXPECT_EQ(log, std::vector<std::string>{"done"});
    EXPECT_TRUE(watch.expired());
}

TEST_F(TweenSequencerTest, RepeatWithCountOneStepsOnceAfterOneIntervalThenEnds) {
    auto repeat = plat::create<TweenRepeat>();
    repeat->fnSetInit(1, 0.5, 7,
                      TweenRepeat::StepFn::fn([&](int32_t v) { log.push_back(std::to_string(v)); }),
                      TweenRepeat::DoneFn::fn([&] { log.push_back("done"); }));
    // The interval is 500 ms, so this stops 1 ms short: the first step comes after a full interval
    // and not at the start. The step and the done call then arrive in the same millisecond.
    advanceMs(499);
    EXPECT_TRUE(log.empty());
    advanceMs(1);
    EXPECT_EQ(log, (std::vector<std::string>{"7", "done"}));
    // Time for ten more intervals; a timer left running would add to the log.
    advanceMs(5000);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TweenSequencerTest, RepeatPassesTheValueCutToAnIntegerToEveryStep) {
    std::weak_ptr<TweenRepeat> watch;
    {
        auto repeat = plat::create<TweenRepeat>();
        watch = repeat;
        // 2.9 reaches each step as 2, cut and not rounded to 3. It is a fixed value, not a
        // counter, so all three steps log the same.
        repeat->fnSetInit(3, 0.1, 2.9, TweenRepeat::StepFn::fn([&](int32_t v) {
                              log.push_back(std::to_string(v));
                          }),
                          TweenRepeat::DoneFn::fn([&] { log.push_back("done"); }));
    }
    advanceMs(1000);
    EXPECT_EQ(log, (std::vector<std::string>{"2", "2", "2", "done"}));
    EXPECT_TRUE(watch.expired());  // the running timer held it, and let go at the end
}

TEST_F(TweenSequencerTest, RepeatRestartedMidRunStopsTheOldTimer) {
    auto repeat = plat::create<TweenRepeat>();
    repeat->fnSetInit(5, 0.1, 1,
                      TweenRepeat::StepFn::fn([&](int32_t v) { log.push_back(std::to_string(v)); }),
                      TweenRepeat::DoneFn::fn([&] { log.push_back("old done"); }));
    // At 100 ms an interval the old timer has stepped at 100 and 200. The restart comes before its
    // third step, so neither that step nor its done call is logged.
    advanceMs(250);
    repeat->fnSetInit(1, 0.1, 9,
                      TweenRepeat::StepFn::fn([&](int32_t v) { log.push_back(std::to_string(v)); }),
                      TweenRepeat::DoneFn::fn([&] { log.push_back("done"); }));
    advanceMs(1000);
    EXPECT_EQ(log, (std::vector<std::string>{"1", "1", "9", "done"}));
}

// A panel that keeps its sequencers and passes its own methods, as the duel's panels do.
class SequencerOwner : public plat::Container {
  public:
    void construct() override {
        plat::Container::construct();
        // The owner holds both sequencers, but only this one is also a child on its display list.
        ani = plat::create<TweenBashAni>();
        addChild(ani);
        repeat = plat::create<TweenRepeat>();
    }
    void runBoth() {
        std::vector<plat::DisplayObjectPtr> list{plat::create<plat::Rect>(10, 10)};
        // The sequencers now call into the object that owns them. If they kept these call-backs
        // after a run, owner and sequencer could hold each other for good, which the next two
        // tests rule out.
        ani->fnSetInit(list, 0, 0, 10, 10, 1, 1, 1, 0.05, "linear",
                       plat::bind(this, &SequencerOwner::onItem),
                       plat::bind(this, &SequencerOwner::onDone));
        repeat->fnSetInit(2, 0.05, 1, plat::bind(this, &SequencerOwner::onStep),
                          plat::bind(this, &SequencerOwner::onDone));
    }
    void onItem(int32_t, int32_t) { ++items; }
    void onStep(int32_t) { ++steps; }
    void onDone() { ++done; }

    std::shared_ptr<TweenBashAni> ani;
    std::shared_ptr<TweenRepeat> repeat;
    int items = 0, steps = 0, done = 0;
};

TEST_F(TweenSequencerTest, OwnerKeepingItsSequencersIsFreedOnceTheRunsEnd) {
    std::weak_ptr<SequencerOwner> watch;
    {
        auto owner = plat::create<SequencerOwner>();
        watch = owner;
        owner->runBoth();
        // Run inside the scope so that the counters can still be read. One item gives 1, two steps
        // give 2, and both runs share the done method, which gives 2.
        advanceMs(1000);
        EXPECT_EQ(owner->items, 1);
        EXPECT_EQ(owner->steps, 2);
        EXPECT_EQ(owner->done, 2);
    }
    EXPECT_TRUE(watch.expired());
}

TEST_F(TweenSequencerTest, OwnerIsFreedWhenItStopsOrRestartsItsSequencersMidRun) {
    std::weak_ptr<SequencerOwner> watch;
    {
        auto owner = plat::create<SequencerOwner>();
        watch = owner;
        owner->runBoth();
        // The single move and the repeat interval both take 50 ms, so after 20 ms neither run has
        // stepped or ended.
        advanceMs(20);
        // Stopped, and started anew without call-backs, before either run has ended.
        owner->repeat->fnStop();
        // The new run has no call-backs, so replacing the old one must also drop its hold on the
        // owner.
        owner->ani->fnSetInit({plat::create<plat::Rect>(10, 10)}, 0, 0, 10, 10, 1, 1, 1, 0.05);
    }
    // Tested before more time passes: the owner has to be free at once, not when the replacement
    // run ends. That run is then given time to finish without the owner.
    EXPECT_TRUE(watch.expired()) << "a stopped or replaced run still holds its owner";
    advanceMs(1000);
}

}  // namespace
}  // namespace presentation_test
