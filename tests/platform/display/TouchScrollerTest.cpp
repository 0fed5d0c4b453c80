#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/MouseEvent.h"
#include "platform/display/Rect.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchScroller.h"

namespace {

using namespace plat;

// A 300 x 400 viewport at (100, 200) on a stage scaled by nothing, holding ten rows of
// 100 units: content 1000 high, so the scroll runs from 0 to 600.
struct Scene {
    StagePtr stage = create<Stage>(720, 1280);
    TouchScrollerPtr scroller = create<TouchScroller>(300, 400);
    std::vector<RectPtr> rows;
    std::vector<std::string> clicks;

    Scene() {
        stage->addChild(scroller);
        scroller->setPosition(100, 200);
        for (int i = 0; i < 10; ++i) {
            auto row = create<Rect>(300, 100, 0x336699);
            row->setName("row" + std::to_string(i));
            row->setY(i * 100.0);
            const std::string name = row->name();
            row->addEventListener(MouseEvent::CLICK,
                                  Listener::fn([this, name](Event&) { clicks.push_back(name); }));
            scroller->content()->addChild(row);
            rows.push_back(row);
        }
    }
    void pointer(PointerKind k, double x, double y) {
        stage->queuePointer(k, x, y);
        stage->deliverInput();
    }
    // Press at (x, y0), move in steps to (x + dx, y1), release there.
    void drag(double x, double y0, double y1, double dx = 0, int steps = 4) {
        pointer(PointerKind::Move, x, y0);
        pointer(PointerKind::Down, x, y0);
        for (int i = 1; i <= steps; ++i) {
            pointer(PointerKind::Move, x + dx * i / steps, y0 + (y1 - y0) * i / steps);
        }
        pointer(PointerKind::Up, x + dx, y1);
    }
    void tap(double x, double y) {
        pointer(PointerKind::Move, x, y);
        pointer(PointerKind::Down, x, y);
        pointer(PointerKind::Up, x, y);
    }
};

TEST(TouchScroller, DragMovesTheContentVerticallyWithinItsRange) {
    struct Case {
        const char* what;
        double y0, y1, dx;
        double expect;
    };
    const Case cases[] = {
        {"up by 150", 500, 350, 0, 150},
        {"sideways too: only the vertical part counts", 500, 350, 120, 150},
        {"down from the top stays at the top", 300, 500, 0, 0},
        {"far up", 590, 210, 0, 380},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        s.drag(200, c.y0, c.y1, c.dx);
        EXPECT_DOUBLE_EQ(s.scroller->scrollPosition(), c.expect);
        EXPECT_DOUBLE_EQ(s.scroller->content()->y(), -c.expect);
        EXPECT_DOUBLE_EQ(s.scroller->content()->x(), 0);
        EXPECT_FALSE(s.scroller->dragging());
    }
    // Drags add up until the end of the content.
    Scene s;
    s.drag(200, 590, 210);
    s.drag(200, 590, 210);
    EXPECT_DOUBLE_EQ(s.scroller->scrollPosition(), 600);
    EXPECT_DOUBLE_EQ(s.scroller->maxScroll(), 600);
}

TEST(TouchScroller, ADragNeverClicksTheRowItStartedOnWhileATapDoes) {
    Scene s;
    // A small wobble below the threshold is still a tap.
    s.drag(200, 250, 250 + TouchScroller::kDragThreshold - 1);
    EXPECT_EQ(s.clicks, std::vector<std::string>{"row0"});
    EXPECT_DOUBLE_EQ(s.scroller->scrollPosition(), 0);
    s.clicks.clear();

    // Past the threshold it scrolls, and the release over the same row clicks nothing.
    s.drag(200, 250, 250 - 2 * TouchScroller::kDragThreshold);
    s.drag(200, 250 - 2 * TouchScroller::kDragThreshold, 250);
    EXPECT_TRUE(s.clicks.empty());
    EXPECT_DOUBLE_EQ(s.scroller->scrollPosition(), 0);

    // Rows take taps again after a drag.
    s.tap(200, 250);
    EXPECT_EQ(s.clicks, std::vector<std::string>{"row0"});
}

TEST(TouchScroller, JumpsToAPointAndReportsEachChange) {
    Scene s;
    int changes = 0;
    s.scroller->addEventListener(TouchScroller::SCROLL,
                                 Listener::fn([&changes](Event&) { ++changes; }));
    s.scroller->scrollTo(250);
    EXPECT_DOUBLE_EQ(s.scroller->scrollPosition(), 250);
    EXPECT_EQ(changes, 1);
    s.scroller->scrollTo(250);
    EXPECT_EQ(changes, 1);  // no change, no report
    s.scroller->scrollTo(-40);
    EXPECT_DOUBLE_EQ(s.scroller->scrollPosition(), 0);
    s.scroller->scrollTo(5000);
    EXPECT_DOUBLE_EQ(s.scroller->scrollPosition(), 600);
    EXPECT_EQ(changes, 3);

    // At 600 the viewport shows content 600..1000: stage y 260 is content y 660, row 6.
    s.tap(200, 260);
    EXPECT_EQ(s.clicks, std::vector<std::string>{"row6"});
}

TEST(TouchScroller, ContentThatFitsDoesNotScroll) {
    StagePtr stage = create<Stage>(720, 1280);
    auto scroller = create<TouchScroller>(300, 400);
    stage->addChild(scroller);
    scroller->content()->addChild(create<Rect>(300, 350));
    EXPECT_DOUBLE_EQ(scroller->maxScroll(), 0);
    scroller->scrollTo(100);
    EXPECT_DOUBLE_EQ(scroller->scrollPosition(), 0);
    EXPECT_DOUBLE_EQ(create<TouchScroller>(300, 400)->maxScroll(), 0);  // empty
}

TEST(TouchScroller, OnlyTheViewportShowsAndTakesTaps) {
    Scene s;
    // Row 5 lies below the viewport (stage y 700..800) until the content scrolls.
    s.tap(200, 750);
    EXPECT_TRUE(s.clicks.empty());
    EXPECT_NE(s.stage->hitObjectAt(200, 750), s.rows[5]);
    EXPECT_DOUBLE_EQ(s.scroller->getBounds(s.stage.get()).height, 400);
    s.scroller->scrollTo(300);
    s.tap(200, 450);  // content y 550: row 5
    EXPECT_EQ(s.clicks, std::vector<std::string>{"row5"});
}

TEST(TouchScroller, PressOnEmptyContentAreaStillDrags) {
    Scene s;
    s.rows[0]->setVisible(false);
    s.rows[1]->setVisible(false);
    s.drag(200, 350, 200);
    EXPECT_DOUBLE_EQ(s.scroller->scrollPosition(), 150);
}

TEST(TouchScroller, LeavingTheStageMidDragEndsIt) {
    Scene s;
    s.pointer(PointerKind::Move, 200, 500);
    s.pointer(PointerKind::Down, 200, 500);
    s.pointer(PointerKind::Move, 200, 450);
    ASSERT_TRUE(s.scroller->dragging());
    s.stage->removeChild(s.scroller);
    EXPECT_FALSE(s.scroller->dragging());
    s.pointer(PointerKind::Move, 200, 300);
    EXPECT_DOUBLE_EQ(s.scroller->scrollPosition(), 50);
    EXPECT_TRUE(s.scroller->content()->mouseChildren());
}

TEST(TouchScroller, ThresholdAndMovesAreInTheScrollersOwnUnits) {
    Scene s;
    s.scroller->setScaleX(0.5);
    s.scroller->setScaleY(0.5);
    // 100 stage pixels up are 200 of the scroller's units.
    s.drag(150, 300, 200);
    EXPECT_DOUBLE_EQ(s.scroller->scrollPosition(), 200);
    // 8 stage pixels are 16 units: past the threshold, so no click.
    s.drag(150, 300, 308);
    EXPECT_TRUE(s.clicks.empty());
}

}  // namespace
