// The result panel driven as the battle screen drives it, with the records the server fills.
#include <gtest/gtest.h>

#include "Double/DoubleView.h"
#include "PanelFixture.h"
#include "conf/musicConfig.h"
#include "item/DecisionTiemr.h"
#include "lib/TxtLangTransfer.h"
#include "model/PlayerRecord.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"
#include "ui/LevelUpPanel.h"
#include "ui/ResultPanel.h"
#include "ui/ResultPanelExpBar.h"

using resulttest::Details;

namespace {

// Drives the result panel from its display to the way the player leaves it, and checks the
// buttons, the countdown and the events it sends. The usual path is make(), then showWin() to fill
// in a settled match, then fill() to let the experience bar end, which lifts the shield and starts
// the countdown. From there a tap or the countdown's end leads on, seen as one event in details.
// The panel reads and changes the shared GameConfig, namely the player's coins, the table, the
// rematch count and the again and other flags, so tests set these before they build it.
TEST(CommissionText, IsThePercentRoundedToSixDecimalsInItsShortestForm) {
    struct Case {
        double value;
        const char* percent;
    };
    // The product with 100 is seldom exact in binary: 0.29 gives 28.999999999999996 and 0.07 gives
    // 7.000000000000001. Rounding to six decimals removes that noise, and trailing zeros are not
    // written. 0.0123456789 shows the rounding itself, 1.23456789 becoming 1.234568.
    const Case cases[] = {{0.07, "7"},
                          {0.05, "5"},
                          {0.045, "4.5"},
                          {0.035, "3.5"},
                          {0, "0"},
                          {0.1, "10"},
                          {0.0123456789, "1.234568"},
                          {0.29, "29"},
                          {0.57, "57"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ResultPanel::fnCommissionText(c.value),
                  "system charged " + std::string(c.percent) + "% coins")
            << c.value;
    }
}

struct Result : resulttest::PanelFixture {
    std::shared_ptr<ResultPanel> panel;
    Details details;
    std::string lang = "EN";

