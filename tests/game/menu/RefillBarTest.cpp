/*
 * Checks the text and the slice width that RefillBar shows for a number of coins and a capacity,
 * above all for figures below zero, zero and NaN. Each case calls showCoin on the same bar and
 * reads the result back from the bar's art, so a case must also overwrite what the one before it
 * left.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "Refill/RefillBar.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"

namespace {

TEST(RefillBarFigures, ABankBelowZeroShowsAsAnEmptyOne) {
    plat::HeadlessBackend backend;
    auto bar = plat::create<RefillBar>();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Negative figures and NaN are shown as 0, and a capacity of 0 must not lead to a division
    // that spoils the width. 50 of 3000 is 1.67 per cent; the expected width 2 is one whole per
    // cent of a slice 200 wide.
    const struct {
        double current, max;
        const char* text;
        double slice;
    } cases[] = {
        {-15000, -15000, "0 / 0", 0},  // a capacity below 0 at a positive pay
        {0, -3000, "0 / 0", 0},        // a pay below 0
        {0, 0, "0 / 0", 0},           {nan, 3000, "0 / 3000", 0},
        {50, 3000, "50 / 3000", 2},   {3000, 3000, "3000 / 3000", RefillBar::kSliceWidth},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + " / " + std::to_string(c.max));
        bar->showCoin(c.current, c.max);
        auto text = bar->art()->getChildByNameAs<plat::TextField>("txt_coin");
        ASSERT_TRUE(text);
        EXPECT_EQ(text->text(), c.text);
        EXPECT_DOUBLE_EQ(bar->art()->getChildByName("slice")->width(), c.slice);
    }
}

}  // namespace
