// The art of the opening screen, the sign-up form and the rules sheet: the children the
// code reaches by name, of the kind it takes them for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SymbolNeeds.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/DisplayTree.h"
#include "platform/display/TextField.h"

namespace {

class StartupArtTest : public ::testing::Test {
  protected:
    plat::ArtLibrary art{plat::ArtLibrary::defaultPath()};

    // Gives null when the object found at the path is not a T, so the tests assert the result
    // before they read from it.
    template <class T>
    std::shared_ptr<T> child(const plat::DisplayObjectPtr& root, const std::string& path) {
        return std::dynamic_pointer_cast<T>(plat::findByPath(root, path));
    }
};

TEST_F(StartupArtTest, EverySymbolExistsWithTheChildrenTheCodeUses) {
    // Some names appear at two depths. In the opening screen the text field txt_msg lies inside a
    // clip also called txt_msg, so both are listed. In the nickname panel btn_ok is only a clip,
    // while its TW and EN children are the buttons with four frames.
    const arttest::SymbolNeed needs[] = {
        {"Poker_Opening_Bg", {"txt_msg/txt_msg"}, {"txt_msg"}, {}},
        {"Quenbo_Spalsh", {}, {}, {}},
        {"Poker_Nickname_Panel",
         {"txt_msg", "txt_error", "txt_input"},
         {"regulation", "regulation/check", "btn_ok"},
         {"btn_fb", "btn_regulation", "btn_ok/TW", "btn_ok/EN"}},
        {"Poker_Regulation_Panel", {}, {}, {"btn_close"}},
        {"Poker_Regulation_TW", {}, {}, {}},
    };
    // The checks inside are non-fatal, so one bad symbol does not keep the later ones from being
    // checked.
    for (const auto& n : needs) arttest::expectSymbolHas(art, n);
}

TEST_F(StartupArtTest, TheNicknameEntryIsAnInputOfFourteenCharacters) {
    auto form = art.create("Poker_Nickname_Panel");
    auto entry = child<plat::TextField>(form, "txt_input");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->type(), plat::TextFieldType::Input);
    EXPECT_EQ(entry->maxChars(), 14);
}

TEST_F(StartupArtTest, TheRulesFillTheSheetsWidthAndOverflowItsViewport) {
    auto rules = art.create("Poker_Regulation_TW");
    // The width has to match exactly, but the height has only a lower bound, so the text of the
    // rules may grow without breaking this test.
    EXPECT_DOUBLE_EQ(rules->width(), 720);
    EXPECT_GT(rules->height(), 1090);
    auto text = child<plat::TextField>(rules, "txt_rules");
    ASSERT_TRUE(text);
    // Every laid-out line fits in the field.
    EXPECT_LE(text->textHeight(), text->boxHeight());
}

}  // namespace
