/*
 * Checks the art behind the duel's sides, action bar and footer against the child names and frame
 * counts the code depends on. One test first proves that every listed symbol exists and can be
 * created, then opens the symbols one by one and looks inside them. The order matters, since the
 * later steps use the created objects without asking again whether the symbol was there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"

namespace {

// The art the duel's sides, action bar and footer create by name.
const std::vector<std::string> kSymbols = {"Poker_Coin_Bet_Base",
                                           "Poker_Bet_Coin",
                                           "Poker_Msg_Action",
                                           "Poker_Circle_Ani",
                                           "Poker_Msg_Card_Result_Base",
                                           "Poker_Msg_Card_Result",
                                           "Poker_Msg_Ani",
                                           "Poker_Msg_Your_Turn",
                                           "Poker_Msg_Enemy_Turn",
                                           "Poker_Enemy_Name",
                                           "Poker_Btn_Raise_All",
                                           "Poker_Btn_Call",
                                           "Poker_Btn_Fold",
                                           "Poker_Btn_Ok",
                                           "Poker_Game_Footer"};
// Symbols that carry one child per language, named "TW" and "EN". Each name here must also stand
// in kSymbols, which is where its existence is checked.
const std::vector<std::string> kTwoLanguage = {"Poker_Msg_Action", "Poker_Msg_Card_Result",
                                               "Poker_Btn_Call", "Poker_Btn_Fold"};

class DuelSidesArtTest : public ::testing::Test {
  protected:
    plat::ArtLibrary art{plat::ArtLibrary::defaultPath()};
    // Gives null when the symbol is not a container, since the cast is a checked one.
    std::shared_ptr<plat::Container> make(const std::string& name) {
        return std::dynamic_pointer_cast<plat::Container>(art.create(name));
    }
};

TEST_F(DuelSidesArtTest, EverySymbolExistsWithTheChildrenTheCodeReads) {
    for (const auto& name : kSymbols) {
        // An assertion and not an expectation: a missing symbol ends the test before the steps
        // below dereference it.
        ASSERT_TRUE(art.has(name)) << name;
        EXPECT_NO_THROW(art.create(name)) << name;
    }
    for (const auto& name : kTwoLanguage) {
        auto c = make(name);
        for (const char* lang : {"TW", "EN"}) EXPECT_TRUE(c->getChildByName(lang)) << name << lang;
    }
    auto action = make("Poker_Msg_Action");
    for (const char* lang : {"TW", "EN"}) {
        EXPECT_GE(action->getChildByNameAs<plat::Clip>(lang)->totalFrames(), 3);
    }
    auto result = make("Poker_Msg_Card_Result");
    for (const char* lang : {"TW", "EN"}) {
        EXPECT_GE(result->getChildByNameAs<plat::Clip>(lang)->totalFrames(), 8);
    }
    for (const char* name : {"Poker_Btn_Call", "Poker_Btn_Fold"}) {
        for (const char* lang : {"TW", "EN"}) {
            EXPECT_GE(make(name)->getChildByNameAs<plat::Clip>(lang)->totalFrames(), 4);
        }
    }
    auto raise = make("Poker_Btn_Raise_All");
    // The names are built from the multiple, so k = 3 looks for "btn_3x". The amount sits two
    // levels down, in "txt_coin" inside the inner "btn", and the two assertions keep a missing
    // level from being dereferenced.
    for (int k = 1; k <= 6; ++k) {
        auto btn = raise->getChildByNameAs<plat::Clip>("btn_" + std::to_string(k) + "x");
        ASSERT_TRUE(btn) << k;
        EXPECT_GE(btn->totalFrames(), 4);
        auto inner = btn->getChildByNameAs<plat::Container>("btn");
        ASSERT_TRUE(inner) << k;
        EXPECT_TRUE(inner->getChildByName("txt_coin")) << k;
    }
    // The cast is unchecked, so this line relies on the symbol being a clip; the same holds for
    // the circle below.
    EXPECT_GE(std::static_pointer_cast<plat::Clip>(art.create("Poker_Btn_Ok"))->totalFrames(), 4);
    EXPECT_GE(std::static_pointer_cast<plat::Clip>(art.create("Poker_Circle_Ani"))->totalFrames(),
              2);
    EXPECT_TRUE(make("Poker_Bet_Coin")->getChildByName("coin_base"));
    auto plate = make("Poker_Enemy_Name");
    for (const char* f : {"txt_name", "txt_level", "txt_game_id"})
        EXPECT_TRUE(plate->getChildByName(f)) << f;
    auto footer = make("Poker_Game_Footer");
    for (const char* f : {"txt_win", "txt_win_number", "txt_lose", "txt_lose_number", "txt_rate",
                          "txt_rate_number"}) {
        EXPECT_TRUE(footer->getChildByName(f)) << f;
    }
}

}  // namespace
