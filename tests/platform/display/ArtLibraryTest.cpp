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
    EXPECT_EQ(btn->totalFrames(), 4);
    EXPECT_EQ(btn->x(), 150);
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
    EXPECT_EQ(panel->getChildByName("EN"), nullptr);
    panel->gotoAndStop("open");
    EXPECT_EQ(panel->getChildByName("TW"), nullptr);
    EXPECT_NE(panel->getChildByName("EN"), nullptr);
    EXPECT_EQ(panel->getChildIndex(panel->getChildByName("EN")), 2) << "catalogue order";

    EXPECT_EQ(btn->getChildByName("glow"), nullptr);
    btn->gotoAndStop("down");
    EXPECT_EQ(btn->currentFrame(), 3);
    auto glow = std::dynamic_pointer_cast<Rect>(btn->getChildByName("glow"));
    ASSERT_TRUE(glow);
    EXPECT_EQ(glow->fillAlpha(), 0);
    EXPECT_EQ(art.createAs<TextField>("Label")->text(), "hi");
}

TEST_F(ArtSymbols, UnknownSymbolsAndCyclesAreNamedErrors) {
    auto message = [&](const std::string& name) {
        try {
            art.create(name);
        } catch (const ArtError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message("Nope"), "unknown art symbol: Nope");
    EXPECT_EQ(message("Broken").rfind("unknown art symbol: Nowhere", 0), 0u) << message("Broken");
    EXPECT_NE(message("Loop").find("cycle"), std::string::npos);
    EXPECT_FALSE(art.has("Nope"));
    EXPECT_THROW(art.createAs<TextField>("Panel"), ArtError);
    EXPECT_EQ(art.validate().size(), 2u);
}

TEST_F(ArtSymbols, RecordsEveryNameAskedForOnceInOrderKnownOrNot) {
    EXPECT_EQ(art.validate().size(), 2u);
    EXPECT_TRUE(art.requested().empty()) << "the catalogue's own check asks for nothing";
    art.create("Panel");  // builds Btn inside, which the code did not ask for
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

TEST_F(ArtSymbols, CreatedTreesAreFreedWhenDropped) {
    long before = DisplayObject::liveCount();
    { auto p = art.create("Panel"); }
    EXPECT_EQ(DisplayObject::liveCount(), before);
}

TEST(ArtCatalogue, ProjectCatalogueIsSound) {
    ArtLibrary art(ArtLibrary::defaultPath());
    EXPECT_EQ(art.validate(), std::vector<std::string>{});
    EXPECT_TRUE(art.has("Poker_Logo"));
    for (const auto& name : art.names()) {
        if (art.definition(name).value("kind", "") == "button") {
            EXPECT_GE(art.createAs<Clip>(name)->totalFrames(), 4) << name;
        }
    }
}

}  // namespace
