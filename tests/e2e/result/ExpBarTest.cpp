// The result panel's experience bar: its steps, its frames and the fill across a level.
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "lib/QuenboExpSmall.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"
#include "ui/ResultPanelExpBar.h"

using resulttest::Details;

namespace {

// Checks how the experience bar turns a gain into timed steps and a fill frame, first on the two
// static calculations and then on a bar placed on the stage. The staged tests share an order: the
// player's record is set, make() builds the bar from it, fnSetResultExp starts the fill, and
// settlePlayer puts the closing values into the record while the fill runs. Time moves only
// through the harness, and the events that reach the bar are collected in details. A finished fill
// reports once, followed by a second event when a level was passed.
TEST(ExpBarSteps, AGainIsFilledInAtMostTwentyTicksOfAWholeStep) {
    struct Case {
        int gain, step, ticks;
    };
    // The step is a twentieth of the gain rounded up, and the ticks are the whole steps that fit:
    // 47 gives step 3 and 15 ticks, which cover 45, so the last 2 are not part of any tick. For
    // 401 the step is 21 and 19 ticks cover 399.
    const Case cases[] = {{5, 1, 5},
                          {45, 3, 15},
                          {47, 3, 15},
                          {20, 1, 20},
                          {21, 2, 10},
                          {1, 1, 1},
                          {400, 20, 20},
                          {401, 21, 19},
                          {0, 0, 0},
                          {-3, 0, 0},
                          // A gain near 2^31 still rounds its step up.
                          {2147483647, 107374183, 19},
                          {2147483641, 107374183, 19}};
    for (const auto& c : cases) {
        const auto s = ResultPanelExpBar::fnStepsFor(c.gain);
        EXPECT_EQ(s.step, c.step) << c.gain;
        EXPECT_EQ(s.ticks, c.ticks) << c.gain;
    }
}

// The arguments are the experience, the next mark and the number of frames. 99.9 of 100 stays at
// frame 99, so the bar looks full only when the mark is reached, and 0 gives frame 1 because a
// clip's frames start there. A mark of 0 must be handled before any division.
TEST(ExpBarSteps, TheFillFrameIsThePerCentCutOffNeverBelowTheFirst) {
    EXPECT_EQ(ResultPanelExpBar::fnFrameFor(50, 100, 100), 50);
    EXPECT_EQ(ResultPanelExpBar::fnFrameFor(99.9, 100, 100), 99);
    EXPECT_EQ(ResultPanelExpBar::fnFrameFor(0, 100, 100), 1);
    EXPECT_EQ(ResultPanelExpBar::fnFrameFor(100, 100, 100), 100);
    // At the top mark the bar is full.
    EXPECT_EQ(ResultPanelExpBar::fnFrameFor(0, 0, 100), 100);
}

struct ExpBar : resulttest::PanelFixture {
    std::shared_ptr<ResultPanelExpBar> bar;
    Details details;
    // The bar takes its first figures from the player's record, so a test that needs other values
    // calls setPlayer before this.
    void make() {
        bar = plat::create<ResultPanelExpBar>();
        onStage(bar);
        details.on(bar);
    }
    int fillFrame() { return bar->m_mcFill->currentFrame(); }
    // The bar goes before the base class drops the harness it is staged on. A test may have
    // destroyed it already, so fnDestory has to bear a second call.
    void TearDown() override {
        if (bar) bar->fnDestory();
        resulttest::PanelFixture::TearDown();
    }
};

TEST_F(ExpBar, IsLaidOutFromThePlayer) {
    make();
    EXPECT_EQ(bar->lv->m_nExp, 3);
    EXPECT_EQ(bar->exp->m_nExp, 80);
    EXPECT_EQ(bar->expNext->m_nExp, 100);
    EXPECT_EQ(fillFrame(), 80);
    EXPECT_EQ(bar->m_txtName->text(), "Tester");
    EXPECT_DOUBLE_EQ(bar->lv->x(), 112);
    // The figures end at x 680 of the bar.
    const auto group = bar->exp->parent();
    EXPECT_NEAR(group->x() + bar->expNext->x() + bar->expNext->width(), 680, 1e-9);
}

TEST_F(ExpBar, APassedLevelWithMarksNear2To31StillFillsAndAnnouncesIt) {
    // The rest of the old level, from below 0 to the top mark, lies past 2^31.
    setPlayer(3, -10, 2147483647);
    make();
    bar->fnSetResultExp(4, 5);
    EXPECT_TRUE(bar->m_bLevelUp);
    settlePlayer(4, 5, 200);
    h->advanceMs(1000);
    EXPECT_EQ(details.seen, (std::vector<std::string>{GameEvent::GAME_EXP_TWEEN_FINISH_EVENT,
                                                      GameEvent::GAME_LEVEL_UP_EVENT}));
    EXPECT_EQ(bar->lv->m_nExp, 4);
    EXPECT_EQ(bar->exp->m_nExp, 5);
}

// At 105 ms about five ticks of 20 ms have passed, which puts the figure near 80 + 5 = 85; one
// tick either way is allowed. All 15 ticks need 300 ms.
TEST_F(ExpBar, FillsWithinALevelInTicksOfTwentyMilliseconds) {
    make();
    bar->fnSetResultExp(3, 15);  // 15 ticks of 1
    settlePlayer(3, 95, 100);
    h->advanceMs(105);
    EXPECT_GE(bar->exp->m_nExp, 84);
    EXPECT_LE(bar->exp->m_nExp, 86);
    EXPECT_TRUE(details.seen.empty());
    h->advanceMs(300);
    EXPECT_EQ(details.seen, (std::vector<std::string>{GameEvent::GAME_EXP_TWEEN_FINISH_EVENT}));
    EXPECT_EQ(bar->exp->m_nExp, 95);
    EXPECT_EQ(fillFrame(), 95);
    EXPECT_FALSE(bar->m_bLevelUp);
}

TEST_F(ExpBar, APassedLevelFillsToTheOldMarkThenShowsTheNewLevelAndAnnouncesIt) {
    make();
    listenBus(GameEvent::GAME_EXP_CHANGE_EVENT);
    // The 20 points to the mark make 20 ticks of 1, or 400 ms, so the check at 200 ms still finds
    // level 3 and the one at 500 ms finds the end.
    bar->fnSetResultExp(4, 50);  // 20 to the mark, then 30 into level 4
    settlePlayer(4, 30, 200);
    // Drops whatever settling the record announced, so that the count below covers only the end of
    // the fill.
    busSeen.clear();
    h->advanceMs(200);
    EXPECT_EQ(bar->lv->m_nExp, 3);
    EXPECT_GE(bar->exp->m_nExp, 88);
    h->advanceMs(300);
    EXPECT_EQ(details.seen, (std::vector<std::string>{GameEvent::GAME_EXP_TWEEN_FINISH_EVENT,
                                                      GameEvent::GAME_LEVEL_UP_EVENT}));
    EXPECT_TRUE(bar->m_bLevelUp);
    EXPECT_EQ(bar->lv->m_nExp, 4);
    EXPECT_EQ(bar->exp->m_nExp, 30);
    EXPECT_EQ(bar->expNext->m_nExp, 200);
    // 30 of 200 is 15 per cent. The mark of 200 was never passed to fnSetResultExp; it comes from
    // the settled record.
    EXPECT_EQ(fillFrame(), 15);
    // The five change events of the player, so the top bar shows the new level.
    EXPECT_EQ(busSeen.size(), 1u);
}

TEST_F(ExpBar, AZeroGainEndsOneTurnLaterWithTheNewValuesIn) {
    setPlayer(3, 100, 100);  // at the mark: nothing is left to fill
    make();
    bar->fnSetResultExp(4, 0);
    // The end must not be reported inside the call itself: the caller settles the record
    // afterwards, and an earlier report would show the old values.
    EXPECT_TRUE(details.seen.empty());
    settlePlayer(4, 0, 200);
    h->advanceFrames(1);
    EXPECT_EQ(details.seen, (std::vector<std::string>{GameEvent::GAME_EXP_TWEEN_FINISH_EVENT,
                                                      GameEvent::GAME_LEVEL_UP_EVENT}));
    EXPECT_EQ(bar->lv->m_nExp, 4);
    EXPECT_EQ(bar->expNext->m_nExp, 200);
}

TEST_F(ExpBar, ADestroyedBarReportsNothing) {
    make();
    bar->fnSetResultExp(3, 15);
    h->advanceMs(60);
    bar->fnDestory();
    h->advanceMs(1000);
    EXPECT_TRUE(details.seen.empty());
    // The zero gain ends by a path of its own, without ticks, and must be silent after the
    // destruction too.
    bar->fnSetResultExp(3, 0);
    h->advanceMs(100);
    EXPECT_TRUE(details.seen.empty());
}

}  // namespace