    // The name and the screen layer make up the path that the taps look up, "screens/result/...".
    // Listening starts before anything is displayed, so no event is missed.
    void make() {
        panel = plat::create<ResultPanel>();
        panel->setName("result");
        panel->setPosition(360, 500);
        inScreens(panel);
        details.on(panel);
    }
    std::string button(const char* name) {
        return "screens/result/panel/" + std::string(name) + "/" + lang;
    }
    // Frame 1 is the lit button and frame 4 the dark one. The cast expects a clip; another kind of
    // object would give a null pointer here.
    int frame(const plat::DisplayObjectPtr& b) {
        return std::dynamic_pointer_cast<plat::Clip>(b)->currentFrame();
    }
    // A won match of 500 coins that gained 15 experience within level 3.
    void showWin(double coin = 500) {
        // The display comes before the settling, as the bar has to start from the old 80 and run
        // to 95.
        panel->fnDisplayPanel(coin, 15, 3, 0, 0, 0);
        settlePlayer(3, 95, 100);
    }
    // The 15 points take 15 ticks of 20 ms, 300 ms in all, and the 20 points up to the mark of 100
    // take 400 ms. Both fit into 500 ms, and the countdown has barely begun.
    void fill() { h->advanceMs(500); }
    bool counting() { return panel->m_coDecisionTime->ticking(); }
    // What the battle screen's exit would do with a panel still up.
    void TearDown() override {
        // This needs the harness, which the base class is about to release. The panel is null when
        // the test has dropped it itself.
        if (panel) drop();
        resulttest::PanelFixture::TearDown();
    }
    // The battle screen's exit: the panel is destroyed and taken off.
    void drop() {
        // The panel is destroyed while it is still on the stage, then taken off, then released.
        // Clearing the collected events lets a loop build the next panel with an empty list.
        panel->fnDestory();
        std::dynamic_pointer_cast<plat::Container>(h->find("screens"))->removeChild(panel);
        panel.reset();
        details.seen.clear();
    }
};

TEST_F(Result, AWinShowsTheCoinsTheCommissionAndTheDoubleUpThenLightsTheWaysOn) {
    make();
    EXPECT_FALSE(panel->visible());
    showWin();
    EXPECT_TRUE(panel->visible());
    EXPECT_TRUE(panel->m_txtSyetemCommissionMsg->visible());
    EXPECT_TRUE(panel->m_mcDouble->visible());
    // Filling: the shield takes every tap and the buttons are dark.
    EXPECT_EQ(frame(panel->m_mcAgain), 4);
    EXPECT_FALSE(h->tap(button("btn_lobby")));
    EXPECT_FALSE(h->tap(button("btn_again")));
    fill();
    EXPECT_FALSE(panel->m_mcMask->visible());
    for (const auto& b : {panel->m_mcLobby, panel->m_mcOther, panel->m_mcAgain, panel->m_mcDouble})
        EXPECT_EQ(frame(b), 1);
    EXPECT_TRUE(counting());
    EXPECT_TRUE(details.seen.empty());
}

// The sign of the coins decides, and 0 is a draw. Each panel is dropped in the middle of its fill,
// which the destruction has to cope with.
TEST_F(Result, ALostOrDrawnMatchShowsNeitherTheCommissionNorTheDoubleUp) {
    for (double coin : {-300.0, 0.0}) {
        make();
        panel->fnDisplayPanel(coin, 5, 3, 0, 0, 0);
        EXPECT_FALSE(panel->m_txtSyetemCommissionMsg->visible()) << coin;
        EXPECT_FALSE(panel->m_mcDouble->visible()) << coin;
        drop();
    }
}

TEST_F(Result, AZeroGainLightsTheButtonsAtOnce) {
    make();
    panel->fnDisplayPanel(-100, 0, 3, 0, 0, 0);
    // A bar with nothing to fill reports its end one turn later, so a single frame is enough to
    // lift the shield.
    h->advanceFrames(1);
    EXPECT_FALSE(panel->m_mcMask->visible());
    EXPECT_TRUE(counting());
}

TEST_F(Result, CoinsAtEitherLimitCountAsInsideAndAboveTheLimitLeadOnlyToTheLobby) {
    struct Case {
        double coin;
        bool inside;
    };
    // The table's limits are 1000 and 100000, and both belong to the inside. The player's coins
    // count as they stand, without the 500 of the match: 999 would otherwise pass. Each tap on
    // again uses up one rematch, but the count starts at 5 and only two cases tap it.
    for (const auto& c :
         {Case{1000, true}, Case{100000, true}, Case{999, false}, Case{100001, false}}) {
        SCOPED_TRACE(c.coin);
        GameConfig::game_playerInfo->coin(c.coin);
        make();
        showWin();
        fill();
        EXPECT_EQ(frame(panel->m_mcAgain), c.inside ? 1 : 4);
        EXPECT_EQ(frame(panel->m_mcOther), c.inside ? 1 : 4);
        EXPECT_EQ(frame(panel->m_mcDouble), c.inside ? 1 : 4);
        EXPECT_EQ(frame(panel->m_mcLobby), 1);
        EXPECT_EQ(h->tap(button("btn_again")), c.inside);
        if (c.inside) {
            EXPECT_EQ(details.seen, (std::vector<std::string>{GameEvent::GAME_NEXT_SECTION_EVENT}));
        } else {
            EXPECT_FALSE(h->tap(button("btn_other")));
            EXPECT_TRUE(details.seen.empty());
        }
        drop();
    }
}

TEST_F(Result, OutsideTheLimitsTheCountdownsEndAsksToLeaveAndItsOkLeadsToTheLobby) {
    GameConfig::game_playerInfo->coin(200000);
    make();
    showWin();
    fill();
    h->advanceMs(6000);  // time_result 5: the event comes a second after 0 shows
    EXPECT_TRUE(h->showsText(TxtLangTransfer::PLEASE_EXIT_TABLE()));
    EXPECT_TRUE(details.seen.empty());
    // Only a track started by the OK should count below.
    h->sound().clearPlays();
    ASSERT_TRUE(h->tap("message/panel/btn_ok"));
    EXPECT_EQ(details.seen, (std::vector<std::string>{GameEvent::GAME_PREVIOUS_SECTION_EVENT}));
    EXPECT_FALSE(GameConfig::game_table);
    EXPECT_TRUE(played(musicConfig::GAME_MUSIC_MENU));
}

TEST_F(Result, AgainAsksForTheSameOpponentTappedOrAtTheCountdownsEnd) {
    for (bool tapped : {true, false}) {
        SCOPED_TRACE(tapped);
        // Each pass uses up a rematch, so the count is set again. The other flag starts raised to
        // show that choosing again lowers it.
        GameConfig::change_enemy_remind = 5;
        GameConfig::bOther = true;
        make();
        showWin();
        fill();
        if (tapped) {
            ASSERT_TRUE(h->tap(button("btn_again")));
        } else {
            h->advanceMs(6000);
        }
        EXPECT_EQ(details.seen, (std::vector<std::string>{GameEvent::GAME_NEXT_SECTION_EVENT}));
        EXPECT_TRUE(GameConfig::bAgain);
        EXPECT_FALSE(GameConfig::bOther);
        EXPECT_EQ(GameConfig::change_enemy_remind, 4);
        // One way on: nothing more is asked of the panel once it has led on.
        h->advanceMs(7000);
        EXPECT_EQ(details.seen.size(), 1u);
        drop();
    }
}

TEST_F(Result, TheLastRematchShowsThatTheOpponentLeftAndKeepsOtherAndLobby) {
    // With 5 rematches left, again leads on and leaves 4. With 1 left, the same tap brings the
    // message instead and sends no event.
    GameConfig::change_enemy_remind = 1;
    make();
    showWin();
    fill();
    ASSERT_TRUE(h->tap(button("btn_again")));
    EXPECT_TRUE(h->showsText(TxtLangTransfer::ENEMY_LEAVE()));
    EXPECT_TRUE(details.seen.empty());
    EXPECT_EQ(frame(panel->m_mcAgain), 4);
    EXPECT_FALSE(panel->m_coDecisionTime->clock()->visible());
    ASSERT_TRUE(h->tap("message/panel/btn_ok"));
    h->advanceMs(10000);  // no countdown leads on by itself any more
    EXPECT_TRUE(details.seen.empty());
    // The result of the tap is left unchecked, since only the missing event matters for a dark
    // button.
    h->tap(button("btn_again"));
    EXPECT_TRUE(details.seen.empty());
    ASSERT_TRUE(h->tap(button("btn_other")));
    EXPECT_EQ(details.seen, (std::vector<std::string>{GameEvent::GAME_NEXT_SECTION_EVENT}));
    EXPECT_TRUE(GameConfig::bOther);
    EXPECT_FALSE(GameConfig::bAgain);
}

TEST_F(Result, TheLobbyButtonLeavesTheTableWithTheMenuTrack) {
    GameConfig::bAgain = true;
    make();
    showWin();
    fill();
    h->sound().clearPlays();
    ASSERT_TRUE(h->tap(button("btn_lobby")));
    EXPECT_EQ(details.seen, (std::vector<std::string>{GameEvent::GAME_PREVIOUS_SECTION_EVENT}));
    EXPECT_FALSE(GameConfig::game_table);
    EXPECT_TRUE(GameConfig::bAgain);  // the flags stay as they were
    EXPECT_TRUE(played("000"));
    EXPECT_TRUE(played(musicConfig::GAME_MUSIC_MENU));
}

TEST_F(Result, APassedLevelShowsTheLevelUpSheetWithTheNewLevelAndBothRewards) {
    make();
    // The gain of 50 is 20 up to the old mark of 100 and 30 into level 4, which matches the
    // experience settled next. The 1000 is the coin reward. The sheet waits for the end of the
    // fill.
    panel->fnDisplayPanel(500, 50, 4, 0, 1000, 0);
    settlePlayer(4, 30, 200);
    EXPECT_FALSE(panel->m_coLevelUp->visible());
    fill();
    ASSERT_TRUE(panel->m_coLevelUp->visible());
    EXPECT_TRUE(counting());
    // The ways on act while the sheet shows; its OK hides it alone.
    ASSERT_TRUE(h->tap("screens/result/levelUp/panel/btn_ok"));
    EXPECT_FALSE(panel->m_coLevelUp->visible());
    EXPECT_TRUE(panel->visible());
}

TEST_F(Result, ADestroyedPanelAsksForNothingAndLeavingItFreesEveryDisplayObject) {
    // Counted before the panel exists, so that the count at the end can be compared with it.
    const long before = h->liveObjectsBesideTopBar();
    make();
    showWin();
    fill();
    panel->fnDestory();
    h->advanceMs(8000);
    EXPECT_TRUE(details.seen.empty());
    // Destroys the panel a second time, which must do no harm, and gives up the fixture's own
    // pointer. While that pointer was held, the panel's objects would still count as live.
    drop();
    h->advanceMs(1000);
    EXPECT_EQ(h->liveObjectsBesideTopBar(), before);
}

TEST_F(Result, ThePauseOfTheAppStopsTheCountdownUntilItsResume) {
    make();
    showWin();
    fill();
    panel->fnPause();
    EXPECT_FALSE(counting());
    // Far longer than the countdown of 5 seconds, so one that merely looked stopped would have led
    // on by now.
    h->advanceMs(20000);
    EXPECT_TRUE(details.seen.empty());
    panel->fnResume();
    EXPECT_TRUE(counting());
    // Long enough for a whole countdown, so the check holds whether the resumed one goes on from
    // where it stopped or starts afresh.
    h->advanceMs(11000);
    EXPECT_EQ(details.seen, (std::vector<std::string>{GameEvent::GAME_NEXT_SECTION_EVENT}));
}

}  // namespace
