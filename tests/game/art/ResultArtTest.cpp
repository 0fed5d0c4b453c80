// The art of the result, level-up and double-up panels: the children the code reaches by
// name, of the kind it takes them for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SymbolNeeds.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/DisplayTree.h"
#include "platform/display/TextField.h"

namespace {

class ResultArtTest : public ::testing::Test {
  protected:
    plat::ArtLibrary art{plat::ArtLibrary::defaultPath()};

    // Gives null when the object found at the path is not a T, so a child of the wrong kind fails
    // the caller's assertion.
    template <class T>
    std::shared_ptr<T> child(const plat::DisplayObjectPtr& root, const std::string& path) {
        return std::dynamic_pointer_cast<T>(plat::findByPath(root, path));
    }
};

TEST_F(ResultArtTest, EverySymbolExistsWithTheChildrenTheCodeUses) {
    std::vector<std::string> languageButtons;
    // Gives eight paths, from "btn_lobby/TW" to "btn_double/EN". Only the variants have to have
    // four frames; the parents are not checked for it.
    for (const char* b : {"btn_lobby", "btn_other", "btn_again", "btn_double"}) {
        languageButtons.push_back(std::string(b) + "/TW");
        languageButtons.push_back(std::string(b) + "/EN");
    }
    std::vector<std::string> optionButtons, optionMarks;
    // Each option is needed twice: "joker" as a button of at least four frames, and "joker/circle"
    // inside it as a clip of any length.
    for (const char* o : {"joker", "black", "red", "spade", "heart", "diamond", "club"}) {
        optionButtons.push_back(o);
        optionMarks.push_back(std::string(o) + "/circle");
    }
    // The fields are filled by position: symbol, text fields, clips, buttons. A name put in the
    // wrong list is checked for the wrong kind.
    const arttest::SymbolNeed needs[] = {
        {"Poker_Result_Panel", {}, {}, languageButtons},
        {"Poker_Mask_Base", {}, {}, {}},
        {"Poker_Exp_Bar", {"txt_name"}, {"exp", "base"}, {}},
        {"Poker_Quenbo_Exp", {}, {}, {}},
        {"Poker_Result_Level_Up_Panel", {}, {}, {"btn_ok"}},
        {"Poker_Arrow_Level_Up", {}, {}, {}},
        {"Poker_Msg_Panel", {"txt_msg"}, {}, {"btn_ok", "btn_yes", "btn_no"}},
        {"Poker_Double",
         {"txt_result", "txt_bet", "txt_joker", "txt_black", "txt_red", "txt_spade", "txt_heart",
          "txt_diamond", "txt_club"},
         optionMarks,
         optionButtons},
        {"Poker_Game_Footer",
         {"txt_win", "txt_win_number", "txt_lose", "txt_lose_number", "txt_rate",
          "txt_rate_number"},
         {},
         {}},
        {"Poker_Bet_Coin", {}, {}, {}},
        {"Poker_Circle_Ani", {}, {}, {}},
    };
    for (const auto& n : needs) {
        auto root = arttest::expectSymbolHas(art, n);
        // The symbol is a char pointer, so it is made a string to compare the characters and not
        // the addresses. The child coin_base may be of any kind, which a SymbolNeed cannot say, so
        // it is looked up apart; root is null if the symbol has already failed.
        if (root && std::string(n.symbol) == "Poker_Bet_Coin") {
            EXPECT_TRUE(plat::findByPath(root, "coin_base"));
        }
    }
}

TEST_F(ResultArtTest, TheFillClipHasAFramePerPerCentAndTheRingStartsOnItsSecond) {
    auto bar = art.create("Poker_Exp_Bar");
    auto fill = child<plat::Clip>(bar, "exp");
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->totalFrames(), 100);
    // The width of the inner "fill" is read at both ends of the clip. A fill growing evenly from 1
    // to 100 would end 100 times as wide; asking for more than 50 times leaves room for rounding
    // in the art but still catches a fill that hardly grows.
    fill->gotoAndStop(1);
    const double one = fill->getChildByName("fill")->width();
    fill->gotoAndStop(100);
    EXPECT_GT(fill->getChildByName("fill")->width(), one * 50);
    EXPECT_GE(art.createAs<plat::Clip>("Poker_Circle_Ani")->totalFrames(), 2);
}

}  // namespace
