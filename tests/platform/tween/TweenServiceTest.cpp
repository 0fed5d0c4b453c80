/*
 * Steps a TweenService by hand over simple boxes of named numbers and checks values, callbacks and
 * lifetimes at exact times. A step first sets the values of the tweens, then runs the completions
 * of those that ended, which is what lets a completion read other targets or remove tweens. The
 * Easing tests check the curves by themselves: their ends, some points between, and the fallback
 * for an unknown name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Trace.h"
#include "platform/tween/TweenService.h"

namespace {

using plat::Callback;
using plat::TweenOptions;
using plat::TweenService;
using plat::TweenValue;

// A target backed by a map. It returns false for a name it doesn't have and adds nothing, so a
// mistyped property can't create a new entry.
struct Box : plat::Tweenable {
    std::map<std::string, double> v{{"x", 0}, {"y", 0}, {"alpha", 1}};
    bool tweenGet(const std::string& name, double& out) const override {
        auto it = v.find(name);
        if (it == v.end()) return false;
        out = it->second;
        return true;
    }
    bool tweenSet(const std::string& name, double value) override {
        auto it = v.find(name);
        if (it == v.end()) return false;
        it->second = value;
        return true;
    }
};

class TweenTest : public ::testing::Test {
  protected:
    void step(std::int64_t ms) {
        // step() of the service takes an absolute time, so the fixture adds up the increments,
        // starting from 0.
        now_ += ms;
        tweens_.step(now_);
    }
    TweenService tweens_;
    std::int64_t now_ = 0;
    std::vector<std::string> log_;
    Callback<> note(std::string what) {
        // The callback writes to the fixture's log through this, and keeps its own copy of the
        // text.
        return Callback<>::fn([this, what] { log_.push_back(what); });
    }
};

TEST_F(TweenTest, ValuesFollowTheCurveAndEndExactlyOnTheTarget) {
    auto box = std::make_shared<Box>();
    tweens_.to(box, 100, {{"x", 100}, {"y", -50}});
    auto quad = std::make_shared<Box>();
    tweens_.to(quad, 100, {{"x", 100}}, "easeInQuad");
    // Half of the time: without a named ease the values are halfway, 50 and -25, while easeInQuad
    // gives 0.5 * 0.5 = 0.25 of the way, 25.
    step(50);
    EXPECT_DOUBLE_EQ(box->v["x"], 50);
    EXPECT_DOUBLE_EQ(box->v["y"], -25);
    EXPECT_DOUBLE_EQ(quad->v["x"], 25);
    step(60);  // past the end: clamped to the target
    EXPECT_DOUBLE_EQ(box->v["x"], 100);
    EXPECT_DOUBLE_EQ(quad->v["x"], 100);
    EXPECT_EQ(tweens_.count(), 0u);
}

TEST_F(TweenTest, CompletionsRunAfterEveryFinalValueOfTheStepIsSet) {
    auto a = std::make_shared<Box>();
    auto b = std::make_shared<Box>();
    double bSeenByA = -1;
    // This tween is made first and its completion runs before b's. It can see 20 in b only if both
    // targets get their final values before any completion runs.
    tweens_.to(a, 100, {{"x", 10}},
               TweenOptions().onComplete(Callback<>::fn([&] { bSeenByA = b->v["x"]; })));
    tweens_.to(b, 100, {{"x", 20}}, TweenOptions().onComplete(note("b")));
    step(100);
    EXPECT_DOUBLE_EQ(bSeenByA, 20);
    EXPECT_EQ(log_, (std::vector<std::string>{"b"}));
}

TEST_F(TweenTest, NeverCompletesInsideTheCallThatMadeIt) {
    auto box = std::make_shared<Box>();
    // Even with a duration of 0 nothing changes or completes here. The caller can finish its own
    // setup before the callback comes, at the next step.
    tweens_.to(box, 0, {{"x", 5}}, TweenOptions().onComplete(note("done")));
    EXPECT_TRUE(log_.empty());
    EXPECT_DOUBLE_EQ(box->v["x"], 0);
    step(16);
    EXPECT_EQ(log_, (std::vector<std::string>{"done"}));
    EXPECT_DOUBLE_EQ(box->v["x"], 5);
}

TEST_F(TweenTest, RelativeTargetsCountFromTheValueAtTheStartAfterTheDelay) {
    struct Case {
        TweenValue goal;
        // The goal counted from 10, the value when the delay ends: by(5) gives 15 and by(-5) gives
        // 5, while a plain 3 is absolute. Counted from the value at creation, 1, by(5) would end
        // at 6.
        double expected;
    } cases[] = {{TweenValue::by(5), 15}, {TweenValue::by(-5), 5}, {TweenValue(3), 3}};
    for (const auto& c : cases) {
        auto box = std::make_shared<Box>();
        box->v["x"] = 1;
        tweens_.to(box, 100, {{"x", c.goal}}, TweenOptions().delay(50));
        step(40);
        EXPECT_DOUBLE_EQ(box->v["x"], 1) << "untouched during the delay";
        box->v["x"] = 10;  // moved before the tween starts
        // The delay of 50 ends exactly here, so the tween reads its start value now and has made
        // no progress yet.
        step(10);
        EXPECT_DOUBLE_EQ(box->v["x"], 10);
        step(100);
        EXPECT_DOUBLE_EQ(box->v["x"], c.expected);
    }
}

TEST_F(TweenTest, FromShowsTheGivenValuesAtOnceAndEndsWhereTheTargetWas) {
    auto box = std::make_shared<Box>();
    box->v["alpha"] = 0.8;
    // The given values are the start, and the present ones become the end. alpha runs from 0 to
    // 0.8, and x, relative to its present 0, from -20 back to 0.
    tweens_.from(box, 100, {{"alpha", 0}, {"x", TweenValue::by(-20)}});
    EXPECT_DOUBLE_EQ(box->v["alpha"], 0);
    EXPECT_DOUBLE_EQ(box->v["x"], -20);
    step(100);
    EXPECT_DOUBLE_EQ(box->v["alpha"], 0.8);
    EXPECT_DOUBLE_EQ(box->v["x"], 0);
}

TEST_F(TweenTest, KillingByTargetOrAllRemovesWithoutCompletion) {
    auto a = std::make_shared<Box>();
    auto b = std::make_shared<Box>();
    tweens_.to(a, 100, {{"x", 100}}, TweenOptions().onComplete(note("a1")));
    tweens_.to(a, 100, {{"y", 100}}, TweenOptions().onComplete(note("a2")));
    tweens_.to(b, 100, {{"x", 100}}, TweenOptions().onComplete(note("b")));
    step(50);
    // Takes out both tweens of this target, x and y, and leaves b's running.
    tweens_.killTweensOf(a);
    EXPECT_FALSE(tweens_.isTweening(a.get()));
    step(50);
    EXPECT_DOUBLE_EQ(a->v["x"], 50);  // stays where it was
    EXPECT_EQ(log_, (std::vector<std::string>{"b"}));

    // Made after an earlier kill of the same target, so killing tweens doesn't bar the target from
    // new ones.
    tweens_.to(a, 100, {{"x", 0}}, TweenOptions().onComplete(note("a3")));
    tweens_.to(b, 100, {{"x", 0}}, TweenOptions().onComplete(note("b2")));
    tweens_.killAll();
    EXPECT_EQ(tweens_.count(), 0u);
    step(200);
    EXPECT_EQ(log_, (std::vector<std::string>{"b"}));
}

// A screen that leaves from one tween's completion removes every tween: another tween that
// ended in the same step must not call back into the screen that has gone.
TEST_F(TweenTest, KillAllFromACompletionCancelsTheOtherPendingCompletions) {
    auto a = std::make_shared<Box>();
    auto b = std::make_shared<Box>();
    tweens_.to(a, 100, {{"x", 1}}, TweenOptions().onComplete(Callback<>::fn([&] {
        log_.push_back("a");
        // Both tweens end in this step, so b's completion is already waiting when a's runs.
        // killAll() has to cancel waiting completions as well as running tweens.
        tweens_.killAll();
    })));
    tweens_.to(b, 100, {{"x", 1}}, TweenOptions().onComplete(note("b")));
    step(100);
    EXPECT_EQ(log_, (std::vector<std::string>{"a"}));
    EXPECT_DOUBLE_EQ(b->v["x"], 1);  // its values were already final
}

TEST_F(TweenTest, AChainedTweenStartsInTheNextStep) {
    auto box = std::make_shared<Box>();
    tweens_.to(box, 100, {{"y", 550}}, TweenOptions().onComplete(Callback<>::fn([&] {
        // Made while the step at 100 is still running its completions. It counts from that time
        // and from y = 550, so 50 ms later it is halfway to 600, at 575.
        tweens_.to(box, 100, {{"y", 600}}, TweenOptions().onComplete(note("back")));
    })));
    step(100);
    EXPECT_DOUBLE_EQ(box->v["y"], 550);
    EXPECT_EQ(tweens_.count(), 1u);
    step(50);
    EXPECT_DOUBLE_EQ(box->v["y"], 575);
    step(50);
    EXPECT_EQ(log_, (std::vector<std::string>{"back"}));
}

TEST_F(TweenTest, ARunningTweenHoldsItsTargetAndCallbacksUntilItEnds) {
    std::weak_ptr<Box> target;
    std::weak_ptr<int> owner;
    {
        auto box = std::make_shared<Box>();
        auto o = std::make_shared<int>(0);
        tweens_.to(box, 100, {{"x", 1}},
                   TweenOptions()
                       .onComplete(Callback<>::lambda(o, nullptr, [] {}))
                       .onUpdate(Callback<>::lambda(o, &owner, [] {})));
        // Only weak references leave the block, so from here the service alone keeps the box and
        // the callbacks' owner alive.
        target = box;
        owner = o;
    }
    step(50);
    EXPECT_FALSE(target.expired());
    EXPECT_FALSE(owner.expired());
    step(50);
    EXPECT_TRUE(target.expired());
    EXPECT_TRUE(owner.expired());
}

TEST_F(TweenTest, OnUpdateRunsAfterEachChangeOfTheValues) {
    auto box = std::make_shared<Box>();
    std::vector<double> seen;
    tweens_.to(box, 30, {{"x", 30}},
               TweenOptions().onUpdate(Callback<>::fn([&] { seen.push_back(box->v["x"]); })));
    step(10);
    step(10);
    step(10);
    // The tween ended at 30, so this fourth step must not add another update.
    step(10);
    EXPECT_EQ(seen, (std::vector<double>{10, 20, 30}));
}

TEST_F(TweenTest, StartTimeComesFromTheClockWhenOneIsSet) {
    std::int64_t clock = 0;
    tweens_.setClock([&] { return clock; });
    tweens_.step(0);
    clock = 40;  // made during a timer that fired at 40 within the frame
    auto box = std::make_shared<Box>();
    tweens_.to(box, 100, {{"x", 100}});
    // The tween was made at 40, so only 10 of its 100 ms have passed and x is 10. Counted from the
    // last step, at 0, it would already be 50.
    tweens_.step(50);
    EXPECT_DOUBLE_EQ(box->v["x"], 10);
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    const char* required[] = {
        "linear",        "easeInQuad",     "easeOutQuad",   "easeInOutQuad", "easeInCubic",
        "easeOutCubic",  "easeInOutCubic", "easeInQuart",   "easeOutQuart",  "easeInOutQuart",
        "easeInExpo",    "easeOutExpo",    "easeInOutExpo", "easeInBack",    "easeOutBack",
        "easeInOutBack", "easeOutElastic", "easeOutBounce", "easeInSine",    "easeOutSine",
        "easeInOutSine",
    };
    const auto& names = plat::easeNames();
    // The list may hold more names than these; the loop after this one checks whatever is in it.
    for (const char* r : required) {
        EXPECT_NE(std::find(names.begin(), names.end(), r), names.end()) << r;
    }
    for (const auto& n : names) {
        plat::EaseFn f = plat::findEase(n);
        ASSERT_NE(f, nullptr) << n;
        // A small tolerance, because curves built on sines or powers may miss 0 and 1 by a
        // rounding error.
        EXPECT_NEAR(f(0.0), 0.0, 1e-12) << n;
        EXPECT_NEAR(f(1.0), 1.0, 1e-12) << n;
        EXPECT_TRUE(std::isfinite(f(0.5))) << n;
    }
    // Spot values of the shapes.
    EXPECT_DOUBLE_EQ(plat::findEase("easeOutQuad")(0.5), 0.75);
    // The two halves of an in-out curve meet in the middle, halfway in both time and value.
    EXPECT_DOUBLE_EQ(plat::findEase("easeInOutCubic")(0.5), 0.5);
    EXPECT_LT(plat::findEase("easeInBack")(0.2), 0.0);   // pulls back first
    EXPECT_GT(plat::findEase("easeOutBack")(0.8), 1.0);  // overshoots
    EXPECT_GT(plat::findEase("easeOutElastic")(0.2), 1.0);
}

TEST(Easing, AnUnknownNameRunsLinearAndIsTracedOnce) {
    std::vector<std::string> lines;
    plat::setTraceSink([&](const std::string& l) { lines.push_back(l); });
    // findEase reports an unknown name by null and writes no trace line; the single line counted
    // below comes from easeOrLinear.
    EXPECT_EQ(plat::findEase("easeSideways"), nullptr);
    plat::EaseFn f = plat::easeOrLinear("easeSideways");
    plat::easeOrLinear("easeSideways");
    // The sink refers to the local list, so it has to be removed before the test returns.
    plat::setTraceSink(nullptr);
    EXPECT_DOUBLE_EQ(f(0.3), 0.3);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("easeSideways"), std::string::npos);
}

}  // namespace
