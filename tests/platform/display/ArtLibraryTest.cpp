/*
 * Builds display trees from JSON catalogues and checks what comes out: children by frame, text
 * formats, looks, and the errors for bad entries. Loading text fills the library, creating a
 * symbol builds its tree with nested symbols inside, and validating reports the problems of the
 * whole catalogue as a list instead of throwing. Most tests share one small catalogue through a
 * fixture, while the tests of looks load their own. The last test runs the same validation over
 * the project's own catalogue.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/DisplayTree.h"
#include "platform/display/Rect.h"
#include "platform/display/TextField.h"

namespace {

using namespace plat;

// Two entries are bad: Loop contains itself and Broken names a symbol that is not there. The tests
// below expect exactly two problems from validate, so another bad entry here changes those counts.
const char* kCatalogue = R"({
  "Btn": {"kind": "button", "size": {"w": 100, "h": 40}, "reg": {"x": 50, "y": 20},
          "children": [
            {"name": "txt", "kind": "text", "x": -40, "y": -10, "size": {"w": 80, "h": 20},
             "format": {"size": 16, "color": "#ffcc00", "align": "center", "bold": true,
                        "multiline": true},
             "text": "OK"},
            {"name": "glow", "kind": "rect", "size": {"w": 10, "h": 10}, "alpha": 0, "on": "2-3"}
          ]},
  "Panel": {"size": {"w": 300, "h": 200}, "frames": 2, "labels": {"open": 2},
            "children": [
              {"name": "shield", "kind": "rect", "size": {"w": 300, "h": 200}, "alpha": 0},
              {"name": "btn_ok", "symbol": "Btn", "x": 150, "y": 150},
              {"name": "TW", "kind": "clip", "on": [1], "visible": false},
              {"name": "EN", "kind": "clip", "on": [2]}
            ]},
  "Loop": {"children": [{"name": "me", "symbol": "Loop"}]},
  "Broken": {"children": [{"name": "gone", "symbol": "Nowhere"}]},
  "Label": {"kind": "text", "text": "hi"}
})";

// GoogleTest makes a new fixture object for each test, so the library is loaded afresh and names
// recorded as requested in one test do not carry over to the next.
struct ArtSymbols : ::testing::Test {
    ArtLibrary art;
    void SetUp() override { art.loadText(kCatalogue, "test"); }
};

TEST_F(ArtSymbols, BuildsNamedChildrenFramesAndFormats) {
    auto panel = art.createAs<Clip>("Panel");
    EXPECT_EQ(panel->symbol(), "Panel");
    EXPECT_EQ(panel->totalFrames(), 2);
    EXPECT_EQ(panel->currentFrame(), 1);
    auto btn = std::dynamic_pointer_cast<Clip>(findByPath(panel, "btn_ok"));
    ASSERT_TRUE(btn);
    // Btn gives no frame count. Its kind, button, is what makes it four frames long.
    EXPECT_EQ(btn->totalFrames(), 4);
    EXPECT_EQ(btn->x(), 150);
    // The registration point is the spot of the symbol that lands on its x and y, so the box
    // starts at 150 - 50 = 100 and 150 - 20 = 130.
    EXPECT_EQ(btn->getBounds(panel.get()), (Rectangle{100, 130, 100, 40})) << "registration point";
    auto txt = std::dynamic_pointer_cast<TextField>(findByPath(panel, "btn_ok/txt"));
    ASSERT_TRUE(txt);
    EXPECT_EQ(txt->text(), "OK");
    EXPECT_EQ(txt->textFormat().color, 0xffcc00u);
    EXPECT_EQ(txt->textFormat().align, TextAlign::Center);
    EXPECT_TRUE(txt->textFormat().bold);
    EXPECT_TRUE(txt->multiline());
    EXPECT_EQ(txt->boxWidth(), 80);
    EXPECT_FALSE(panel->getChildByName("TW")->visible());
    // A child whose frames leave out the current one is not in the tree at all, so the lookup
    // gives null. TW differs: it is on frame 1 and present, just not visible.
    EXPECT_EQ(panel->getChildByName("EN"), nullptr);
    panel->gotoAndStop("open");
    EXPECT_EQ(panel->getChildByName("TW"), nullptr);
    EXPECT_NE(panel->getChildByName("EN"), nullptr);
    // On frame 2 TW is gone, which leaves shield at 0, btn_ok at 1 and EN at 2. EN joined late but
    // still takes its place from the catalogue.
    EXPECT_EQ(panel->getChildIndex(panel->getChildByName("EN")), 2) << "catalogue order";

    EXPECT_EQ(btn->getChildByName("glow"), nullptr);
    // Btn declares no labels either, so "down" comes with the button kind and stands for frame 3,
    // which lies in the "2-3" range of glow.
    btn->gotoAndStop("down");
    EXPECT_EQ(btn->currentFrame(), 3);
    auto glow = std::dynamic_pointer_cast<Rect>(btn->getChildByName("glow"));
    ASSERT_TRUE(glow);
    // The alpha of a rect entry ends up as the alpha of its fill.
    EXPECT_EQ(glow->fillAlpha(), 0);
    EXPECT_EQ(art.createAs<TextField>("Label")->text(), "hi");
}

TEST_F(ArtSymbols, UnknownSymbolsAndCyclesAreNamedErrors) {
    // Turns the outcome into text, so that a create that does not throw fails the comparison with
    // "no error" in view.
    auto message = [&](const std::string& name) {
        try {
            art.create(name);
        } catch (const ArtError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message("Nope"), "unknown art symbol: Nope");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // What follows the symbol name in the message is left open.
    EXPECT_EQ(message("Broken").rfind("unknown art symbol: Nowhere", 0), 0u) << message("Broken");
    EXPECT_NE(message("Loop").find("cycle"), std::string::npos);
    EXPECT_FALSE(art.has("Nope"));
    // A known symbol of the wrong type is an error too: Panel builds a clip, and asking for a text
    // field throws instead of returning null.
    EXPECT_THROW(art.createAs<TextField>("Panel"), ArtError);
    EXPECT_EQ(art.validate().size(), 2u);
}

TEST_F(ArtSymbols, RecordsEveryNameAskedForOnceInOrderKnownOrNot) {
    EXPECT_EQ(art.validate().size(), 2u);
    EXPECT_TRUE(art.requested().empty()) << "the catalogue's own check asks for nothing";
    art.create("Panel");  // builds Btn inside, which the code did not ask for
    // A name that fails is still recorded, in its turn. The second request for Panel below adds
    // nothing, so the list ends as Panel, Nope, Label.
    EXPECT_THROW(art.create("Nope"), ArtError);
    art.createAs<Clip>("Panel");
    art.create("Label");
    EXPECT_EQ(art.requested(), (std::vector<std::string>{"Panel", "Nope", "Label"}));
}

TEST_F(ArtSymbols, BadCataloguesAreRefusedWithTheirPlace) {
    ArtLibrary other;
    EXPECT_THROW(other.loadText("[1]"), ArtError);
    EXPECT_THROW(other.loadText("{"), ArtError);
    EXPECT_THROW(other.load("/nonexistent/catalogue.json"), ArtError);
    // The load itself accepts this entry and the error comes only at create, with both the symbol
    // and the child in its text.
    other.loadText(R"({"Bad": {"children": [{"name": "x", "on": [7]}]}})");
    try {
        other.create("Bad");
        FAIL();
    } catch (const ArtError& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("Bad"), std::string::npos) << m;
        EXPECT_NE(m.find("x"), std::string::npos) << m;
    }
}

TEST(ArtLooks, ALookGivesShapeFillBorderIconCaptionsAndFacesOfSomeFrames) {
    ArtLibrary art;
    art.loadText(R"({
      "Coin": {"size": {"w": 64, "h": 64}, "frames": 3, "colour": "#e0b030",
               "look": {"shape": "coin", "fill": ["#ffe07a", "#c8901e"], "border": "#7a5410",
                        "borderWidth": 3, "icon": "star", "iconScale": 0.5, "iconY": 0.6,
                        "caption": {"EN": "OK", "TW": "確定"}, "ink": "#101010",
                        "captionSize": 20,
                        "frames": {"2-3": {"fill": "#ff0000", "icon": "none"}}}},
      "Ring": {"size": {"w": 10, "h": 10}, "look": {"fill": "none", "caption": "x"}},
      "Plain": {"size": {"w": 10, "h": 10}, "colour": "#123456"}
    })");
    auto coin = art.createAs<Clip>("Coin");
    // Stops the test here if there is no look, since the next line dereferences it.
    ASSERT_TRUE(coin->artBox().look);
    const ArtLook& look = *coin->artBox().look;
    EXPECT_EQ(look.base.shape, ArtShape::Coin);
    EXPECT_EQ(look.base.fill, 0xffe07au);
    // Two colours in the list fill the two slots in order.
    EXPECT_EQ(look.base.fill2, 0xc8901eu);
    EXPECT_EQ(look.base.border, 0x7a5410u);
    EXPECT_EQ(look.base.borderWidth, 3);
    EXPECT_EQ(look.base.icon, ArtIcon::Star);
    EXPECT_EQ(look.base.iconScale, 0.5);
    EXPECT_EQ(look.base.iconY, 0.6);
    EXPECT_EQ(look.base.captionIn("EN"), "OK");
    EXPECT_EQ(look.base.captionIn("TW"), "確定");
    EXPECT_EQ(look.base.ink, 0x101010u);
    EXPECT_EQ(look.base.captionSize, 20);
    // Frames 2 and 3 change what they name and keep the rest.
    EXPECT_EQ(&look.at(1), &look.base);
    // A single colour sets both slots, so fill2 becomes ff0000 here and does not keep c8901e from
    // the base. Border and captions are not named by the override and carry over.
    for (int f : {2, 3}) {
        EXPECT_EQ(look.at(f).fill, 0xff0000u) << f;
        EXPECT_EQ(look.at(f).fill2, 0xff0000u) << f;
        EXPECT_EQ(look.at(f).icon, ArtIcon::None) << f;
        EXPECT_EQ(look.at(f).border, 0x7a5410u) << f;
        EXPECT_EQ(look.at(f).captionIn("TW"), "確定") << f;
    }
    auto ring = art.createAs<Clip>("Ring");
    // A fill of "none" is held as a flag, not as a colour.
    EXPECT_TRUE(ring->artBox().look->base.hollow);
    EXPECT_EQ(ring->artBox().look->base.shape, ArtShape::RoundBox) << "the default shape";
    EXPECT_EQ(ring->artBox().look->base.captionIn("TW"), "x") << "one caption for every language";
    EXPECT_FALSE(art.createAs<Clip>("Plain")->artBox().look) << "no look: the box in its colour";

    // A look that must be refused, and a piece of text that the problem report must contain.
    struct Bad {
        const char* look;
        const char* says;
    };
    for (const Bad& b :
         {Bad{R"({"shape": "blob"})", "blob"}, Bad{R"({"icon": 3})", "icon"},
          Bad{R"({"fill": ["#fff"]})", "two colours"}, Bad{R"({"frames": {"9": {}}})", "frame 9"},
          Bad{R"({"caption": {"EN": 1}})", "caption"}, Bad{R"({"iconScale": 2})", "iconScale"}}) {
        ArtLibrary other;
        // The wrapper supplies an otherwise good two-frame symbol, so the look is the one thing to
        // complain about. That is why "9" is a frame out of range and why one problem is expected.
        other.loadText(std::string(R"({"S": {"size": {"w": 1, "h": 1}, "frames": 2, "look": )") +
                       b.look + "}}");
        const auto problems = other.validate();
        // Must be an ASSERT: the next line reads the first element, which an empty list does not
        // have.
        ASSERT_EQ(problems.size(), 1u) << b.look;
        EXPECT_NE(problems[0].find(b.says), std::string::npos) << problems[0];
    }
}

TEST_F(ArtSymbols, CreatedTreesAreFreedWhenDropped) {
    // Read after the fixture has loaded the catalogue, so the difference covers the tree alone.
    // The inner braces drop the last outside pointer before the second reading; a parent and child
    // that owned each other would keep the count up.
    long before = DisplayObject::liveCount();
    { auto p = art.create("Panel"); }
    EXPECT_EQ(DisplayObject::liveCount(), before);
}

TEST(ArtCatalogue, ProjectCatalogueIsSound) {
    ArtLibrary art(ArtLibrary::defaultPath());
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // problems themselves.
    EXPECT_EQ(art.validate(), std::vector<std::string>{});
    EXPECT_TRUE(art.has("Poker_Logo"));
    for (const auto& name : art.names()) {
        // The empty default lets entries without a kind pass through the test and be skipped.
        if (art.definition(name).value("kind", "") == "button") {
            EXPECT_GE(art.createAs<Clip>(name)->totalFrames(), 4) << name;
        }
    }
}

}  // namespace
