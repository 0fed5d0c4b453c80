/*
 * Checks the two number sources through one helper that draws n values in order: the scripted one
 * must play back exactly what it was given, the seeded one must repeat itself for equal seeds.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/core/ScriptedRandom.h"
#include "platform/core/SeededRandom.h"

namespace {

using plat::ScriptedRandom;

std::vector<double> draw(plat::RandomSource& r, int n) {
    std::vector<double> out;
    for (int i = 0; i < n; ++i) out.push_back(r.next());
    return out;
}

TEST(ScriptedRandom, PlaysTheScriptThenRepeatsTheLastOrCycles) {
    ScriptedRandom last({0.1, 0.5});
    EXPECT_EQ(draw(last, 4), (std::vector<double>{0.1, 0.5, 0.5, 0.5}));
    ScriptedRandom cycle({0.1, 0.5}, ScriptedRandom::AtEnd::Cycle);
    EXPECT_EQ(draw(cycle, 5), (std::vector<double>{0.1, 0.5, 0.1, 0.5, 0.1}));
    cycle.script({0.9});
    EXPECT_EQ(draw(cycle, 2), (std::vector<double>{0.9, 0.9}));
    // Five draws before the new script and two after it: replacing the script doesn't reset the
    // count.
    EXPECT_EQ(cycle.draws(), 7u);
}

TEST(ScriptedRandom, RefusesValuesOutsideTheUnitInterval) {
    // The interval is half open, so 1.0 itself is refused, and {0.2, 1.5} shows that one bad value
    // later in a script is enough.
    for (std::vector<double> bad : {std::vector<double>{}, {1.0}, {-0.1}, {0.2, 1.5}}) {
        EXPECT_THROW(ScriptedRandom{bad}, std::invalid_argument);
    }
}

TEST(SeededRandom, ASeedRepeatsItsDrawsAllInTheUnitInterval) {
    plat::SeededRandom a(42), b(42), c(43);
    auto da = draw(a, 1000);
    EXPECT_EQ(da, draw(b, 1000));
    EXPECT_NE(da, draw(c, 1000));
    for (double v : da) {
        EXPECT_GE(v, 0.0);
        EXPECT_LT(v, 1.0);
    }
}

}  // namespace
