/*
 * Drives a pile of bet chips on a stepped clock and checks what flies, what has landed and which
 * total is shown. Setting a higher total launches whole chips worth an ante of 100; they land one
 * after another, moving from the flying layer to the pile, and the shown figure climbs with them.
 * The last landing brings the figure to the exact total, even where the chips do not divide it
 * evenly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "DuelSidesWorld.h"
#include "item/BetCoin.h"
#include "lib/TweenBashAni.h"

namespace duel_sides_test {
namespace {

class BetCoinTest : public DuelSidesWorld {
  protected:
    // Landed and flying chips sit in separate containers, so a test can read the positions of
    // either group by child order.
    std::shared_ptr<plat::Container> chipsLanded(const std::shared_ptr<BetCoin>& pile) {
        return pile->getChildByNameAs<plat::Container>("pile");
    }
    std::shared_ptr<plat::Container> flying(const std::shared_ptr<BetCoin>& pile) {
        return pile->getChildByNameAs<TweenBashAni>("flying")->itemLayer();
    }
};

TEST_F(BetCoinTest, AnAnteFliesOneChipAndShowsThePlateWithTheTotal) {
    auto pile = plat::create<BetCoin>(BetCoin::Side::Player);
    EXPECT_FALSE(pile->getChildByName("plate")->visible());
    EXPECT_FALSE(pile->getChildByName("total")->visible());
    pile->m_nBetCoins(100);
    // The chip is on the flying layer as soon as the total is set, before the clock moves.
    ASSERT_EQ(flying(pile)->numChildren(), 1);
    EXPECT_DOUBLE_EQ(flying(pile)->getChildAt(0)->x(), 92);
    EXPECT_DOUBLE_EQ(flying(pile)->getChildAt(0)->y(), 500);  // from below, the player's side
    // The two steps bracket the landing: nothing at 240 ms, one chip by 270 ms.
    advanceMs(240);
    EXPECT_EQ(pile->landedChips(), 0);
    advanceMs(30);
    EXPECT_EQ(pile->landedChips(), 1);
    EXPECT_EQ(plays("coin"), 1);
    EXPECT_TRUE(pile->getChildByName("plate")->visible());
    EXPECT_TRUE(pile->getChildByName("total")->visible());
    EXPECT_DOUBLE_EQ(pile->shownTotal(), 100);
    auto chip = chipsLanded(pile)->getChildAt(0);
    EXPECT_DOUBLE_EQ(chip->x(), 0);
    EXPECT_DOUBLE_EQ(chip->y(), -8);
    EXPECT_FALSE(
        std::static_pointer_cast<plat::Container>(chip)->getChildByName("coin_base")->visible());
}

TEST_F(BetCoinTest, ARaiseOfSixAntesStacksSixChipsOneEveryQuarterSecond) {
    // Jitter places: 0 -> -1, 0.5 -> 0 (place 10), 0.99 -> 10 (place 20).
    random->script({0.0, 0.5, 0.99, 0.5, 0.5, 0.5});
    auto pile = plat::create<BetCoin>(BetCoin::Side::Enemy);
    pile->m_nBetCoins(100);
    advanceMs(300);
    pile->m_nBetCoins(700);
    // The rise is 700 - 100 = 600, six chips. Once the first lands, five are in flight, so the
    // figure reads 700 - 5 * 100 = 200.
    EXPECT_DOUBLE_EQ(flying(pile)->getChildAt(0)->y(), -500);  // from above, the opponent's side
    advanceMs(260);
    EXPECT_EQ(pile->landedChips(), 2);
    EXPECT_DOUBLE_EQ(pile->shownTotal(), 200);  // the new total less the chips in flight
    advanceMs(6 * 250);
    EXPECT_EQ(pile->landedChips(), 7);
    EXPECT_DOUBLE_EQ(pile->shownTotal(), 700);
    EXPECT_EQ(plays("coin"), 7);
    // The bottom chip came from the first bet and sits at 0 without using a scripted draw; the six
    // draws belong to the chips above it, in landing order.
    const std::vector<double> xs = {0, -1, 0, 10, 0, 0, 0};
    for (int m = 0; m < 7; ++m) {
        auto chip = chipsLanded(pile)->getChildAt(m);
        EXPECT_DOUBLE_EQ(chip->y(), -8.0 * (m + 1)) << m;
        EXPECT_DOUBLE_EQ(chip->x(), xs[static_cast<std::size_t>(m)]) << m;
    }
}

TEST_F(BetCoinTest, PartAntesFlyWholeChipsAndEndOnTheExactTotal) {
    auto pile = plat::create<BetCoin>(BetCoin::Side::Player);
    // 350 holds three whole antes, so three chips fly and the odd 50 shows up in the figure alone.
    pile->m_nBetCoins(350);
    advanceMs(1000);
    EXPECT_EQ(pile->landedChips(), 3);
    EXPECT_DOUBLE_EQ(pile->shownTotal(), 350);
    // Less than an ante more moves nothing; neither does an equal or a lower total.
    pile->m_nBetCoins(420);
    // 420 is 70 above the 350 already laid, short of an ante, so no chip starts.
    pile->m_nBetCoins(420);
    pile->m_nBetCoins(100);
    advanceMs(1000);
    EXPECT_EQ(pile->landedChips(), 3);
    EXPECT_EQ(pile->chipsInFlight(), 0);
}

TEST_F(BetCoinTest, ANewTotalWhileChipsFlyKeepsTheEarlierChips) {
    auto pile = plat::create<BetCoin>(BetCoin::Side::Player);
    pile->m_nBetCoins(300);
    advanceMs(300);
    EXPECT_EQ(pile->landedChips(), 1);
    pile->m_nBetCoins(500);
    // One of three chips has landed, leaving two in flight; the rise of 200 adds two more, which
    // makes four.
    EXPECT_EQ(pile->chipsInFlight(), 4);
    advanceMs(2000);
    EXPECT_EQ(pile->landedChips(), 5);
    EXPECT_DOUBLE_EQ(pile->shownTotal(), 500);
}

TEST_F(BetCoinTest, ATotalPastTheMostChipsDrawsNoMoreAndTheFigureShowsItAll) {
    auto pile = plat::create<BetCoin>(BetCoin::Side::Enemy);
    // Taken after the pile exists, so the difference covers just the objects the raise creates.
    const auto before = plat::DisplayObject::liveCount();
    pile->m_nBetCoins(100.0 * 200000);  // a cap of 200,000 antes, raised at once
    EXPECT_EQ(pile->chipsInFlight(), BetCoin::kMostChips);
    // A chip is two objects, its art and its hidden base.
    EXPECT_LE(plat::DisplayObject::liveCount() - before, 2 * BetCoin::kMostChips);
    advanceMs(260);
    // Each chip carries its share of the total.
    EXPECT_DOUBLE_EQ(pile->shownTotal(), 20000000.0 / BetCoin::kMostChips);
    advanceMs(BetCoin::kMostChips * 250);
    EXPECT_EQ(pile->landedChips(), BetCoin::kMostChips);
    EXPECT_DOUBLE_EQ(pile->shownTotal(), 20000000);
    EXPECT_DOUBLE_EQ(chipsLanded(pile)->getChildAt(BetCoin::kMostChips - 1)->y(),
                     -8.0 * BetCoin::kMostChips);
    // A full pile still flies one chip for a new total, and shows that total.
    pile->m_nBetCoins(20000300);
    // The rise of 300 would be three chips below the cap. Here it is one, and it lands on top, so
    // the pile ends one above kMostChips.
    EXPECT_EQ(pile->chipsInFlight(), 1);
    advanceMs(300);
    EXPECT_DOUBLE_EQ(pile->shownTotal(), 20000300);
    EXPECT_EQ(pile->landedChips(), BetCoin::kMostChips + 1);
}

TEST_F(BetCoinTest, APileGoneMidFlightLeavesNothingBehind) {
    {
        auto pile = plat::create<BetCoin>(BetCoin::Side::Player);
        pile->m_nBetCoins(400);
        advanceMs(300);
        backend->tweens()->killAll();  // the battle screen's exit stops its tweens
    }
    // Four chips would all have landed after about a second, so this wait would expose a landing
    // that still fired after the pile was released.
    advanceMs(2000);
    EXPECT_EQ(plat::DisplayObject::liveCount(), liveBefore);
}

}  // namespace
}  // namespace duel_sides_test
