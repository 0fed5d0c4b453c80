/*
 * Drives the tutorial through taps, from a first run's nickname form to the lobby, and reads back
 * its page text and the frames of its two language clips. It also checks that the tutorial keeps
 * taps from the screen below while it is up, and that a later run never creates it. The tests
 * share one walk to the lobby, which has to succeed before the tutorial can be looked at.
 */
#include <gtest/gtest.h>

#include "../startup/StartupFixture.h"
#include "GameConfig.h"
#include "platform/display/Clip.h"
#include "ui/Teach.h"
#include "util/LocalSaver.h"

namespace {

class TeachTest : public startup::StartupTest {
  protected:
    // A first run from the nickname form to the lobby under the tutorial.
    void firstRunToTheLobby(const std::string& language = "en") {
        auto o = firstRun();
        o.language = language;
        start(o);
        settle();
        tickConsent();
        // The form's OK button is its language child.
        ASSERT_TRUE(app->tap(std::string(startup::kForm) + (language == "zh-TW" ? "/TW" : "/EN")));
        settle();
        ASSERT_TRUE(app->tap("screens/*/bg"));
        ASSERT_EQ(app->currentScreen(), "SECTION_LOBBY");
    }
    std::string page() { return text("teach/pages/txt_page"); }
    // Gives -1 when the clip is not found, which matches no page.
    int frame(const char* lang) {
        auto clip =
            std::dynamic_pointer_cast<plat::Clip>(app->find(std::string("teach/pages/") + lang));
        return clip ? clip->currentFrame() : -1;
    }
};

TEST_F(TeachTest, PagesForwardAndBackThroughThirteenPagesAndHidesAfterTheLast) {
    firstRunToTheLobby();
    ASSERT_TRUE(shows("teach"));
    // The last child is drawn on top.
    EXPECT_EQ(app->sectionAll()->getChildAt(app->sectionAll()->numChildren() - 1),
              app->sectionAll()->teach())
        << "above every overlay";
    EXPECT_EQ(page(), "1 / 13");
    EXPECT_FALSE(shows("teach/pages/btn_previous"));
    EXPECT_TRUE(shows("teach/pages/EN"));
    EXPECT_FALSE(shows("teach/pages/TW"));
    EXPECT_FALSE(app->tap("topBar/back")) << "the tutorial takes every tap";

    for (int p = 2; p <= 13; ++p) {
        ASSERT_TRUE(app->tap("teach/pages/btn_next"));
        EXPECT_EQ(page(), std::to_string(p) + " / 13");
        EXPECT_EQ(frame("TW"), p) << "the Chinese pages count for both";
        EXPECT_EQ(frame("EN"), p);
        EXPECT_TRUE(shows("teach/pages/btn_previous"));
    }
    for (int p = 12; p >= 1; --p) {
        ASSERT_TRUE(app->tap("teach/pages/btn_previous"));
        EXPECT_EQ(page(), std::to_string(p) + " / 13");
        // The back button goes away again on page 1.
        EXPECT_EQ(shows("teach/pages/btn_previous"), p != 1);
    }
    for (int p = 2; p <= 13; ++p) ASSERT_TRUE(app->tap("teach/pages/btn_next"));
    // Twelve taps lead from page 1 to 13; this one more closes the tutorial.
    ASSERT_TRUE(app->tap("teach/pages/btn_next"));
    EXPECT_FALSE(shows("teach"));
    // The hidden panel keeps its last page text.
    EXPECT_EQ(page(), "13 / 13");
    EXPECT_TRUE(app->tap("topBar/back")) << "the screen takes taps again";
}

TEST_F(TeachTest, ChineseDevicesSeeTheChinesePages) {
    firstRunToTheLobby("zh-TW");
    EXPECT_TRUE(shows("teach/pages/TW"));
    EXPECT_FALSE(shows("teach/pages/EN"));
}

TEST_F(TeachTest, OnlyTheFirstRunShowsIt) {
    start(laterRun());
    settle();
    ASSERT_TRUE(app->tap("screens/*/bg"));
    // A later run goes from the opening screen to the menu, not to the lobby.
    EXPECT_EQ(app->currentScreen(), "SECTION_MENU");
    EXPECT_FALSE(app->sectionAll()->teach());
    EXPECT_FALSE(app->find("teach"));
}

}  // namespace
