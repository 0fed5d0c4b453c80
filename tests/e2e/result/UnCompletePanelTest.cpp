// The unfinished-match report the menu shows, driven as the menu calls it.
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "lib/ResultPanelCoin.h"
#include "platform/backend/headless/RecordingSound.h"
#include "platform/display/DisplayObject.h"
#include "ui/LevelUpPanel.h"
#include "ui/UnCompletePanel.h"

namespace {

// Each test builds the panel with make(), writes the unfinished match into the shared player info
// with carry(), and then calls fnDisplay itself. The panel gets its numbers as arguments but
// clears the fields in the player info, so a test has to set up both.
struct UnComplete : resulttest::PanelFixture {
    std::shared_ptr<UnCompletePanel> panel;
    void make() {
        panel = plat::create<UnCompletePanel>();
        onStage(panel);
    }
    void carry(double winlose, double coin, int diamond) {
        auto& p = *GameConfig::game_playerInfo;
        p.uncomplete_winlose(winlose);
        p.reward_coin(coin);
        p.reward_diamond(diamond);
    }
    // The sheet has its own visible flag inside the panel, so a sheet marked visible in a hidden
    // panel does not count as shown.
    bool levelUpShows() { return panel->visible() && panel->m_coLevelUp->visible(); }
};

TEST_F(UnComplete, ALostMatchWithRewardsShowsTheLevelUpSheetOnceAndClearsTheFields) {
    make();
    carry(-300, 500, 2);
    auto& p = *GameConfig::game_playerInfo;
    h->sound().clearPlays();
    // The arguments are read before the call, so -300, 500 and 2 reach the panel although the same
    // call sets the fields to 0.
    panel->fnDisplay(p.uncomplete_winlose(), p.reward_coin(), p.reward_diamond());
    EXPECT_TRUE(levelUpShows());
    EXPECT_TRUE(played("result"));
    EXPECT_EQ(p.uncomplete_winlose(), 0);
    EXPECT_EQ(p.reward_coin(), 0);
    EXPECT_EQ(p.reward_diamond(), 0);
    // Its OK hides the sheet.
    h->advanceFrames(1);
    ASSERT_TRUE(tap(panel->m_coLevelUp->m_btnOk));
    EXPECT_FALSE(panel->m_coLevelUp->visible());

    // The next visit to the menu builds a new panel, which finds nothing to report.
    auto again = plat::create<UnCompletePanel>();
    onStage(again);
    again->fnDisplay(p.uncomplete_winlose(), p.reward_coin(), p.reward_diamond());
    EXPECT_FALSE(again->m_coLevelUp->visible());
}

TEST_F(UnComplete, OnlyANegativeResultIsReportedAndOnlyRewardsShowTheSheet) {
    struct Case {
        double winlose, coin;
        int diamond;
        bool cleared, sheet;
    };
    // Zero and a win leave the fields alone even with rewards waiting. A loss clears them with or
    // without rewards, and either reward alone is enough for the sheet.
    const Case cases[] = {{0, 500, 1, false, false},
                          {250, 500, 1, false, false},
                          {-100, 0, 0, true, false},
                          {-100, 0, 3, true, true},
                          {-100, 40, 0, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.winlose);
        make();
        carry(c.winlose, c.coin, c.diamond);
        panel->fnDisplay(c.winlose, c.coin, c.diamond);
        EXPECT_EQ(levelUpShows(), c.sheet);
        // A field that began at 0 reads as 0 without being cleared, hence the second half: for {0,
        // 500, 1} both sides are true although nothing was cleared.
        EXPECT_EQ(GameConfig::game_playerInfo->uncomplete_winlose() == 0,
                  c.cleared || c.winlose == 0);
        EXPECT_EQ(GameConfig::game_playerInfo->reward_coin() == 0, c.cleared || c.coin == 0);
        panel->fnDestory();
        h->backend().stage()->removeChild(panel);
    }
}

TEST_F(UnComplete, LeavingItFreesEveryDisplayObject) {
    const long before = plat::DisplayObject::liveCount();
    make();
    carry(-100, 10, 1);
    panel->fnDisplay(-100, 10, 1);
    h->advanceMs(500);
    panel->fnDestory();
    h->backend().stage()->removeChild(panel);
    // The fixture's own pointer keeps the panel alive after it leaves the stage, so it must go
    // before the count.
    panel.reset();
    h->advanceMs(500);
    EXPECT_EQ(plat::DisplayObject::liveCount(), before);
}

}  // namespace
