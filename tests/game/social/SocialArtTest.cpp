/*
 * Checks the default art library against the names that the social screens look up, so that a
 * renamed or missing symbol shows up here. The fixture opens the library once per test, and the
 * tests create clips from it and look at their frames and named children.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"

namespace {

class SocialArt : public ::testing::Test {
  protected:
    plat::ArtLibrary art{plat::ArtLibrary::defaultPath()};
};

TEST_F(SocialArt, TheScreensButtonsHaveFourLooks) {
    for (const char* name :
         {"Poker_Btn_Facebook", "Poker_Btn_Friends_Arrow_Left", "Poker_Btn_Friends_Arrow_Right",
          "Poker_Btn_Friends_Invite", "Poker_Btn_Friends_Sort_Coin", "Poker_Btn_Friends_Sort_Level",
          "Poker_Btn_Friends_Sort_Win", "Poker_Btn_Friends_Sort_Rate"}) {
        // The trace adds the symbol name to a failure, since the checks below don't print it
        // themselves.
        SCOPED_TRACE(name);
        // ASSERT ends the whole test at the first missing symbol, so createAs is not reached for a
        // name the library lacks.
        ASSERT_TRUE(art.has(name));
        EXPECT_GE(art.createAs<plat::Clip>(name)->totalFrames(), 4);
    }
    EXPECT_TRUE(art.has("Poker_Friends_Bg"));
}

TEST_F(SocialArt, TheRowsHaveTheirTextFields) {
    auto friendRow = art.createAs<plat::Clip>("Poker_Friends_Item_Bg");
    for (const char* field : {"txt_name", "txt_level", "txt_win_lose", "txt_rate", "txt_coin"}) {
        EXPECT_TRUE(friendRow->getChildByNameAs<plat::TextField>(field)) << field;
    }
    auto rankRow = art.createAs<plat::Clip>("Poker_Rank_Item_Bg");
    for (const char* field : {"txt_rank", "txt_name", "txt_coin"}) {
        EXPECT_TRUE(rankRow->getChildByNameAs<plat::TextField>(field)) << field;
    }
    // This child is looked up by name alone, so its type is left open, unlike the text fields
    // above.
    EXPECT_TRUE(rankRow->getChildByName("self"));
}

}  // namespace
