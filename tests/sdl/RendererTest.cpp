// The renderer on a tree of its own: art placeholders, transforms, alpha, masks and text.
#include <gtest/gtest.h>

#include "SdlFixture.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/Rect.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace sdltest {
namespace {

// Places art, shapes and text on a black floor, takes a screenshot and checks single pixels or
// counts of pixels at places worked out from each object's position and size. The fixture loads a
// small catalogue of symbols, and art() creates one of them by name and puts it on top of the
// stage. Settings such as labels and language act when a frame is drawn, so a test that changes
// one takes a new shot.
constexpr std::uint32_t kBg = 0x000000;

// The two card symbols have their registration point at (60, 80), half their size, so a card's
// position is its centre; the panel and the buttons have none and are placed by their top-left
// corner. A pair of colours under "fill" is a shading from top to bottom.
const char* kCatalogue = R"({
  "Test_Panel":  {"kind": "clip", "size": {"w": 300, "h": 200}, "colour": "#3366cc"},
  "Test_Button": {"kind": "button", "size": {"w": 200, "h": 60}, "colour": "#cc8833"},
  "Poker_Card":  {"kind": "clip", "size": {"w": 120, "h": 160}, "reg": {"x": 60, "y": 80},
                  "frames": 54, "colour": "#ffffff"},
  "Poker_Card_Base": {"kind": "clip", "size": {"w": 120, "h": 160}, "reg": {"x": 60, "y": 80},
                  "colour": "#ffffff"},
  "Test_Coin":   {"size": {"w": 100, "h": 100}, "look": {"shape": "coin", "fill": "#e0b030",
                  "border": "#604000", "borderWidth": 4}},
  "Test_Ribbon": {"size": {"w": 200, "h": 60}, "look": {"shape": "ribbon",
                  "fill": ["#ff0000", "#0000ff"], "borderWidth": 0}},
  "Test_Ring":   {"size": {"w": 100, "h": 60}, "look": {"fill": "none", "border": "#00ff00",
                  "borderWidth": 6}},
  "Test_Icon":   {"size": {"w": 80, "h": 80}, "look": {"shape": "none", "icon": "diamond"}},
  "Test_Sign":   {"size": {"w": 200, "h": 60}, "look": {"shape": "box", "fill": "#202020",
                  "borderWidth": 0, "caption": {"EN": "OK", "TW": "確定"}, "ink": "#ffffff"}},
  "Test_Pill":   {"kind": "button", "size": {"w": 200, "h": 60},
                  "look": {"shape": "pill", "fill": ["#40a060", "#206040"]}}
})";

class RendererTest : public SdlFixture {
  protected:
    void SetUp() override {
        SdlFixture::SetUp();
        auto& p = backend->platform();
        p.art->loadText(kCatalogue, "renderer test");
        // A black floor so that every check has one known background.
        auto floor = plat::create<plat::Rect>(450, 800, kBg);
        // Added first, so everything a test adds later lies above it.
        p.stage->addChild(floor);
        runFrames(1);
    }
    plat::Stage& stage() { return *backend->stage(); }
    template <class T = plat::DisplayObject>
    std::shared_ptr<T> art(const std::string& name, double x, double y) {
        auto obj = backend->platform().art->createAs<T>(name);
        obj->setPosition(x, y);
        stage().addChild(obj);
        return obj;
    }
};

TEST_F(RendererTest, SymbolsAreRoundedBoxesInTheirColourWithTheirNameInsideWhenAsked) {
    backend->renderer().setArtLabels(true);
    art("Test_Panel", 20, 20);
    const Image img = shot("renderer-symbol");
    ASSERT_TRUE(img.valid());
    EXPECT_GT(img.distinctColours(), 3u);
    // The fill, away from the label; the corner is rounded off to the background.
    EXPECT_TRUE(Image::near(img.at(170, 170), 0x3366cc, 4));
    EXPECT_TRUE(Image::near(img.at(20, 20), kBg, 8));
    // The name sits in the top-left corner of the box: ink there, none below it.
    EXPECT_GT(img.countOther(24, 22, 200, 44, 0x3366cc), 40);
    // This region lies wholly inside the panel, which spans 20 to 320 by 20 to 220, so even one
    // pixel of another colour would be stray ink.
    EXPECT_EQ(img.countOther(40, 120, 300, 200, 0x3366cc), 0);
}

