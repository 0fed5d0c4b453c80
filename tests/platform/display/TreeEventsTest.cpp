/*
 * Checks when the nodes of a display tree hear that they joined or left the stage, in which order,
 * and how long a node lives around a dispatch. The tests build small trees, attach listeners that
 * write to a local vector or flag, change the tree, and compare what was heard. In the first test
 * Log gathers the lines, and take() empties it, so a comparison covers only the changes since the
 * take() before it. The last test counts live nodes instead, to show that no cycle of owners is
 * left behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Clip.h"
#include "platform/display/Stage.h"

namespace {

using namespace plat;

// Records every tree event heard by the nodes it watches, as "name:type".
struct Log {
    std::vector<std::string> lines;
    void watch(const DisplayObjectPtr& n) {
        for (const char* t : {Event::ADDED_TO_STAGE, Event::REMOVED_FROM_STAGE}) {
            // Captures the raw pointer: the node holds this listener, so a shared pointer in it
            // would make the node own itself. It also captures the Log, which must stay in place
            // while watched nodes can still dispatch.
            n->addEventListener(t, Listener::fn([this, n = n.get()](Event& e) {
                                    lines.push_back(n->name() + ":" + e.type());
                                }));
        }
    }
    std::vector<std::string> take() { return std::exchange(lines, {}); }
};

using Lines = std::vector<std::string>;

TEST(TreeEvents, StageEventsOnlyOnRealAttachAndDetach) {
    auto stage = create<Stage>(100, 100);
    auto a = create<Container>();
    auto b = create<Container>();
    auto leaf = create<Container>();
    a->setName("a");
    b->setName("b");
    leaf->setName("leaf");
    Log log;
    for (auto& n : {a, b, leaf}) log.watch(n);

    a->addChild(leaf);
    EXPECT_EQ(log.take(), Lines{}) << "building off stage";

    stage->addChild(a);
    EXPECT_EQ(log.take(), (Lines{"a:addedToStage", "leaf:addedToStage"})) << "root first";

    stage->addChild(b);
    log.take();
    // leaf goes from one parent on the stage to another, so its stage is the same before and after
    // and neither event is due.
    b->addChild(leaf);
    EXPECT_EQ(log.take(), Lines{}) << "re-parenting within the stage";

    stage->setChildIndex(a, 1);
    stage->addChild(a);
    // From here leaf is a direct child of the stage, which is why removing a below is heard by a
    // alone.
    stage->addChildAt(leaf, 0);
    EXPECT_EQ(log.take(), Lines{}) << "depth changes and re-adding";

    stage->removeChild(a);
    EXPECT_EQ(log.take(), Lines{"a:removedFromStage"});

    a->addChild(leaf);
    EXPECT_EQ(log.take(), Lines{"leaf:removedFromStage"}) << "moved off stage by re-parenting";

    // The stage now holds b, then a with leaf inside. Removal therefore reports b first, then a,
    // then leaf, again parent before child.
    stage->addChild(a);
    stage->removeChildren();
    EXPECT_EQ(log.take(), (Lines{"a:addedToStage", "leaf:addedToStage", "b:removedFromStage",
                                 "a:removedFromStage", "leaf:removedFromStage"}));
}

TEST(TreeEvents, StageIsStillSetDuringRemovedFromStage) {
    auto stage = create<Stage>(100, 100);
    auto a = create<Container>();
    stage->addChild(a);
    bool hadStage = false;
    // The flag starts as false, so the test also fails if this listener never runs.
    a->addEventListener(Event::REMOVED_FROM_STAGE,
                        Listener::fn([&](Event&) { hadStage = a->stage() != nullptr; }));
    stage->removeChild(a);
    EXPECT_TRUE(hadStage);
    EXPECT_EQ(a->stage(), nullptr);
    EXPECT_EQ(a->parent(), nullptr);
}

TEST(TreeEvents, AddingRefusesCyclesAndBadIndexes) {
    auto a = create<Container>();
    auto b = create<Container>();
    a->addChild(b);
    EXPECT_THROW(b->addChild(a), std::invalid_argument);
    EXPECT_THROW(a->addChild(a), std::invalid_argument);
    // a has one child, so 0 and 1 are the only places to insert at.
    EXPECT_THROW(a->addChildAt(create<Container>(), 5), std::out_of_range);
    EXPECT_THROW(a->removeChild(create<Container>()), std::invalid_argument);
    // Asking for the index of a stranger answers -1, while removing one throws.
    EXPECT_EQ(a->getChildIndex(create<Container>()), -1);
}

TEST(TreeEvents, NodeRemovedDuringItsOwnDispatchLivesUntilTheDispatchEnds) {
    auto stage = create<Stage>(100, 100);
    std::weak_ptr<Container> weak;
    std::vector<std::string> heard;
    {
        auto child = create<Container>();
        weak = child;
        stage->addChild(child);
        // Captured by value below, because child ends with this block while the listener runs
        // after it.
        auto* raw = child.get();
        child->addEventListener(
            "poke", Listener::fn([&, raw](Event& e) {
                stage->removeChild(stage->getChildAt(0));  // drops the last owner
                heard.push_back(weak.expired() ? "dead" : "alive");
                heard.push_back(e.currentTarget() == raw ? "self" : "other");
            }));
        child->addEventListener("poke", Listener::fn([&](Event&) { heard.push_back("second"); }));
    }
    // The bubbling path was fixed when dispatch began: the stage still hears it.
    stage->addEventListener("poke", Listener::fn([&](Event&) { heard.push_back("stage"); }));
    Event e("poke", true);
    weak.lock()->dispatchEvent(e);
    EXPECT_EQ(heard, (std::vector<std::string>{"alive", "self", "second", "stage"}));
    // The listeners captured only raw and weak pointers to the child, so they do not keep it alive
    // once the dispatch is over.
    EXPECT_TRUE(weak.expired());
}

TEST(TreeEvents, ListenerThatDetachesASiblingDuringAddedToStageIsSafe) {
    auto stage = create<Stage>(100, 100);
    auto a = create<Container>();
    auto b = create<Container>();
    a->addChild(b);
    std::vector<std::string> heard;
    a->addEventListener(Event::ADDED_TO_STAGE, Listener::fn([&](Event&) {
                            heard.push_back("a");
                            a->removeChild(b);
                        }));
    b->addEventListener(Event::ADDED_TO_STAGE, Listener::fn([&](Event&) { heard.push_back("b"); }));
    stage->addChild(a);
    EXPECT_EQ(heard, std::vector<std::string>{"a"}) << "b left before its turn";
}

TEST(TreeEvents, LiveCountReturnsAfterATreeIsDropped) {
    // Compared as a difference, so nodes still alive from elsewhere do not matter.
    long before = DisplayObject::liveCount();
    {
        auto stage = create<Stage>(100, 100);
        auto clip = create<Clip>(3);
        clip->addTimelineChild(create<Container>(), {2, 3});
        auto inner = create<Container>();
        auto shape = create<Clip>();
        inner->addChild(shape);
        // shape is now both child and mask of inner: two references, but one node in the count.
        inner->setMask(shape);
        clip->addChild(inner);
        stage->addChild(clip);
        // A listener its owner holds on its child must not keep the pair alive.
        clip->addEventListener("x", Listener::fn([](Event&) {}));
        stage->queueTap(1, 1);
        stage->deliverInput();
        // The five are the stage, clip, the timeline child, inner and shape.
        EXPECT_EQ(DisplayObject::liveCount(), before + 5);
        stage->removeChildren();
    }
    EXPECT_EQ(DisplayObject::liveCount(), before);
}

}  // namespace
