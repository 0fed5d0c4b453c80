#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/DisplayTree.h"
#include "support/ArtChecks.h"

namespace {

// What the screens really create is checked by every run of the app harness against the
// catalogue (tests/support/AppHarness, and the walk of tests/e2e/ArtInUseTest.cpp). Here:
// the catalogue as a whole, and the digit art of the number widgets glyph by glyph.

// Digit art and icons of the number widgets.
const std::vector<std::string> kSymbols = {
    "Poker_Number_Coin_Small", "Poker_Number_Diamond_Small", "Poker_Number_Exp_Small",
    "Poker_Number_Coin",       "Poker_Number_Diamond",       "Poker_Number_Exp",
    "Poker_Quenbo_Coin",       "Poker_Quenbo_Diamond",
};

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
    for (const auto& lists : {kSymbols, kGlyphSymbols}) {
        for (const auto& name : lists) {
            EXPECT_TRUE(art.has(name)) << name;
            if (art.has(name)) {
                EXPECT_NO_THROW(art.create(name)) << name;
            }
        }
    }
}

// Every part of every symbol with a "TW" or "EN" variant has both.
TEST_F(ArtCatalogueTest, TwoLanguageSymbolsHaveBothVariants) {
    int twoLanguage = 0;
    for (const auto& name : art.names()) {
        EXPECT_EQ(testing_support::languageProblems(art, name), std::vector<std::string>{});
        if (art.definition(name).dump().find("\"name\":\"EN\"") != std::string::npos) ++twoLanguage;
    }
    EXPECT_GT(twoLanguage, 0) << "the catalogue has no two-language art to check";
}

// Every part of every symbol of kind "button" is built with the four looks.
TEST_F(ArtCatalogueTest, ButtonsHaveFourFrames) {
    int buttons = 0;
    for (const auto& name : art.names()) {
        const auto tree = art.create(name);
        std::function<void(const nlohmann::ordered_json&, const plat::DisplayObjectPtr&,
                           const std::string&)>
            visit = [&](const nlohmann::ordered_json& def, const plat::DisplayObjectPtr& node,
                        const std::string& where) {
                if (def.value("kind", "") == "button") {
                    ++buttons;
                    auto clip = std::dynamic_pointer_cast<plat::Clip>(node);
                    EXPECT_TRUE(clip && clip->totalFrames() >= 4) << where;
                }
                auto container = std::dynamic_pointer_cast<plat::Container>(node);
                auto children = def.find("children");
                if (!container || children == def.end() || def.contains("symbol")) return;
                for (const auto& child : *children) {
                    const std::string childName = child.value("name", "");
                    visit(child, container->getChildByName(childName), where + "/" + childName);
                }
            };
        visit(art.definition(name), tree, name);
    }
    EXPECT_GT(buttons, 0) << "the catalogue has no buttons to check";
}

// Every art box says what it is drawn as, and a caption given by language has both.
TEST_F(ArtCatalogueTest, EveryArtBoxHasALookWithAShapeAndCaptionsInBothLanguages) {
    int looks = 0;
    std::vector<std::string> problems;
    auto captions = [&](const nlohmann::ordered_json& face, const std::string& where) {
        auto c = face.find("caption");
        if (c == face.end() || c->is_string()) return;
        for (const char* lang : {"TW", "EN"}) {
            if (!c->contains(lang) || (*c)[lang].get<std::string>().empty())
                problems.push_back(where + ": no caption in " + lang);
        }
    };
    std::function<void(const nlohmann::ordered_json&, const std::string&)> visit =
        [&](const nlohmann::ordered_json& def, const std::string& where) {
            const std::string kind = def.value("kind", "clip");
            if ((kind == "clip" || kind == "button") && def.contains("size") &&
                !def.contains("symbol")) {
                auto look = def.find("look");
                if (look == def.end() || !look->contains("shape")) {
                    problems.push_back(where + ": no look with a shape");
                } else {
                    ++looks;
                    captions(*look, where);
                    if (auto f = look->find("frames"); f != look->end())
                        for (const auto& [frames, face] : f->items())
                            captions(face, where + " frames " + frames);
                }
            }
            if (auto children = def.find("children"); children != def.end())
                for (const auto& child : *children)
                    if (!child.contains("symbol"))
                        visit(child, where + "/" + child.value("name", ""));
        };
    for (const auto& name : art.names()) visit(art.definition(name), name);
    EXPECT_EQ(problems, std::vector<std::string>{});
    EXPECT_GT(looks, 100);
}

// Frames that mean other things (a table's tier, the betting action, the phase's outcome,
// the pack's size) are drawn otherwise.
TEST_F(ArtCatalogueTest, FramesThatMeanOtherThingsLookOtherwise) {
    struct Case {
        const char* path;
        std::vector<int> frames;
    };
    const Case cases[] = {
        {"Lobby_Table", {1, 2, 3, 4, 5, 6}},     {"Poker_Msg_Action/EN", {1, 2, 3}},
        {"Poker_Msg_Game_Status/TW", {1, 7, 8}}, {"Poker_Msg_Card_Result/EN", {1, 7, 8}},
        {"Poker_Iap_Diamond", {1, 6}},           {"Poker_Check_Select", {1, 2}},
    };
    for (const auto& c : cases) {
        const std::string path = c.path;
        const auto slash = path.find('/');
        auto root = art.create(path.substr(0, slash));
        auto node =
            slash == std::string::npos ? root : plat::findByPath(root, path.substr(slash + 1));
        auto clip = std::dynamic_pointer_cast<plat::Clip>(node);
        ASSERT_TRUE(clip && clip->artBox().look) << c.path;
        for (std::size_t i = 0; i < c.frames.size(); ++i)
            for (std::size_t j = i + 1; j < c.frames.size(); ++j)
                EXPECT_FALSE(clip->artBox().look->at(c.frames[i]) ==
                             clip->artBox().look->at(c.frames[j]))
                    << c.path << " frames " << c.frames[i] << " and " << c.frames[j];
    }
}

// The icons of the top bar, the result sheets and the exchange are the coin and the gem.
TEST_F(ArtCatalogueTest, TheCoinAndDiamondAreDrawnAsTheirIcons) {
    for (const auto& [name, icon] : {std::pair{"Poker_Quenbo_Coin", plat::ArtIcon::Coin},
                                     std::pair{"Poker_Quenbo_Diamond", plat::ArtIcon::Diamond}}) {
        const auto look = art.createAs<plat::Clip>(name)->artBox().look;
        ASSERT_TRUE(look) << name;
        EXPECT_EQ(look->base.icon, icon) << name;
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