TEST_F(RendererTest, ButtonFramesLookDifferentUpOverDownAndDark) {
    backend->renderer().setArtLabels(true);
    std::uint32_t looks[4];
    for (int frame = 1; frame <= 4; ++frame) {
        // The buttons stand at y 200, 300, 400 and 500; each is 60 high, so 40 pixels of floor
        // separate them and no sample touches a neighbour.
        auto b = art<plat::Clip>("Test_Button", 100, 100 + frame * 100);
        b->gotoAndStop(frame);
    }
    const Image img = shot("renderer-button");
    for (int frame = 1; frame <= 4; ++frame) {
        // Near the left edge, clear of the centred label; below the hover rim.
        looks[frame - 1] = img.at(110, 100 + frame * 100 + 45);
        EXPECT_GT(
            img.countOther(100, 100 + frame * 100, 300, 100 + frame * 100 + 60, looks[frame - 1]),
            40)
            << "frame " << frame << " shows its name and state";
    }
    for (int i = 0; i < 4; ++i) {
        for (int j = i + 1; j < 4; ++j) {
            EXPECT_FALSE(Image::near(looks[i], looks[j], 10)) << "frames " << i + 1 << " " << j + 1;
        }
    }
    // Frame 1 has to match the catalogue's colour exactly; the other three only have to differ
    // from it and from each other.
    EXPECT_EQ(looks[0], 0xcc8833u);
}

TEST_F(RendererTest, ArtShowsNoSymbolNameFrameOrButtonStateUnlessAsked) {
    art("Test_Panel", 20, 20);
    auto b = art<plat::Clip>("Test_Button", 100, 300);
    b->gotoAndStop(2);
    const Image img = shot("renderer-no-labels");
    // The region is the panel drawn in by 14 pixels on each side, which keeps its rim and rounded
    // corners out of the count.
    EXPECT_EQ(img.countOther(34, 34, 306, 206, 0x3366cc), 0) << "nothing written on the panel";
    // Going through the renderer's own list covers the button as well, whose pixels are not
    // sampled here.
    for (const auto& d : backend->renderer().drawn()) EXPECT_TRUE(d.label.isEmpty());
    backend->renderer().setArtLabels(true);
    const Image named = shot("renderer-labels");
    EXPECT_GT(named.countOther(24, 22, 306, 206, 0x3366cc), 40) << "the name when asked";
}

TEST_F(RendererTest, LooksAreDrawnAsTheirShapeFillBorderIconAndCaption) {
    art("Test_Coin", 10, 10);
    art("Test_Ribbon", 150, 10);
    art("Test_Ring", 10, 150);
    art("Test_Icon", 150, 150);
    art("Test_Sign", 10, 300);
    Image img = shot("renderer-looks");
    // A coin: round (its box's corner is the floor), its border, then gold within.
    EXPECT_EQ(img.at(18, 18), kBg) << "a box would be filled here";
    // The coin's top edge is at y 10 and its border is 4 thick, so y 12 falls within the border.
    EXPECT_TRUE(Image::near(img.at(60, 12), 0x604000, 8));
    EXPECT_TRUE(Image::near(img.at(60, 60), 0xe0b030, 60));
    // A ribbon shaded from red at the top to blue at the bottom, its ends notched.
    const std::uint32_t top = img.at(250, 12), bottom = img.at(250, 67);
    // Colours are 0xRRGGBB: the shift leaves the red channel, and the mask on the next line the
    // blue. Rows 12 and 67 lie near the ends of a ribbon that runs from y 10 to 70.
    EXPECT_GT(int(top >> 16), 200);
    EXPECT_GT(int(bottom & 0xff), 200);
    EXPECT_EQ(img.at(152, 40), kBg) << "the notch";
    // A ring: its border, nothing within.
    EXPECT_TRUE(Image::near(img.at(60, 152), 0x00ff00, 8));
    // (60, 180) is the middle of the 100 x 60 ring, where a fill of "none" has to let the floor
    // through.
    EXPECT_EQ(img.at(60, 180), kBg);
    // An icon alone: the gem's colours in its middle, the floor at its box's corner.
    EXPECT_EQ(img.at(151, 151), kBg);
    // The region is the middle 40 x 40 of the icon, 1600 pixels, so a quarter of it has to be
    // covered.
    EXPECT_GT(img.countOther(170, 170, 210, 210, kBg), 400);
    // The caption of the display language.
    const int english = img.countOther(12, 302, 208, 358, 0x202020);
    EXPECT_GT(english, 20);
    // The sign already on the stage changes its caption: the language is looked up when drawing,
    // not when the symbol is created.
    backend->renderer().setLanguage("TW");
    img = shot("renderer-looks-tw");
    const int chinese = img.countOther(12, 302, 208, 358, 0x202020);
    EXPECT_GT(chinese, english) << "two Chinese characters hold more ink than OK";
}

