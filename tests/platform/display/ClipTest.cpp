/*
 * Checks how a clip shows different children on different frames, and how frames move on. A clip
 * keeps its timeline children with their frame lists and, on a change of frame, puts in or takes
 * out those that differ, next to children added by code. The stage gives the beat: its enter-frame
 * dispatch advances playing clips in its tree and calls the listeners there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Clip.h"
#include "platform/display/Rect.h"
#include "platform/display/Stage.h"

namespace {

using namespace plat;

// Gives the names from the bottom child to the top one, so comparing lists checks the depth as
// well as who is there.
std::vector<std::string> childNames(const Container& c) {
    std::vector<std::string> out;
    for (const auto& ch : c.children()) out.push_back(ch->name());
    return out;
}

DisplayObjectPtr named(const char* name) {
    auto r = create<Rect>(1, 1);
    r->setName(name);
    return r;
}

using Names = std::vector<std::string>;

TEST(Clip, PerFrameChildrenComeAndGoAtTheirDepth) {
    auto clip = create<Clip>(4);
    // The second argument lists the frames a child is on, and the order of these calls sets the
    // depth: bg, then star, then ring. On frame 3 star therefore lies below ring, although ring
    // was on show first, on frame 1.
    clip->addTimelineChild(named("bg"), {1, 2, 3, 4});
    clip->addTimelineChild(named("star"), {2, 3});
    clip->addTimelineChild(named("ring"), {1, 3});
    clip->addChild(named("code"));  // added by code: above the timeline
    auto star = clip->getChildByName("star");
    EXPECT_EQ(star, nullptr) << "not on frame 1";

    const struct {
        int frame;
        Names names;
    } steps[] = {
        {1, {"bg", "ring", "code"}},
        {2, {"bg", "star", "code"}},
        {3, {"bg", "star", "ring", "code"}},
        {4, {"bg", "code"}},
        {0, {"bg", "ring", "code"}},  // below 1: first frame
        {99, {"bg", "code"}},         // past the end: last frame
    };
    // Kept from the step on frame 2 for the step on frame 3, so the steps have to run in this
    // order.
    DisplayObjectPtr starOn2;
    for (const auto& s : steps) {
        clip->gotoAndStop(s.frame);
        EXPECT_EQ(childNames(*clip), s.names) << "frame " << s.frame;
        if (s.frame == 2) starOn2 = clip->getChildByName("star");
        if (s.frame == 3) {
            EXPECT_EQ(clip->getChildByName("star"), starOn2) << "same object across frames";
        }
    }
    // The last step asked for frame 99 and the clip holds the clamped number, 4.
    EXPECT_EQ(clip->currentFrame(), 4);
}

TEST(Clip, ChildTakenAwayByCodeLeavesTheTimeline) {
    auto clip = create<Clip>(2);
    clip->addTimelineChild(named("TW"), {1, 2});
    clip->addTimelineChild(named("EN"), {1, 2});
    auto other = create<Container>();
    // Adding the child to another container takes it out of the clip. Its frame list still names 1
    // and 2, so the two frame changes below would pull it back if the clip had not let go of it.
    other->addChild(clip->getChildByName("EN"));
    clip->gotoAndStop(2);
    clip->gotoAndStop(1);
    EXPECT_EQ(childNames(*clip), Names{"TW"});
    EXPECT_EQ(other->numChildren(), 1);
}

TEST(Clip, PlayingClipsOnTheStageAdvanceAndLoop) {
    auto stage = create<Stage>(10, 10);
    auto clip = create<Clip>(3);
    auto offStage = create<Clip>(3);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_FALSE(clip->isPlaying()) << "made stopped";
    stage->addChild(clip);
    stage->dispatchEnterFrame();
    EXPECT_EQ(clip->currentFrame(), 1);
    clip->play();
    offStage->play();
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        stage->dispatchEnterFrame();
        seen.push_back(clip->currentFrame());
    }
    // From frame 1 of 3, four beats give 2, 3, then back to 1, then 2. The clip that is on no
    // stage was told to play too, but no beat reaches it.
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 1, 2}));
    EXPECT_EQ(offStage->currentFrame(), 1);
    // Going to a frame this way also ends the playing, so the next beat leaves the clip on 3.
    clip->gotoAndStop(3);
    stage->dispatchEnterFrame();
    EXPECT_EQ(clip->currentFrame(), 3);
}

TEST(Clip, FrameLabels) {
    auto clip = create<Clip>(4);
    clip->addFrameLabel("dark", 4);
    clip->gotoAndStop("dark");
    EXPECT_EQ(clip->currentFrame(), 4);
    EXPECT_EQ(clip->currentLabel(), "dark");
    try {
        // An unknown label throws and names the label. FAIL is reached only if it did not throw.
        clip->gotoAndStop("nope");
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("nope"), std::string::npos);
    }
}

TEST(Clip, EnterFrameReachesListenersOnTheStageOnlyAndSurvivesRemoval) {
    auto stage = create<Stage>(10, 10);
    auto a = create<Container>();
    auto b = create<Container>();
    auto off = create<Container>();
    stage->addChild(a);
    stage->addChild(b);
    std::vector<std::string> heard;
    a->addEventListener(Event::ENTER_FRAME, Listener::fn([&](Event&) {
                            // The container a was added first and is heard first. It removes b
                            // while the dispatch is still under way, so the dispatch has to check
                            // that a listener's object is still on the stage before calling it.
                            heard.push_back("a");
                            stage->removeChild(b);  // b must not hear this frame
                        }));
    b->addEventListener(Event::ENTER_FRAME, Listener::fn([&](Event&) { heard.push_back("b"); }));
    off->addEventListener(Event::ENTER_FRAME,
                          Listener::fn([&](Event&) { heard.push_back("off"); }));
    stage->dispatchEnterFrame();
    EXPECT_EQ(heard, std::vector<std::string>{"a"});
}

}  // namespace
