/*
 * Checks that the art library holds the symbols, named children and frame counts that the duel's
 * banner, countdown and cards rely on. Each test creates symbols by name and inspects what comes
 * back, with no app or clock running. A renamed child or a missing frame therefore fails here,
 * apart from any game logic.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"

namespace {

class DuelCardsArt : public ::testing::Test {
  protected:
    plat::ArtLibrary art{plat::ArtLibrary::defaultPath()};
};

TEST_F(DuelCardsArt, BannerCountdownAndCardSymbolsExistWithTheirNamedParts) {
    for (const char* name : {"Poker_Msg_Game_Status2", "Poker_Msg_Game_Status", "Poker_Msg_Ani",
                             "Poker_Timer", "Poker_Card", "Poker_Card_Base", "Poker_Arrow_Down"}) {
        ASSERT_TRUE(art.has(name)) << name;
        EXPECT_NO_THROW(art.create(name)) << name;
    }
    // The pacing tests look up the same two names, "txt" for the strip's text and "Txt_Timer" for
    // the seconds, so a rename in the art breaks both.
    EXPECT_TRUE(art.createAs<plat::Clip>("Poker_Msg_Game_Status2")
                    ->getChildByNameAs<plat::TextField>("txt"));
    EXPECT_TRUE(
        art.createAs<plat::Clip>("Poker_Timer")->getChildByNameAs<plat::TextField>("Txt_Timer"));
    // The strip and the effect play from their second frame.
    EXPECT_GE(art.createAs<plat::Clip>("Poker_Msg_Game_Status2")->totalFrames(), 2);
    EXPECT_GE(art.createAs<plat::Clip>("Poker_Msg_Ani")->totalFrames(), 2);
}

TEST_F(DuelCardsArt, TheBannerHasAFramePerPhaseInBothLanguages) {
    auto banner = art.createAs<plat::Clip>("Poker_Msg_Game_Status");
    for (const char* lang : {"TW", "EN"}) {
        auto variant = banner->getChildByNameAs<plat::Clip>(lang);
        ASSERT_TRUE(variant) << lang;
        // The win and lose statuses stand on frames 7 and 8, so a shorter variant would have no
        // frame for them.
        EXPECT_GE(variant->totalFrames(), 8) << lang;
    }
}

TEST_F(DuelCardsArt, TheFaceHasAFramePerCardIndexAndThePickMark) {
    auto face = art.createAs<plat::Clip>("Poker_Card");
    EXPECT_EQ(face->totalFrames(), 53) << "indexes 0 to 52, the joker last";
    EXPECT_TRUE(face->getChildByNameAs<plat::Clip>("eye"));
    // The back covers the face exactly, so a face-down card shows nothing of its face.
    auto back = art.createAs<plat::Clip>("Poker_Card_Base");
    // Position is compared as well as size, because a back of equal size but shifted would leave
    // an edge uncovered.
    EXPECT_EQ(back->artBox().rect.x, face->artBox().rect.x);
    EXPECT_EQ(back->artBox().rect.y, face->artBox().rect.y);
    EXPECT_EQ(back->artBox().rect.width, face->artBox().rect.width);
    EXPECT_EQ(back->artBox().rect.height, face->artBox().rect.height);
    // Five cards side by side at 142 apart don't overlap.
    EXPECT_LE(face->artBox().rect.width, 142);
}

}  // namespace
