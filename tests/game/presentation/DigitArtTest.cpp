/*
 * Checks how a number becomes text or a row of glyph clips, and how the coin, diamond, experience
 * and result-panel widgets sign, align and scale that row. Each glyph is a clip whose frame picks
 * the character: 1 to 9 for those digits, 10 for zero, 11 for plus, 12 for minus and 13 for the
 * comma. A widget replaces its number container on a redraw, so the tests fetch it again through
 * shownNumber() and read it with framesOf(). The last test covers CoinValueTransfer, which returns
 * plain strings and runs without the platform.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "PresentationPlatform.h"
#include "lib/CoinValueTransfer.h"
#include "lib/QuenboCoin.h"
#include "lib/QuenboDiamond.h"
#include "lib/QuenboExpSmall.h"
#include "lib/ResultPanelCoin.h"
#include "lib/ResultPanelDiamond.h"
#include "lib/ZoConvertNumber.h"
#include "platform/display/Clip.h"

namespace presentation_test {
namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The glyph frames of a built number, left to right.
std::vector<int> framesOf(const plat::Container& number) {
    // The glyphs are added from right to left, so the list has to be sorted by x before it reads
    // like the number.
    auto glyphs = number.children();
    std::sort(glyphs.begin(), glyphs.end(),
              [](const auto& a, const auto& b) { return a->x() < b->x(); });
    std::vector<int> frames;
    for (const auto& g : glyphs)
        frames.push_back(std::dynamic_pointer_cast<plat::Clip>(g)->currentFrame());
    return frames;
}

// The number container a widget shows now: its inner container's only child.
std::shared_ptr<plat::Container> shownNumber(const plat::Container& widget) {
    // The last child is taken, so whatever a widget puts in front of its number container is
    // passed over.
    auto inner = std::dynamic_pointer_cast<plat::Container>(widget.children().back());
    // This also checks at each look that a redraw replaced the old number instead of adding a
    // second one.
    EXPECT_EQ(inner->numChildren(), 1);
    return std::dynamic_pointer_cast<plat::Container>(inner->getChildAt(0));
}

class DigitArtTest : public PresentationPlatform {};

TEST_F(DigitArtTest, ValueToCharactersGroupsOnlyTheDigitsAndKeepsTheSignInFront) {
    // Only the digits before the point are counted in threes: -123456 gives "-123,456" with no
    // comma after the sign, and 1234.5 gives "1,234.5". Negative zero loses its sign, and
    // 2147483648 is one more than a signed 32-bit integer can hold.
    const struct {
        double value;
        bool commas;
        const char* text;
    } cases[] = {
        {0, true, "0"},
        {-0.0, true, "0"},
        {999, true, "999"},
        {123, true, "123"},
        {1000, true, "1,000"},
        {1000, false, "1000"},
        {1234567, true, "1,234,567"},
        {2147483648.0, true, "2,147,483,648"},
        {-1234, true, "-1,234"},
        {-123456, true, "-123,456"},
        {1234.5, true, "1,234.5"},
        {kNaN, true, "NaN"},
    };
    for (const auto& c : cases) {
        std::string joined;
        for (const auto& ch : ZoConvertNumber::fnConvertValueToArray(c.value, c.commas))
            joined += ch;
        EXPECT_EQ(joined, c.text) << c.text;
    }
}

TEST_F(DigitArtTest, ValueToGlyphFrames) {
    // Zero gets no sign even when one is asked for. With the sign switched off, -1234 is drawn as
    // 1,234 and the minus is lost. 3000000000 does not fit a signed 32-bit integer, and NaN gives
    // an empty container, not a null one.
    const struct {
        double value;
        bool sign;
        bool commas;
        std::vector<int> frames;
    } cases[] = {
        {0, true, true, {10}},
        {-0.0, true, true, {10}},
        {5, true, false, {11, 5}},
        {-5, true, false, {12, 5}},
        {999, false, true, {9, 9, 9}},
        {1000, false, true, {1, 13, 10, 10, 10}},
        {123, false, true, {1, 2, 3}},
        {1234567, false, true, {1, 13, 2, 3, 4, 13, 5, 6, 7}},
        {3000000000.0, false, true, {3, 13, 10, 10, 10, 13, 10, 10, 10, 13, 10, 10, 10}},
        {-1234, false, true, {1, 13, 2, 3, 4}},
        {-1234, true, true, {12, 1, 13, 2, 3, 4}},
        {250, true, true, {11, 2, 5, 10}},
        {12.5, false, false, {1, 2, 5}},  // no glyph for the point
        {kNaN, true, true, {}},
    };
    for (const auto& c : cases) {
        // After the symbol name come the gap, the sign switch and the comma switch.
        auto number = ZoConvertNumber::fnConvertValueToUI(c.value, "Poker_Number_Coin_Small", 0,
                                                          c.sign, c.commas);
        EXPECT_EQ(framesOf(*number), c.frames) << c.value;
    }
}

TEST_F(DigitArtTest, GlyphsGrowLeftwardsFromTheOriginAndTakeNoPointer) {
    // Small coin digits are 16 wide, the comma 10.
    auto number =
        ZoConvertNumber::fnConvertValueToUI(1000, "Poker_Number_Coin_Small", 0, false, true);
    std::vector<double> xs;
    // The positions are read in the order the glyphs were added, units first, without sorting.
    for (const auto& g : number->children()) {
        xs.push_back(g->x());
        EXPECT_EQ(g->y(), 0);
        EXPECT_FALSE(g->mouseEnabled());
        EXPECT_FALSE(std::dynamic_pointer_cast<plat::Clip>(g)->mouseChildren());
    }
    // "0" "0" "0" right to left, the comma at -(48 - 10 / 2), then "1" left of all.
    EXPECT_EQ(xs, (std::vector<double>{0, -16, -32, -43, -59}));

    auto gapped =
        ZoConvertNumber::fnConvertValueToUI(12, "Poker_Number_Coin_Small", 3, false, false);
    // The gap moves the whole number once: the 2 sits at -3 and the 1 at -3 - 16 = -19, with no
    // further gap between them.
    EXPECT_EQ(gapped->getChildAt(0)->x(), -3);
    EXPECT_EQ(gapped->getChildAt(1)->x(), -19);
}

TEST_F(DigitArtTest, CoinKeepsItsValueAndDrawsItRightAligned) {
    auto coin = plat::create<QuenboCoin>();
    coin->fnSetValue(500);
    // Adding and subtracting work on the kept value and redraw it: 500 - 200 = 300, and 300 + 1700
    // = 2000, which then needs a comma.
    coin->fnMinusCoinValue(200);
    EXPECT_EQ(coin->m_nCoinValue, 300);
    auto number = shownNumber(*coin);
    EXPECT_EQ(framesOf(*number), (std::vector<int>{3, 10, 10}));
    // Glyphs already grow leftwards from the origin, so a right-aligned number needs no shift.
    EXPECT_EQ(number->x(), 0);
    coin->fnAddCoinValue(1700);
    EXPECT_EQ(framesOf(*shownNumber(*coin)), (std::vector<int>{2, 13, 10, 10, 10}));

    coin->fnSetValue2(42);  // left-aligned: moved right by its own width
    number = shownNumber(*coin);
    // Two digits of 16 each make the shift 32.
    EXPECT_EQ(number->x(), 32);
}

TEST_F(DigitArtTest, DiamondIsNoneUntilItsFirstDrawAndNeverShowsASign) {
    auto diamond = plat::create<QuenboDiamond>();
    // NaN stands for "no value yet". It never compares equal, not even to itself, so it has to be
    // tested with isnan.
    EXPECT_TRUE(std::isnan(diamond->m_nDiamond));
    diamond->fnSetValue2(-1500);
    // The kept value has its minus; only the drawing leaves it out and shows 1,500.
    EXPECT_EQ(diamond->m_nDiamond, -1500);
    EXPECT_EQ(framesOf(*shownNumber(*diamond)), (std::vector<int>{1, 13, 5, 10, 10}));
}

TEST_F(DigitArtTest, SmallExperienceAddsLeftAlignedAndCutsFractions) {
    auto exp = plat::create<QuenboExpSmall>();
    exp->fnSetValue2(12);
    // The sum 12 + 3 = 15 is drawn left-aligned like the value before it, so the number is again
    // shifted by its own width.
    exp->fnAddExpValue(3);
    EXPECT_EQ(exp->m_nExp, 15);
    auto number = shownNumber(*exp);
    EXPECT_EQ(framesOf(*number), (std::vector<int>{1, 5}));
    EXPECT_EQ(number->x(), number->width());

    exp->fnSetValue2(12.7);  // drawn as given, kept cut toward zero
    EXPECT_EQ(exp->m_nExp, 12);
    EXPECT_EQ(framesOf(*shownNumber(*exp)), (std::vector<int>{1, 2, 7}));
    // Cutting toward zero turns -3.9 into -3; rounding down would give -4.
    exp->fnSetValue2(-3.9);
    EXPECT_EQ(exp->m_nExp, -3);

    exp->fnSetValue(1234);  // no commas, right-aligned
    number = shownNumber(*exp);
    EXPECT_EQ(framesOf(*number), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(number->x(), 0);
}

TEST_F(DigitArtTest, ResultPanelCoinScalesByAmountAndCentresBesideItsIcon) {
    // The scale follows the amount without its sign: 0.5 below 100000, 0.45 below 1000000, 0.4
    // below 10000000 and 0.35 from there on. So 99999 and 100000 fall on different sides of a
    // step, and -2000000 is scaled like 2000000. The pairs on each side of a limit pin the
    // comparisons down.
    const struct {
        double value;
        double scale;
    } cases[] = {{0, 0.5},       {99999, 0.5},     {100000, 0.45}, {999999, 0.45}, {1000000, 0.4},
                 {9999999, 0.4}, {10000000, 0.35}, {-250, 0.5},    {-2000000, 0.4}};
    auto panel = plat::create<ResultPanelCoin>();
    // The checks that follow dereference m_mc, so the test has to stop here if it is null.
    ASSERT_TRUE(panel->m_mc);
    EXPECT_EQ(panel->m_mc->symbol(), "Poker_Quenbo_Coin");
    EXPECT_EQ(panel->m_mc->y(), -5);
    for (const auto& c : cases) {
        panel->fnSetValue(c.value, true, true);
        auto number = shownNumber(*panel);
        EXPECT_DOUBLE_EQ(number->scaleX(), c.scale) << c.value;
        EXPECT_DOUBLE_EQ(number->scaleY(), c.scale) << c.value;
        // The number reaches left from its origin, so moving the origin half a width to the right
        // of 200 puts the middle of the number at 200.
        EXPECT_DOUBLE_EQ(number->x(), 200 + number->width() / 2) << c.value;
    }
    panel->fnSetValue(-250, true, true);
    EXPECT_EQ(framesOf(*shownNumber(*panel)), (std::vector<int>{12, 2, 5, 10}));
}

TEST_F(DigitArtTest, ResultPanelDiamondAlwaysSignsAndScalesPastSevenDigits) {
    // There is a single step here, again without regard to sign: 9999999 keeps 0.5, while 10000000
    // and -10000000 drop to 0.4.
    const struct {
        double value;
        double scale;
    } cases[] = {{9999999, 0.5}, {10000000, 0.4}, {-10000000, 0.4}, {5, 0.5}};
    auto panel = plat::create<ResultPanelDiamond>();
    for (const auto& c : cases) {
        panel->fnSetValue(c.value);
        EXPECT_DOUBLE_EQ(shownNumber(*panel)->scaleX(), c.scale) << c.value;
    }
    // The loop ended with 5, so this reads "+5"; the plus appears although no sign was asked for.
    EXPECT_EQ(framesOf(*shownNumber(*panel)), (std::vector<int>{11, 5}));
    panel->fnSetValue(-12000);  // no commas
    EXPECT_EQ(framesOf(*shownNumber(*panel)), (std::vector<int>{12, 1, 2, 10, 10, 10}));
}

TEST_F(DigitArtTest, DroppedWidgetsFreeEveryGlyph) {
    // Objects may already be alive at this point, so the test compares with this count and not
    // with zero.
    const long before = plat::DisplayObject::liveCount();
    {
        auto coin = plat::create<QuenboCoin>();
        coin->fnSetValue(1234567);
        // The shorter number replaces nine glyphs by two, so the final count also covers glyphs
        // dropped while the widget was still in use.
        coin->fnSetValue(89);  // the previous number is emptied out
        auto panel = plat::create<ResultPanelCoin>();
        panel->fnSetValue(-250, true, true);
        EXPECT_GT(plat::DisplayObject::liveCount(), before);
    }
    // Both widgets are out of scope here. A higher count would mean that something still holds a
    // glyph or a container.
    EXPECT_EQ(plat::DisplayObject::liveCount(), before);
}

TEST(CoinValueTransferTest, UnitAndSeparatorTextsInBothLanguages) {
    // The first form divides by a thousand, a million or a billion and does not round: 1234567
    // gives "1.234567M". The TW form changes unit at ten thousand and at a hundred million, so
    // 15000 gives "1.5萬" while 9999 stays plain and without a comma. The unit is chosen by the
    // amount without its sign: -25000 gives "-25K" and "-2.5萬".
    const struct {
        double value;
        const char* unit;
        const char* unitTW;
        const char* separated;
    } cases[] = {
        {0, "0", "0", "0"},
        {-0.0, "0", "0", "0"},
        {999, "999", "999", "999"},
        {1000, "1K", "1000", "1,000"},
        {1234, "1.234K", "1234", "1,234"},
        {1500, "1.5K", "1500", "1,500"},
        {9999, "9.999K", "9999", "9,999"},
        {10000, "10K", "1萬", "10,000"},
        {15000, "15K", "1.5萬", "15,000"},
        {999999, "999.999K", "99.9999萬", "999,999"},
        {1000000, "1M", "100萬", "1,000,000"},
        {1234567, "1.234567M", "123.4567萬", "1,234,567"},
        {100000000, "100M", "1億", "100,000,000"},
        {1000000000, "1B", "10億", "1,000,000,000"},
        {2500000000.0, "2.5B", "25億", "2,500,000,000"},
        {-1500, "-1.5K", "-1500", "-1,500"},
        {-25000, "-25K", "-2.5萬", "-25,000"},
        {1234.5, "1.2345K", "1234.5", "1,234.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CoinValueTransfer::fnCoinValueTransferUnit(c.value), c.unit) << c.value;
        EXPECT_EQ(CoinValueTransfer::fnCoinValueTransferUnitTW(c.value), c.unitTW) << c.value;
        EXPECT_EQ(CoinValueTransfer::fnCoinValueTransferTS(c.value), c.separated) << c.value;
    }
}

}  // namespace
}  // namespace presentation_test
