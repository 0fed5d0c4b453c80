/*
 * Pins numberToString with a table of doubles and their exact text. Plain digits are used from
 * 0.000001 up to below 1e21, and an exponent with an explicit sign outside that range; negative
 * zero loses its sign.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/NumberText.h"

namespace {

TEST(NumberTextTest, WritesTheShortestTextThatReadsBack) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {7, "7"},
        {999, "999"},
        {1000000, "1000000"},
        {1234567, "1234567"},
        {-250, "-250"},
        {1.5, "1.5"},
        {999.999, "999.999"},
        {1.234, "1.234"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {4.5, "4.5"},
        {0.000001, "0.000001"},
        {1e-7, "1e-7"},
        {123e-20, "1.23e-18"},
        {9007199254740993.0, "9007199254740992"},
        {1e20, "100000000000000000000"},
        {123456789012345680000.0, "123456789012345680000"},
        {1e21, "1e+21"},
        {1.5e300, "1.5e+300"},
        {-2.5e-8, "-2.5e-8"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    // 0.1 + 0.2 needs all 17 digits, since "0.3" reads back as a different double.
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so the literal is already ...992
    // before the call.
    for (const auto& c : cases) EXPECT_EQ(plat::numberToString(c.value), c.text) << c.text;
}

}  // namespace
