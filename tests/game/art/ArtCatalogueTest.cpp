#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"

namespace {

// The symbols the code creates by name. Each screen or component that asks for art by name
// appends its symbols to these lists, so the catalogue is checked against all of them.

// Every symbol the code asks for.
const std::vector<std::string> kSymbols = {
    // digit art and icons of the number widgets
    "Poker_Number_Coin_Small", "Poker_Number_Diamond_Small", "Poker_Number_Exp_Small",
    "Poker_Number_Coin",       "Poker_Number_Diamond",       "Poker_Number_Exp",
    "Poker_Quenbo_Coin",       "Poker_Quenbo_Diamond",
};

// Symbols with words, shown through the language switch: children "TW" and "EN".
const std::vector<std::string> kTwoLanguageSymbols = {};

// Symbols made buttons by the button looks: at least four frames (up, over, down, dark).
const std::vector<std::string> kButtonSymbols = {};

// Glyph classes of the digit art: frames 1-9 the digits, 10 "0", 11 "+", 12 "-", 13 ",".
const std::vector<std::string> kGlyphSymbols = {
    "Poker_Number_Coin_Small", "Poker_Number_Diamond_Small", "Poker_Number_Exp_Small",
    "Poker_Number_Coin",       "Poker_Number_Diamond",       "Poker_Number_Exp",
};

class ArtCatalogueTest : public ::testing::Test {
  protected:
    plat::ArtLibrary art{plat::ArtLibrary::defaultPath()};
};

TEST_F(ArtCatalogueTest, CatalogueIsSound) {
    EXPECT_EQ(art.validate(), std::vector<std::string>{});
}

TEST_F(ArtCatalogueTest, EverySymbolTheCodeAsksForExists) {
    for (const auto& lists : {kSymbols, kTwoLanguageSymbols, kButtonSymbols, kGlyphSymbols}) {
        for (const auto& name : lists) {
            EXPECT_TRUE(art.has(name)) << name;
            if (art.has(name)) {
                EXPECT_NO_THROW(art.create(name)) << name;
            }
        }
    }
}

TEST_F(ArtCatalogueTest, TwoLanguageSymbolsHaveBothVariants) {
    for (const auto& name : kTwoLanguageSymbols) {
        if (!art.has(name)) continue;  // reported above
        auto c = std::dynamic_pointer_cast<plat::Container>(art.create(name));
        ASSERT_TRUE(c) << name;
        EXPECT_TRUE(c->getChildByName("TW")) << name;
        EXPECT_TRUE(c->getChildByName("EN")) << name;
    }
}

TEST_F(ArtCatalogueTest, ButtonsHaveFourFrames) {
    for (const auto& name : kButtonSymbols) {
        if (!art.has(name)) continue;
        auto clip = std::dynamic_pointer_cast<plat::Clip>(art.create(name));
        ASSERT_TRUE(clip) << name;
        EXPECT_GE(clip->totalFrames(), 4) << name;
    }
}

TEST_F(ArtCatalogueTest, GlyphClassesHaveOneFramePerCharacterWithANarrowComma) {
    for (const auto& name : kGlyphSymbols) {
        if (!art.has(name)) continue;
        auto clip = art.createAs<plat::Clip>(name);
        EXPECT_EQ(clip->totalFrames(), 13) << name;
        clip->gotoAndStop(1);
        const double digit = clip->width();
        clip->gotoAndStop(13);
        const double comma = clip->width();
        EXPECT_GT(digit, 0) << name;
        EXPECT_GT(comma, 0) << name;
        EXPECT_LT(comma, digit) << name;
    }
}

}  // namespace