TEST_F(RendererTest, AButtonsFourLooksDifferInItsOwnShape) {
    std::uint32_t looks[4];
    for (int frame = 1; frame <= 4; ++frame) {
        auto b = art<plat::Clip>("Test_Pill", 100, 100 + frame * 100);
        b->gotoAndStop(frame);
    }
    const Image img = shot("renderer-pill-button");
    for (int frame = 1; frame <= 4; ++frame) {
        looks[frame - 1] = img.at(200, 100 + frame * 100 + (frame == 3 ? 33 : 30));
        // One pixel in from the corner of the button's box, where a plain rectangle would show its
        // fill.
        EXPECT_EQ(img.at(101, 100 + frame * 100 + 1), kBg) << "rounded ends, frame " << frame;
    }
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            EXPECT_FALSE(Image::near(looks[i], looks[j], 10)) << "frames " << i + 1 << " " << j + 1;
}

TEST_F(RendererTest, CardsShowRankAndSuitOfTheirFrame) {
    auto card = art<plat::Clip>("Poker_Card", 200, 200);
    // Index 51 is the ace of spades: 51 / 4 = 12 steps up from the two, and 51 % 4 = 3, the fourth
    // suit.
    card->gotoAndStop(52);  // index 51
    const Image img = shot("renderer-card");
    // A pale card with dark ink in its middle.
    EXPECT_TRUE(Image::near(img.at(145, 125), 0xfafaf4, 8));
    EXPECT_GT(img.countOther(150, 170, 250, 230, 0xfafaf4, 60), 60);
    EXPECT_EQ(plat::standardCardFace(51)->text, "A\u2660");
    EXPECT_EQ(plat::standardCardFace(0)->text, "2\u2663");
    // Index 6 is the three of hearts: 6 / 4 = 1 step up from the two, and 6 % 4 = 2.
    EXPECT_EQ(plat::standardCardFace(6)->ink, 0xc81e1eu);  // diamonds and hearts are red
    // Indices 0 to 51 are the suited cards, so 52 is the first joker; a negative index has no face
    // at all.
    EXPECT_EQ(plat::standardCardFace(52)->text, "JOKER");
    EXPECT_FALSE(plat::standardCardFace(-1));
}

TEST_F(RendererTest, CardsAreNamedFromTheirFrameAsTheServerDealsAndTheBackReadsAsABack) {
    struct Case {
        int frame;
        const char* text;
    };
    // frame = index + 1; index / 4 the rank from the two, index % 4 the suit.
    const auto faces = plat::defaultCardFaces();
    // The cases take in all four suits, the two-character ten and the first joker. Frame 47, for
    // instance, is index 46: 46 / 4 = 11 gives the king and 46 % 4 = 2 gives hearts.
    for (const Case c : {Case{1, "2\u2663"}, Case{2, "2\u2666"}, Case{3, "2\u2665"},
                         Case{4, "2\u2660"}, Case{36, "10\u2660"}, Case{37, "J\u2663"},
                         Case{47, "K\u2665"}, Case{49, "A\u2663"}, Case{53, "JOKER"}}) {
        ASSERT_TRUE(faces("Poker_Card", c.frame)) << c.frame;
        EXPECT_EQ(faces("Poker_Card", c.frame)->text, c.text) << c.frame;
    }
    // The symbol's name decides whether there is a face: a name that is no card gets none,
    // whatever its frame.
    EXPECT_FALSE(faces("Test_Panel", 1));
    ASSERT_TRUE(faces("Poker_Card_Base", 1));
    EXPECT_EQ(faces("Poker_Card_Base", 1)->paper, plat::cardBack().paper);

    art<plat::Clip>("Poker_Card_Base", 200, 200);
    const Image img = shot("renderer-card-back");
    // The back has the size and registration point of a face, so it covers 140 to 260 by 120 to
    // 280 and this point lies 5 pixels in from its corner.
    EXPECT_TRUE(Image::near(img.at(145, 125), plat::cardBack().paper, 8));
    EXPECT_GT(img.countOther(150, 170, 250, 230, plat::cardBack().paper, 60), 60)
        << "a pattern on the back";
}

