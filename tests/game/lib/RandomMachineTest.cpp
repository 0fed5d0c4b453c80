/*
 * Feeds RandomMachine scripted fractions in place of random ones, so each expected pick can be
 * worked out by hand. A test hands fractions to the shared source, calls a picker, then compares
 * the values, the number of draws or the trace text. Two tests put another source into
 * platform_->random before they pick. The order matters throughout, because a picker uses whatever
 * source and script are in place when it is called.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/util/FoundationPlatform.h"
#include "lib/RandomMachine.h"

namespace {

using foundation_test::FoundationPlatform;

class RandomMachineTest : public FoundationPlatform {
  protected:
    void script(std::vector<double> values) { random->script(std::move(values)); }
};

TEST_F(RandomMachineTest, PicksThePlaceRoundedFromRTimesNMinusOne) {
    // The three lengths cover a list with a single place, one with no inner place, and one with
    // inner places.
    const std::vector<double> one{7}, two{10, 20}, five{1, 2, 3, 4, 5};
    // The place is r * (n - 1), rounded with halves going up. For five values 0.124 * 4 = 0.496
    // gives place 0 (value 1), while 0.125 * 4 = 0.5 gives place 1 (value 2). The two end places
    // therefore cover half as wide a range of r as the inner ones.
    struct Case {
        const std::vector<double>* list;
        double r;
        int32_t value;
    } cases[] = {
        {&one, 0, 7},     {&one, 0.49, 7},  {&one, 0.5, 7},    {&one, 0.99, 7},   {&two, 0, 10},
        {&two, 0.49, 10}, {&two, 0.5, 20},  {&two, 0.99, 20},  {&five, 0, 1},     {&five, 0.49, 3},
        {&five, 0.5, 3},  {&five, 0.99, 5}, {&five, 0.124, 1}, {&five, 0.125, 2}, {&five, 0.875, 5},
    };
    for (const auto& c : cases) {
        script({c.r});
        EXPECT_EQ(RandomMachine::fnGetRanOneValue(*c.list), c.value)
            << "n=" << c.list->size() << " r=" << c.r;
    }
}

TEST_F(RandomMachineTest, OneValueDropsTheFractionAndIsZeroForAnEmptyList) {
    EXPECT_EQ(RandomMachine::fnGetRanOneValue(std::vector<double>{}), 0);
    EXPECT_TRUE(traced("empty list"));
    EXPECT_EQ(RandomMachine::fnGetRanOneValue({2.9}), 2);
    // The fraction is cut towards zero; rounding down would give -3 here.
    EXPECT_EQ(RandomMachine::fnGetRanOneValue({-2.9}), -2);
    EXPECT_EQ(RandomMachine::fnGetRanOneValue(std::vector<int32_t>{5, 6, 7, 8, 9, 10, 11, 12}), 5);
}

TEST_F(RandomMachineTest, ArrayTakesDistinctPlacesInTheOrderDrawn) {
    // 0.99 -> place 2, 0.99 again is taken and drawn anew, 0 -> place 0, 0.5 -> place 1.
    script({0.99, 0.99, 0.0, 0.0, 0.5});
    EXPECT_EQ(RandomMachine::fnGetRanArray(std::vector<int>{0, 1, 2}, 3),
              (std::vector<int>{2, 0, 1}));
    // Three values cost five draws: the second 0.99 and the second 0 hit taken places. Places are
    // counted over the full list, so 0.5 * 2 = 1 still means the middle element after two picks.
    EXPECT_EQ(random->draws(), 5u);
}

TEST_F(RandomMachineTest, ArrayOfSeventeenCardsGivesTenDistinct) {
    // With 17 cards 0.3 * 16 = 4.8 gives place 5, and the second 0.3 hits it again, so the script
    // contains a repeat that must not show up in the result.
    random = std::make_shared<plat::ScriptedRandom>(
        std::vector<double>{0.3, 0.91, 0.05, 0.62, 0.77, 0.3, 0.14, 0.48, 0.99, 0.22, 0.55, 0.7,
                            0.83, 0.4},
        plat::ScriptedRandom::AtEnd::Cycle);
    // Reassigning the fixture's pointer does not change the one the platform holds, so both are
    // set.
    platform_->random = random;
    std::vector<int> cards;
    for (int i = 0; i <= 16; ++i) cards.push_back(i);
    auto picked = RandomMachine::fnGetRanArray(cards, 10);
    ASSERT_EQ(picked.size(), 10u);
    auto sorted = picked;
    std::sort(sorted.begin(), sorted.end());
    // Sorting has put equal cards side by side, so finding no equal neighbours proves that all ten
    // differ.
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
}

TEST_F(RandomMachineTest, ArrayCountOutsideTheList) {
    const std::vector<int> list{0, 1, 2};
    EXPECT_EQ(RandomMachine::fnGetRanArray(list, 4), list);
    EXPECT_TRUE(traced("whole list"));
    EXPECT_TRUE(RandomMachine::fnGetRanArray(list, 0).empty());
    EXPECT_TRUE(RandomMachine::fnGetRanArray(list, -3).empty());
    // None of the three calls above may use up a random number, not even the one that returns the
    // whole list.
    EXPECT_EQ(random->draws(), 0u);
}

TEST_F(RandomMachineTest, ASourceStuckOnOneValueDoesNotHang) {
    // A fraction of 0 means place 0, which is taken after the first pick, so drawing again could
    // go on forever. The picker is expected to give up and still return the remaining elements.
    script({0.0});
    auto picked = RandomMachine::fnGetRanArray(std::vector<int>{4, 5, 6}, 3);
    EXPECT_EQ(picked, (std::vector<int>{4, 5, 6}));
}

TEST_F(RandomMachineTest, RemovingDrawsTakeTheElementsOut) {
    std::vector<double> list{1, 2, 3, 4, 5};
    script({0.99});
    EXPECT_EQ(RandomMachine::fnGetRanOneValueAndRemove(list), 5);
    EXPECT_EQ(list, (std::vector<double>{1, 2, 3, 4}));
    // 0 takes the value 1. 0.5 takes 3, whether counted as place 2 of the four values (0.5 * 3 =
    // 1.5, rounded up) or as place 1 of the three left.
    script({0.0, 0.5});
    EXPECT_EQ(RandomMachine::fnGetRanArrayAndRemove(list, 2), (std::vector<double>{1, 3}));
    EXPECT_EQ(list, (std::vector<double>{2, 4}));
}

TEST_F(RandomMachineTest, RIsKeptInsideTheList) {
    // A faulty source must not read out of range.
    class Broken : public plat::RandomSource {
      public:
        double next() override { return 1.5; }
    };
    platform_->random = std::make_shared<Broken>();
    // 1.5 * 2 = 3 is one past the last place, so the pick has to be held at place 2, the value 3.
    EXPECT_EQ(RandomMachine::fnGetRanOneValue({1, 2, 3}), 3);
}

}  // namespace
