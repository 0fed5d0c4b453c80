// The display tree counts the changes a stage would draw, so that a renderer can skip the
// frames where nothing that shows changed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/display/Clip.h"
#include "platform/display/Rect.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace {

using namespace plat;

// Stage over group over clip, text and rect, at indexes 0, 1 and 2 of the group. The building
// itself happens before a test starts counting, so it does not disturb the differences that are
// measured.
struct Tree {
    StagePtr stage = create<Stage>(100, 100);
    ContainerPtr group = create<Container>();
    ClipPtr clip = create<Clip>(3);
    TextFieldPtr text = create<TextField>();
    RectPtr rect = create<Rect>(10, 10, 0xff0000);
    Tree() {
        stage->addChild(group);
        group->addChild(clip);
        group->addChild(text);
        group->addChild(rect);
        text->setText("one");
    }
};

// Whether the step counted at least one change.
bool counts(const std::function<void()>& step) {
    // The count is shared by the display objects and not kept per tree, so its absolute value
    // means nothing here. Only the difference across the step is used, and the step must do
    // nothing else that counts.
    const auto before = DisplayObject::changeCount();
    step();
    return DisplayObject::changeCount() != before;
}

TEST(ChangeCount, EveryDrawnPropertyThatTakesANewValueCountsAndTheSameValueDoesNot) {
    Tree t;
    // The cases run in order on one shared tree, so they depend on each other. The tween to 7 is a
    // change because x was left at 5, and the depth case moves the rect from index 2 to 0. Hiding
    // the rect comes after the other rect cases, because a hidden object's changes would not
    // count. A new rect case belongs before it.
    const struct {
        const char* what;
        std::function<void()> change;
        std::function<void()> same;
    } cases[] = {
        {"x", [&] { t.rect->setX(5); }, [&] { t.rect->setX(5); }},
        {"y", [&] { t.rect->setY(5); }, [&] { t.rect->setY(5); }},
        {"scale", [&] { t.rect->setScaleX(2); }, [&] { t.rect->setScaleX(2); }},
        {"rotation", [&] { t.rect->setRotation(9); }, [&] { t.rect->setRotation(9); }},
        {"alpha", [&] { t.rect->setAlpha(0.5); }, [&] { t.rect->setAlpha(0.5); }},
        {"tween", [&] { t.rect->tweenSet("x", 7); }, [&] { t.rect->tweenSet("x", 7); }},
        {"fill", [&] { t.rect->setFillColor(0x00ff00); }, [&] { t.rect->setFillColor(0x00ff00); }},
        {"size", [&] { t.rect->setSize(20, 20); }, [&] { t.rect->setSize(20, 20); }},
        {"frame", [&] { t.clip->gotoAndStop(2); }, [&] { t.clip->gotoAndStop(2); }},
        {"art box",
         [&] {
             t.clip->setArtBox({0, 0, 9, 9}, 0x123456);
         },
         [&] {
             t.clip->setArtBox({0, 0, 9, 9}, 0x123456);
         }},
        {"name", [&] { t.clip->setName("n"); }, [&] { t.clip->setName("n"); }},
        {"text", [&] { t.text->setText("two"); }, [&] { t.text->setText("two"); }},
        {"text width", [&] { t.text->setWidth(50); }, [&] { t.text->setWidth(50); }},
        {"depth", [&] { t.group->setChildIndex(t.rect, 0); },
         [&] { t.group->setChildIndex(t.rect, 0); }},
        {"visible", [&] { t.rect->setVisible(false); }, [&] { t.rect->setVisible(false); }},
        {"stage size", [&] { t.stage->resize(200, 100), t.stage->deliverInput(); },
         [&] { t.stage->resize(200, 100), t.stage->deliverInput(); }},
    };
    for (const auto& c : cases) {
        // The change has to run first: it puts in place the value that the second call then sets
        // again.
        EXPECT_TRUE(counts(c.change)) << c.what;
        EXPECT_FALSE(counts(c.same)) << c.what << " set again";
    }
}