TEST_F(RendererTest, PositionScaleAlphaAndVisibilityApplyThroughTheTree) {
    auto group = plat::create<plat::Container>();
    group->setPosition(10, 10);
    group->setScaleX(2);
    group->setScaleY(2);
    stage().addChild(group);
    auto red = plat::create<plat::Rect>(50, 50, 0xff0000);
    red->setPosition(5, 5);  // 20..120 on the stage
    group->addChild(red);
    auto half = plat::create<plat::Rect>(40, 40, 0x0000ff);
    half->setPosition(200, 20);
    half->setAlpha(0.5);
    stage().addChild(half);
    auto hidden = plat::create<plat::Rect>(40, 40, 0x00ff00);
    hidden->setPosition(300, 20);
    hidden->setVisible(false);
    stage().addChild(hidden);
    // Visible, but with a fill alpha of 0: it must leave the floor as it is, just as the hidden
    // rectangle does.
    auto invisibleFill = plat::create<plat::Rect>(40, 40, 0x00ff00, 0);
    invisibleFill->setPosition(360, 20);
    stage().addChild(invisibleFill);

    const Image img = shot("renderer-transform");
    EXPECT_EQ(img.at(21, 21), 0xff0000u);
    // The group doubles the child's offset and size: 10 + 2 * 5 = 20 and 10 + 2 * 55 = 120, so 118
    // is inside and 122 outside.
    EXPECT_EQ(img.at(118, 118), 0xff0000u);
    EXPECT_EQ(img.at(122, 122), kBg);
    // Half of blue 255 over black is 127.5, so a tolerance of 2 accepts rounding either way.
    EXPECT_TRUE(Image::near(img.at(220, 40), 0x000080, 2));
    EXPECT_EQ(img.at(320, 40), kBg);
    EXPECT_EQ(img.at(380, 40), kBg);
}

TEST_F(RendererTest, AMaskClipsItsTargetToTheMasksBoundsAndIsNotDrawn) {
    auto green = plat::create<plat::Rect>(300, 300, 0x00ff00);
    green->setPosition(50, 50);
    stage().addChild(green);
    auto mask = plat::create<plat::Rect>(100, 60, 0xff00ff);
    mask->setPosition(100, 120);
    stage().addChild(mask);
    // The mask is a child of the stage like any other, but from here on it only lends its bounds,
    // 100 to 200 by 120 to 180, and its magenta must not appear.
    green->setMask(mask);

    const Image img = shot("renderer-mask");
    EXPECT_EQ(img.at(150, 150), 0x00ff00u);
    EXPECT_EQ(img.at(60, 60), kBg);
    EXPECT_EQ(img.at(250, 150), kBg);
    // With a tolerance of 0, exactly 6000 pixels may differ from the floor, so a mask edge one
    // pixel off would fail.
    EXPECT_EQ(img.countOther(0, 0, 450, 800, kBg, 0), 100 * 60);  // nothing else, no magenta
}

TEST_F(RendererTest, TextFieldsDrawTheirTextInTheirFormatWithTheCjkFont) {
    auto make = [&](const std::string& text, double y, plat::TextAlign align) {
        auto tf = plat::create<plat::TextField>();
        plat::TextFormat f;
        f.size = 32;
        f.color = 0xffff00;
        f.align = align;
        tf->setDefaultTextFormat(f);
        tf->setWidth(400);
        tf->setHeight(50);
        tf->setText(text);
        tf->setPosition(25, y);
        stage().addChild(tf);
        return tf;
    };
    make("Hello", 100, plat::TextAlign::Left);
    make("\u4f60\u597d\u4e16\u754c", 200, plat::TextAlign::Center);
    const Image img = shot("renderer-text");

    // Finds the leftmost and rightmost ink in rows y0 up to but not including y1. The start values
    // lie outside the picture, so the first ink pixel replaces both. Soft glyph edges widen the
    // span but do not count as yellow.
    auto inkSpan = [&](int y0, int y1) {
        int lo = 450, hi = -1, yellow = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = 0; x < 450; ++x) {
                if (img.at(x, y) == kBg) continue;
                lo = std::min(lo, x);
                hi = std::max(hi, x);
                if (Image::near(img.at(x, y), 0xffff00, 10)) ++yellow;
            }
        }
        return std::tuple{lo, hi, yellow};
    };
    auto [l1, r1, y1] = inkSpan(100, 150);
    EXPECT_GT(y1, 50) << "the format's colour";
    // The field starts at x 25, so the first letter may begin at most 14 pixels into it.
    EXPECT_LT(l1, 40) << "left aligned at the gutter";
    auto [l2, r2, y2] = inkSpan(200, 250);
    EXPECT_GT(y2, 100) << "ideographs need the CJK font";
    // The field runs from 25 to 425, which puts its middle at 225.
    EXPECT_NEAR((l2 + r2) / 2.0, 225, 6) << "centred in its box";
    // Four glyphs of 32 pixels make 128; the factor of 0.8 lowers the bound to 102.4 for the blank
    // margins at the outer glyphs.
    EXPECT_GT(r2 - l2, 4 * 32 * 0.8) << "four full-width ideographs";
}

}  // namespace
}  // namespace sdltest
