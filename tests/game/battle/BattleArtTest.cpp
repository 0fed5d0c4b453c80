#include <gtest/gtest.h>

#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"

namespace {

TEST(BattleArt, TheScreensOwnSymbolsExist) {
    plat::ArtLibrary art{plat::ArtLibrary::defaultPath()};
    for (const char* name : {"Poker_BG", "Poker_Marquee", "Poker_Mask_Base"}) {
        ASSERT_TRUE(art.has(name)) << name;
        EXPECT_NO_THROW(art.create(name)) << name;
    }
    // The felt covers the design column from its centre; the marquee runs by itself.
    auto bg = art.createAs<plat::Clip>("Poker_BG");
    EXPECT_DOUBLE_EQ(bg->width(), 720);
    EXPECT_DOUBLE_EQ(bg->height(), 1280);
    EXPECT_GT(art.createAs<plat::Clip>("Poker_Marquee")->totalFrames(), 1);
}

}  // namespace
