/*
 * Feeds pointer, key, text and activation input to a stage and checks which events come out, on
 * which objects and in which order. Input is only queued at first; one call to deliver it works
 * through the queue, and listeners that write to a shared log show what was heard. Tests that read
 * the log in two rounds clear it in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Rect.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace {

using namespace plat;

// The log is a member, and listeners reach it through the fixture, which outlives the events sent
// within a test.
struct StageInput : ::testing::Test {
    StagePtr stage = create<Stage>(720, 1280);
    std::vector<std::string> heard;

    void listen(const DisplayObjectPtr& n, std::initializer_list<const char*> types) {
        for (const char* t : types) {
            // The listener captures a raw pointer. A shared one would make the node own a listener
            // that owns the node, and neither would be freed.
            n->addEventListener(t, Listener::fn([this, n = n.get()](Event& e) {
                                    // While an event bubbles, its current target is the node whose
                                    // listener is running. A mismatch puts "?" in the log and
                                    // fails the comparison.
                                    std::string who = e.currentTarget() == n ? n->name() : "?";
                                    heard.push_back(who + ":" + e.type());
                                }));
        }
    }
    // Leaving out the parent puts the rectangle straight on the stage, where its position is also
    // its stage position.
    RectPtr rect(const char* name, double x, double y, double w, double h,
                 const ContainerPtr& into = nullptr) {
        auto r = create<Rect>(w, h);
        r->setName(name);
        r->setPosition(x, y);
        (into ? into : stage)->addChild(r);
        return r;
    }
};

using Lines = std::vector<std::string>;

TEST_F(StageInput, TapDeliversPressReleaseClickAndBubbles) {
    auto panel = create<Container>();
    panel->setName("panel");
    stage->addChild(panel);
    auto btn = rect("btn", 10, 10, 50, 50, panel);
    listen(btn, {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK,
                 MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT});
    listen(panel, {MouseEvent::CLICK, MouseEvent::ROLL_OVER});
    // Starts at a value the click cannot give, so a click that never arrives fails the check
    // below.
    double localX = -1;
    btn->addEventListener(MouseEvent::CLICK, Listener::fn([&](Event& e) {
                              localX = static_cast<MouseEvent&>(e).localX();
                          }));
    stage->queueTap(20, 20);
    EXPECT_EQ(heard, Lines{}) << "queued input waits for the frame";
    stage->deliverInput();
    // The rollovers come before the press, outer object first, as the pointer was not over
    // anything yet. The panel hears the click after the button because the click bubbles up to it.
    EXPECT_EQ(heard, (Lines{"panel:rollOver", "btn:rollOver", "btn:mouseDown", "btn:mouseUp",
                            "btn:click", "panel:click"}));
    // The tap at 20 on a button that starts at 10 is 10 in the button's own coordinates. The panel
    // is at the origin and adds nothing.
    EXPECT_DOUBLE_EQ(localX, 10);
    heard.clear();
    stage->queuePointer(PointerKind::Move, 500, 500);
    stage->deliverInput();
    EXPECT_EQ(heard, (Lines{"btn:rollOut"})) << "panel's rollOut is not listened to";
}

TEST_F(StageInput, ClickOnlyWhenPressAndReleaseHitTheSameObject) {
    auto a = rect("a", 0, 0, 50, 50);
    auto b = rect("b", 100, 0, 50, 50);
    listen(a, {MouseEvent::CLICK, MouseEvent::MOUSE_DOWN});
    listen(b, {MouseEvent::CLICK, MouseEvent::MOUSE_UP});
    stage->queuePointer(PointerKind::Down, 10, 10);
    // The point 110 lies on b, which spans 100 to 150. The release goes to b, and neither object
    // gets a click.
    stage->queuePointer(PointerKind::Up, 110, 10);
    stage->deliverInput();
    EXPECT_EQ(heard, (Lines{"a:mouseDown", "b:mouseUp"}));
}

TEST_F(StageInput, BackKeyDefaultRunsUnlessPrevented) {
    int closes = 0;
    stage->onBackKeyDefault = [&] { ++closes; };
    // Captured by reference, so the flip further down changes what the same listener does in the
    // second round.
    bool prevent = true;
    stage->addEventListener(KeyboardEvent::KEY_DOWN, Listener::fn([&](Event& e) {
                                auto& k = static_cast<KeyboardEvent&>(e);
                                if (k.keyCode() == Keys::BACK && prevent) e.preventDefault();
                            }));
    stage->queueKey(Keys::BACK, true);
    stage->queueKey(Keys::BACK, false);
    stage->deliverInput();
    EXPECT_EQ(stage->backKeyDefaultCount(), 0);
    prevent = false;
    stage->queueKey(Keys::BACK, true);
    stage->queueKey(65, true);  // other keys have no default
    stage->deliverInput();
    // The prevented press of the first round added nothing, and neither did its key release or key
    // 65, which leaves one.
    EXPECT_EQ(stage->backKeyDefaultCount(), 1);
    EXPECT_EQ(closes, 1);
}

TEST_F(StageInput, KeysGoToTheFocusAndBubbleToTheStage) {
    stage->setName("stage");
    auto field = rect("field", 0, 0, 10, 10);
    listen(field, {KeyboardEvent::KEY_DOWN});
    listen(stage, {KeyboardEvent::KEY_DOWN});
    stage->setFocus(field);
    stage->queueKey(13, true);
    stage->deliverInput();
    EXPECT_EQ(heard, (Lines{"field:keyDown", "stage:keyDown"}));
    heard.clear();
    // The focus is not cleared by hand. The stage has to notice that the field has left and take
    // the key itself.
    stage->removeChild(field);
    stage->queueKey(13, true);
    stage->deliverInput();
    EXPECT_EQ(heard, (Lines{"stage:keyDown"})) << "a focus off the stage is ignored";
}

TEST_F(StageInput, ActivateAndDeactivateComeInPairsAndResizeReportsTheSize) {
    stage->setName("stage");
    listen(stage, {Event::ACTIVATE, Event::DEACTIVATE, Event::RESIZE});
    // The stage starts out active and reports only changes. Of true, false, false, true, true,
    // false, the first, third and fifth change nothing, which leaves deactivate, activate,
    // deactivate.
    for (bool a : {true, false, false, true, true, false}) stage->queueActivate(a);
    stage->resize(1080, 1920);
    stage->deliverInput();
    EXPECT_EQ(heard,
              (Lines{"stage:deactivate", "stage:activate", "stage:deactivate", "stage:resize"}));
    EXPECT_DOUBLE_EQ(stage->stageWidth(), 1080);
    EXPECT_DOUBLE_EQ(stage->stageHeight(), 1920);
    EXPECT_FALSE(stage->active());
}

TEST_F(StageInput, PointerStateHoldsNothingAlive) {
    // The fixture's stage already exists and is in this number, so only the rectangle made below
    // can move it.
    long before = DisplayObject::liveCount();
    {
        auto r = rect("r", 0, 0, 50, 50);
        stage->queuePointer(PointerKind::Down, 10, 10);
        // The press makes the rectangle both the pressed and the hovered object of the stage. The
        // stage must not own it through either, or the count would stay one higher after the
        // block.
        stage->deliverInput();
        stage->removeChild(r);
    }
    EXPECT_EQ(DisplayObject::liveCount(), before);
    // The object that was pressed is gone by now, so the release and the move have to cope with a
    // target that no longer exists.
    stage->queuePointer(PointerKind::Up, 10, 10);
    stage->queuePointer(PointerKind::Move, 20, 20);
    stage->deliverInput();
    EXPECT_EQ(stage->hovered(), nullptr) << "only the stage is under the pointer";
}

TEST_F(StageInput, TappedInputFieldTakesTypedText) {
    auto field = create<TextField>();
    field->setType(TextFieldType::Input);
    field->setMaxChars(3);
    stage->addChild(field);
    stage->queueText("lost");  // nothing focused yet
    stage->queueTap(5, 5);
    // The queue is worked in order: the tap gives the field the focus, then "abcd" is cut to "abc"
    // by the limit of 3, then backspace leaves "ab". Queued before the tap, this text would be
    // lost like the first.
    stage->queueText("abcd");
    stage->queueKey(Keys::BACKSPACE, true);
    stage->deliverInput();
    EXPECT_EQ(stage->focus(), field);
    EXPECT_EQ(field->text(), "ab");
}

}  // namespace