TEST(ChangeCount, ChildrenJoiningOrLeavingWhatShowsCount) {
    Tree t;
    auto extra = create<Rect>(5, 5);
    EXPECT_TRUE(counts([&] { t.group->addChild(extra); }));
    // The extra rect was added on top of the rect from the tree. Swapping them alters only the
    // drawing order, and that counts.
    EXPECT_TRUE(counts([&] { t.group->swapChildren(extra, t.rect); }));
    EXPECT_TRUE(counts([&] { t.group->removeChild(extra); }));
    // A subtree built off the stage counts once, when it is added.
    auto panel = create<Container>();
    // The extra rect left the group above, so both it and the panel are on no stage here, and
    // neither joining nor moving shows.
    EXPECT_FALSE(counts([&] {
        panel->addChild(extra);
        extra->setX(3);
    }));
    EXPECT_TRUE(counts([&] { t.stage->addChild(panel); }));
}

TEST(ChangeCount, WhatCannotShowDoesNotCountUntilItIsShown) {
    Tree t;
    // A hidden overlay whose coin bobs for ever.
    t.group->setVisible(false);
    // The group is on the stage but not visible, which silences its whole subtree. The new values
    // are still stored, so the single count from showing the group below is what tells a renderer
    // to draw them all.
    EXPECT_FALSE(counts([&] { t.rect->setY(40); }));
    EXPECT_FALSE(counts([&] { t.clip->gotoAndStop(3); }));
    EXPECT_FALSE(counts([&] { t.text->setText("hidden"); }));
    EXPECT_FALSE(counts([&] { t.group->addChild(create<Rect>(1, 1)); }));
    EXPECT_TRUE(counts([&] { t.group->setVisible(true); })) << "shown";
    // A hidden node itself: its own showing counts, nothing else.
    t.rect->setVisible(false);
    // The move to 77 goes uncounted and would stay undrawn if the showing that follows did not
    // count.
    EXPECT_FALSE(counts([&] { t.rect->setX(77); }));
    EXPECT_TRUE(counts([&] { t.rect->setVisible(true); }));
    // A tree that is on no stage.
    auto loose = create<Container>();
    auto child = create<Rect>(1, 1);
    loose->addChild(child);
    // Parent and child are both visible; being on no stage is enough to keep them from counting.
    EXPECT_FALSE(counts([&] { child->setAlpha(0.2); }));
}

TEST(ChangeCount, AMaskCountsWhereverItIsSinceItClipsWhatShows) {
    Tree t;
    auto mask = create<Rect>(10, 10);  // on no stage, and hidden
    mask->setVisible(false);
    EXPECT_TRUE(counts([&] { t.rect->setMask(mask); }));
    // The mask is hidden and has no parent, so by the rules of the test above it would not count.
    // It does because the rect it clips is on show.
    EXPECT_TRUE(counts([&] { mask->setX(4); }));
    EXPECT_TRUE(counts([&] { mask->setSize(3, 3); }));
    // Taking the mask off uncovers the rect, a change in itself, and from then on the mask is an
    // ordinary loose object again.
    EXPECT_TRUE(counts([&] { t.rect->setMask(nullptr); }));
    EXPECT_FALSE(counts([&] { mask->setX(8); })) << "no longer a mask";
}

TEST(ChangeCount, FocusingAnEntryCounts) {
    Tree t;
    // Done outside the measured steps, so that the change of type cannot be taken for the effect
    // of the focus.
    t.text->setType(TextFieldType::Input);
    EXPECT_TRUE(counts([&] { t.stage->setFocus(t.text); }));
    EXPECT_FALSE(counts([&] { t.stage->setFocus(t.text); }));
    EXPECT_TRUE(counts([&] { t.stage->setFocus(nullptr); }));
}

}  // namespace
