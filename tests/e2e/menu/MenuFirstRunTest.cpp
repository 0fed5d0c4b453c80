#include <gtest/gtest.h>

#include "../startup/StartupFixture.h"
#include "GameConfig.h"
#include "Refill/RefillView.h"
#include "lib/TxtLangTransfer.h"
#include "platform/backend/headless/RecordingUrlOpener.h"
#include "util/LocalSaver.h"

namespace {

class MenuFirstRun : public startup::StartupTest {};

// An account that has already won three times on its first run on this device (as a
// Facebook sign-up may find): the menu is built for the start tap and dropped unseen for
// the lobby, but its construction asks the rating question, and nothing of it stays alive.
TEST_F(MenuFirstRun, TheMenuDroppedUnseenStillAsksTheRatingQuestionAndLeavesNothingBehind) {
    gs::ReplyScript record;
    record.setKeys = {{"/player_record/win", 3}};
    record.times = gs::ReplyScript::kAlways;
    server->script(gs::USER_SIGNIN, record);
    auto& h = start(firstRun());
    settle();
    tickConsent();
    ASSERT_TRUE(tapOk());
    settle();
    ASSERT_TRUE(GameConfig::game_iapKey);
    EXPECT_FALSE(shows("message"));
    ASSERT_TRUE(h.tap("screens/*/bg"));
    ASSERT_EQ(h.currentScreen(), "SECTION_LOBBY");
    EXPECT_TRUE(h.sectionAll()->teach());
    ASSERT_TRUE(shows("message")) << "the question shows over the lobby";
    EXPECT_EQ(text("message/panel/txt_msg"), TxtLangTransfer::GIVE_RATE());
    EXPECT_EQ(LocalSaver::instance().getFlag("APP_RATE"), true);
    // The bank's view was given to the dropped menu's box, which is gone with it.
    EXPECT_FALSE(RefillView::fnGetInstance()->parent());
    // The tutorial lies over everything until its last page.
    EXPECT_FALSE(h.tap("message/panel/btn_no"));
    for (int page = 0; page < 13; ++page) ASSERT_TRUE(h.tap("teach/pages/btn_next"));
    ASSERT_TRUE(h.tap("message/panel/btn_no"));
    EXPECT_TRUE(h.urls().opened.empty());

    // The lobby's back button leads to the menu, which asks no more.
    ASSERT_TRUE(h.tap("topBar/back"));
    ASSERT_EQ(h.currentScreen(), "SECTION_MENU");
    EXPECT_FALSE(shows("message"));
    EXPECT_TRUE(RefillView::fnGetInstance()->parent());
}

}  // namespace
