/*
 * Creates symbols from the art catalogue and checks that the children looked up by name are there
 * and are of the expected kind: a text field, a container or a button. Symbols mostly come through
 * make, which records a failure when one is missing, and the tests assert the result before they
 * reach into it. Buttons are recognised by their frame count, not by a type of their own.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"

namespace {

class EconomyArt : public ::testing::Test {
  protected:
    plat::ArtLibrary art{plat::ArtLibrary::defaultPath()};

    // A missing symbol is a non-fatal failure here, because the fatal assertions of GoogleTest
    // only work in functions that return void. The caller gets null and has to assert it before
    // using it.
    std::shared_ptr<plat::Container> make(const std::string& name) {
        EXPECT_TRUE(art.has(name)) << name;
        return art.has(name) ? art.createAs<plat::Container>(name) : nullptr;
    }
    // The cast gives null for a null pointer or for an object that is not a clip, so a missing
    // child makes this false instead of crashing the test.
    static bool isButton(const plat::DisplayObjectPtr& o) {
        auto clip = std::dynamic_pointer_cast<plat::Clip>(o);
        return clip && clip->totalFrames() >= 4;
    }
};

TEST_F(EconomyArt, TheSkillRowsAreTwoLanguageButtonsWithAnArrow) {
    for (int i = 1; i <= 7; ++i) {
        // The single "0" in front is right for one digit only: i = 7 gives "Poker_Btn_Skill_07".
        const std::string name = "Poker_Btn_Skill_0" + std::to_string(i);
        SCOPED_TRACE(name);
        auto row = make(name);
        ASSERT_TRUE(row);
        EXPECT_TRUE(isButton(row->getChildByName("TW")));
        EXPECT_TRUE(isButton(row->getChildByName("EN")));
        EXPECT_TRUE(row->getChildByName("arrow"));
    }
    EXPECT_TRUE(make("Poker_Skill_Bg"));
    EXPECT_TRUE(make("Poker_LV"));
}

TEST_F(EconomyArt, TheExchangePanelHasItsNamedParts) {
    auto panel = make("Poker_Gain_Coin_Panel");
    ASSERT_TRUE(panel);
    EXPECT_TRUE(isButton(panel->getChildByName("btn_close")));
    // The two language variants are the buttons here; btn_iap around them only has to be a
    // container.
    auto iap = panel->getChildByNameAs<plat::Container>("btn_iap");
    ASSERT_TRUE(iap);
    EXPECT_TRUE(isButton(iap->getChildByName("TW")));
    EXPECT_TRUE(isButton(iap->getChildByName("EN")));
    EXPECT_TRUE(panel->getChildByNameAs<plat::TextField>("txt_check"));
    auto skills = panel->getChildByNameAs<plat::Container>("txt_gain_coin");
    ASSERT_TRUE(skills);
    for (const char* t : {"txt_skill_explanation_1", "txt_skill_explanation_2", "txt_1", "txt_2",
                          "txt_3", "txt_4"}) {
        EXPECT_TRUE(skills->getChildByNameAs<plat::TextField>(t)) << t;
    }
    auto offer = make("Poker_Btn_Gain_Coin_Item");
    ASSERT_TRUE(offer);
    // The offer is the button itself, and its icons are its direct children, so the same object
    // must pass as container and as clip.
    EXPECT_TRUE(isButton(offer));
    EXPECT_TRUE(offer->getChildByNameAs<plat::Container>("diamond"));
    EXPECT_TRUE(offer->getChildByNameAs<plat::Container>("coin"));
    auto check = art.createAs<plat::Clip>("Poker_Check_Select");
    // Exactly two frames, so isButton would be false for this clip.
    EXPECT_EQ(check->totalFrames(), 2) << "checked, unchecked";
    auto strip = make("Poker_Msg_Gain_Coin");
    ASSERT_TRUE(strip);
    for (const char* t : {"txt_use", "txt_gain", "txt_rate"}) {
        EXPECT_TRUE(strip->getChildByNameAs<plat::TextField>(t)) << t;
    }
}

TEST_F(EconomyArt, TheMailboxHasItsBoxPanelAndRow) {
    auto box = make("Poker_Prize_Treasure_Box");
    ASSERT_TRUE(box);
    EXPECT_TRUE(isButton(box));
    EXPECT_TRUE(box->getChildByName("new_prize"));
    auto base = make("Poker_Prize_Base");
    ASSERT_TRUE(base);
    EXPECT_TRUE(isButton(base->getChildByName("btn_ok")));
    auto row = make("Poker_Prize_Item");
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->getChildByName("base"));
    for (const char* t : {"txt_time", "txt_type", "txt_amount", "txt_msg"}) {
        EXPECT_TRUE(row->getChildByNameAs<plat::TextField>(t)) << t;
    }
}

}  // namespace
