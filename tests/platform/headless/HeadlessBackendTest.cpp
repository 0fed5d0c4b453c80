/*
 * Checks the headless platform, where time passes only when a test advances it. Injected input and
 * resizes wait until the next frame, which then runs input, timers, HTTP, pollers, tweens, the
 * enter-frame event and drawing in that order. Most tests register listeners that append to a
 * vector, advance the clock by frames or by milliseconds, and compare the vector or the number of
 * frames run. The rest cover exit, teardown and the folding millisecond counter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/RecordingAnalytics.h"
#include "platform/backend/headless/RecordingApplication.h"
#include "platform/core/FrameLoop.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Rect.h"
#include "platform/display/Stage.h"
#include "platform/net/Http.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenService.h"

namespace {

using plat::Callback;
using plat::Event;
using plat::HeadlessBackend;
using plat::Listener;

// Makes callbacks and listeners that append a label to one shared list. They hold a pointer to
// this object, so none may run after it is gone.
struct Steps {
    std::vector<std::string> seen;
    Callback<> note(std::string s) {
        return Callback<>::fn([this, s] { seen.push_back(s); });
    }
    Listener hear(std::string s) {
        return Listener::fn([this, s](Event&) { seen.push_back(s); });
    }
};

// Stands in for the network: poll() marks its place in the frame, and start() refuses each request
// by filling in the reason and returning null.
struct PolledHttp : plat::HttpClient {
    Steps& steps;
    explicit PolledHttp(Steps& s) : steps(s) {}
    std::shared_ptr<plat::HttpLoad> start(const plat::HttpRequest&, plat::HttpHandlers,
                                          std::string& refusal) override {
        refusal = "offline";
        return nullptr;
    }
    void poll() override { steps.seen.push_back("3 http"); }
};

TEST(HeadlessBackend, OneFrameRunsItsStepsInTheFixedOrder) {
    HeadlessBackend hb;
    Steps steps;
    auto& p = hb.platform();
    // The steps are registered in the reverse of the expected order, so the result cannot come
    // from the order of registration.
    p.frames->setDrawHook([&] { steps.seen.push_back("6 draw"); });
    p.stage->addEventListener(Event::ENTER_FRAME, steps.hear("5 enterFrame"));
    p.tweens->to(plat::create<plat::Rect>(10, 10), 1000, {{"x", 100}},
                 plat::TweenOptions().onUpdate(steps.note("4 tween")));
    p.frames->addPoller(steps.note("3 poller"));
    hb.setHttp(std::make_shared<PolledHttp>(steps));
    // Due at 1 ms, and the first frame comes at 16 ms, so the timer fires in that frame.
    p.scheduler->setTimeout(steps.note("2 timer"), 1);
    // No resize is injected here: the one that a new backend has waiting serves as the input step.
    p.stage->addEventListener(Event::RESIZE, steps.hear("1 input"));
    ASSERT_EQ(hb.advanceFrames(1), 1);
    EXPECT_EQ(steps.seen, (std::vector<std::string>{"1 input", "2 timer", "3 http", "3 poller",
                                                    "4 tween", "5 enterFrame", "6 draw"}));
}

TEST(HeadlessBackend, FramesRunSixtyASecondOnTheVirtualClock) {
    HeadlessBackend hb;
    std::vector<std::int64_t> times;
    hb.platform().frames->addPoller(
        Callback<>::fn([&] { times.push_back(hb.scheduler()->nowMs()); }));
    EXPECT_EQ(hb.advanceMs(100), 6);
    // Frame n is due at n * 1000 / 60, rounded down: frame 2 at 33, frame 4 at 66. Working from
    // the frame number keeps the rounding from adding up; steps of a fixed 16 ms would put frame
    // 60 at 960 instead of 1000.
    EXPECT_EQ(times, (std::vector<std::int64_t>{16, 33, 50, 66, 83, 100}));
    EXPECT_EQ(hb.advanceMs(10), 0);  // the next frame is due at 116
    EXPECT_EQ(hb.nowMs(), 110);
    EXPECT_EQ(hb.advanceMs(6), 1);
    EXPECT_EQ(times.back(), 116);
    // Seven frames have run so far, and 53 more make 60, which is exactly one second.
    hb.advanceFrames(53);
    EXPECT_EQ(hb.frameNumber(), 60);
    EXPECT_EQ(hb.nowMs(), 1000);
}

TEST(HeadlessBackend, TheStartResizeAndInjectedInputArriveInTheNextFrame) {
    HeadlessBackend hb;
    auto stage = hb.stage();
    std::vector<std::string> seen;
    stage->addEventListener(Event::RESIZE, Listener::fn([&](Event&) {
                                seen.push_back("resize " +
                                               std::to_string(int(stage->stageWidth())) + "x" +
                                               std::to_string(int(stage->stageHeight())));
                            }));
    auto button = plat::create<plat::Rect>(200, 100);
    // The button covers x 100 to 300 and y 100 to 200 on the stage, so a tap at (150, 150) hits
    // it.
    button->setPosition(100, 100);
    stage->addChild(button);
    button->addEventListener(plat::MouseEvent::CLICK,
                             Listener::fn([&](Event&) { seen.push_back("click"); }));
    stage->addEventListener(plat::KeyboardEvent::KEY_UP,
                            Listener::fn([&](Event&) { seen.push_back("keyUp"); }));
    stage->addEventListener(Event::DEACTIVATE,
                            Listener::fn([&](Event&) { seen.push_back("deactivate"); }));

    hb.advanceFrames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"resize 720x1280"}));

    hb.tap(150, 150);
    hb.tap(500, 500);  // misses the button
    hb.key(plat::Keys::ESCAPE);
    hb.deactivate();
    hb.resize(1080, 1920);
    // Still only the first resize: the calls above queue their input and dispatch nothing
    // themselves.
    EXPECT_EQ(seen.size(), 1u);
    hb.advanceFrames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"resize 720x1280", "click", "keyUp", "deactivate",
                                              "resize 1080x1920"}));
}

TEST(HeadlessBackend, NoFrameRunsAfterTheApplicationExits) {
    HeadlessBackend hb;
    Steps steps;
    auto& p = hb.platform();
    p.stage->addEventListener(Event::ENTER_FRAME, steps.hear("enterFrame"));
    // Frame 1 at 16 ms is too early for this timer, so it fires in frame 2 at 33 ms.
    p.scheduler->setTimeout(Callback<>::fn([&] { p.app->exit(); }), 20);
    EXPECT_EQ(hb.advanceFrames(1), 1);
    EXPECT_EQ(hb.advanceFrames(5), 0);  // frame 2 stops right after its timers
    EXPECT_EQ(steps.seen, (std::vector<std::string>{"enterFrame"}));
    EXPECT_EQ(hb.advanceMs(1000), 0);
    EXPECT_EQ(hb.application().exitCount(), 1);
    // Frame 2 counts here because it began, although advanceFrames() did not report it as run.
    EXPECT_EQ(hb.frameNumber(), 2);
}

TEST(HeadlessBackend, ItsDestructionUninstallsAndReleasesWhatRunning) {
    std::weak_ptr<int> owner;
    {
        HeadlessBackend hb;
        EXPECT_TRUE(plat::hasPlatform());
        auto o = std::make_shared<int>(0);
        owner = o;
        // This timer is still pending and the poller below still installed when the backend goes,
        // so the last check fails if either callback survives and holds o.
        hb.scheduler()->setTimeout(Callback<>::lambda(o, nullptr, [] {}), 10000);
        hb.frames()->addPoller(Callback<>::lambda(o, &owner, [] {}));
        hb.platform().analytics->screenView("SECTION_MENU");
        EXPECT_EQ(hb.analytics().screenViews(), (std::vector<std::string>{"SECTION_MENU"}));
    }
    EXPECT_FALSE(plat::hasPlatform());
    EXPECT_TRUE(owner.expired());
}

TEST(HeadlessBackend, TheCounterCanStartNearItsFold) {
    constexpr std::int64_t M = std::int64_t{1} << 31;
    plat::HeadlessOptions options;
    options.counterOriginMs = M - 50;
    HeadlessBackend hb(options);
    // The counter starts at its origin and folds to 0 at M: after 100 ms it would be M + 50, which
    // reads as 50.
    EXPECT_EQ(hb.scheduler()->getTimer(), M - 50);
    hb.advanceMs(100);
    EXPECT_EQ(hb.scheduler()->getTimer(), 50);
}

}  // namespace
