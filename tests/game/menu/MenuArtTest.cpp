/*
 * Checks the menu symbols of the default art library: the language buttons in each box, and the
 * named parts of the top, experience and refill bars. Every test creates symbols by name from the
 * fixture's library and then looks up children by name and type. Frame counts that may grow are
 * checked as minimums, while the experience fill and the slice need exact figures.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"

namespace {

class MenuArt : public ::testing::Test {
  protected:
    plat::ArtLibrary art{plat::ArtLibrary::defaultPath()};
};

TEST_F(MenuArt, TheMenuBoxesAreTwoLanguageButtons) {
    for (const char* name :
         {"Poker_Btn_Menu_Battle", "Poker_Btn_Menu_Friends", "Poker_Btn_Menu_Rank",
          "Poker_Btn_Menu_Skill", "Poker_Btn_Menu_Bank", "Poker_Btn_Menu_Coin_Back"}) {
        // Names the box in any failure below, since the messages there carry just the language.
        SCOPED_TRACE(name);
        ASSERT_TRUE(art.has(name));
        auto box = art.createAs<plat::Container>(name);
        for (const char* lang : {"TW", "EN"}) {
            auto button = box->getChildByNameAs<plat::Clip>(lang);
            // The button is dereferenced right after this, so a missing one has to end the test.
            ASSERT_TRUE(button) << lang;
            EXPECT_GE(button->totalFrames(), 4) << lang;
            // A frame label is looked up by its text, so four frames without this label are not
            // enough.
            EXPECT_TRUE(button->hasFrameLabel("dark")) << lang;
        }
    }
    EXPECT_TRUE(art.has("Poker_Menu_Bg"));
}

TEST_F(MenuArt, TheTopBarAndTheBankBarHaveTheirNamedParts) {
    ASSERT_TRUE(art.has("Poker_Game_Top_Base"));
    auto iap = art.createAs<plat::Clip>("Poker_Btn_IAP");
    EXPECT_GE(iap->totalFrames(), 4);
    auto back = art.createAs<plat::Clip>("Poker_Btn_Back");
    EXPECT_GE(back->totalFrames(), 4);
    auto exp = art.createAs<plat::Clip>("Poker_Exp_Bar");
    EXPECT_TRUE(exp->getChildByNameAs<plat::TextField>("txt_name"));
    auto fill = exp->getChildByNameAs<plat::Clip>("exp");
    ASSERT_TRUE(fill);
    // An exact count, because the frame number itself is the percentage; a further frame would
    // break that match.
    EXPECT_EQ(fill->totalFrames(), 100) << "frame n shows n per cent";
    auto bar = art.createAs<plat::Clip>("Poker_Refill_Bar");
    EXPECT_TRUE(bar->getChildByNameAs<plat::TextField>("txt_time"));
    EXPECT_TRUE(bar->getChildByNameAs<plat::TextField>("txt_coin"));
    auto slice = bar->getChildByName("slice");
    ASSERT_TRUE(slice);
    EXPECT_DOUBLE_EQ(slice->width(), 200) << "the full slice";
}

}  // namespace
