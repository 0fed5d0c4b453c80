/*
 * Tests the footer with the player's coins, diamonds and win record. Diamonds and record follow
 * the event bus at once, while the coin display waits for fnCoinChange or for the animation of
 * fnBetCoins. That animation moves the shown value in steps of 250 ms and ends on the balance held
 * in GameConfig, so the tests set the balance first and then start it. The waits run a little past
 * a step, and the live object count shows whether anything stays behind.
 */
#include <gtest/gtest.h>

#include <string>

#include "DuelSidesWorld.h"
#include "event/GameEvent.h"
#include "item/BetCoin.h"
#include "lib/QuenboCoin.h"
#include "lib/QuenboDiamond.h"
#include "lib/TweenBashAni.h"
#include "model/PlayerRecord.h"
#include "platform/display/TextField.h"
#include "ui/PlayerStatusFooter.h"

namespace duel_sides_test {
namespace {

class PlayerStatusFooterTest : public DuelSidesWorld {};

// The rate is wins x 100 / games, rounded to one decimal. 1 win in 16 games is 6.25 and must give
// 6.3, where rounding ties to even would give 6.2. 1 in 2000 is exactly 0.05 and goes up to 0.1,
// but 1 in 2002 is just below and gives 0.0. With no games at all the text is "0.0" and not the
// result of a division by zero.
TEST_F(PlayerStatusFooterTest, WinRateHasOneDecimalWithTiesAwayFromZero) {
    const struct {
        int win, lose;
        const char* text;
    } cases[] = {
        {0, 0, "0.0"},   {0, 9, "0.0"},    {1, 15, "6.3"},   {1, 2, "33.3"},
        {2, 1, "66.7"},  {3, 0, "100.0"},  {1, 7, "12.5"},   {1, 79, "1.3"},
        {1, 199, "0.5"}, {1, 1999, "0.1"}, {1, 2001, "0.0"}, {7, 1, "87.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlayerStatusFooter::fnRateText(c.win, c.lose), c.text) << c.win << "/" << c.lose;
    }
}

TEST_F(PlayerStatusFooterTest, RecordShowsWinsLossesAndRate) {
    auto footer = plat::create<PlayerStatusFooter>();
    footer->fnSetWinLoseRate(1, 15, 99);  // the rate argument is not used
    EXPECT_EQ(footer->field("txt_win")->text(), "W: ");
    EXPECT_EQ(footer->field("txt_win_number")->text(), "1");
    EXPECT_EQ(footer->field("txt_lose")->text(), "L: ");
    EXPECT_EQ(footer->field("txt_lose_number")->text(), "15");
    EXPECT_EQ(footer->field("txt_rate")->text(), "Rate:");
    EXPECT_EQ(footer->field("txt_rate_number")->text(), "6.3%");
    footer->fnDestory();
}

TEST_F(PlayerStatusFooterTest, BusUpdatesDiamondsAndRecordButNotCoins) {
    auto footer = plat::create<PlayerStatusFooter>();
    EXPECT_DOUBLE_EQ(footer->coin()->m_nCoinValue, 5000);
    EXPECT_DOUBLE_EQ(footer->diamond()->m_nDiamond, 7);
    GameConfig::game_playerInfo->diamond(9);
    EXPECT_DOUBLE_EQ(footer->diamond()->m_nDiamond, 9);
    // The new balance is stored but the display keeps 5000. If it followed at once, a coin
    // animation would have nothing left to count.
    GameConfig::game_playerInfo->coin(1234);
    EXPECT_DOUBLE_EQ(footer->coin()->m_nCoinValue, 5000);
    footer->fnCoinChange();
    EXPECT_DOUBLE_EQ(footer->coin()->m_nCoinValue, 1234);

    auto record = std::make_shared<PlayerRecord>();
    record->win = 3;
    record->lose = 1;
    // Storing the record is enough to update the text: 3 wins in 4 games is 75.0.
    GameConfig::game_playerRecord(record);
    EXPECT_EQ(footer->field("txt_rate_number")->text(), "75.0%");
    footer->fnDestory();
}

TEST_F(PlayerStatusFooterTest, BusRegistrationsGoWithTheFooter) {
    {
        auto footer = plat::create<PlayerStatusFooter>();
        EXPECT_EQ(EventManager::instance().count(GameEvent::GAME_DIAMOND_CHANGE_EVENT), 1u);
        // The block ends without fnDestory, so destruction alone has to remove the registrations.
        // A handler left on the bus would be called by the diamond change below.
        EXPECT_EQ(EventManager::instance().count(GameEvent::GAME_PLAYER_RECORD_CHANGE), 1u);
    }  // dropped without fnDestory
    EXPECT_EQ(EventManager::instance().count(GameEvent::GAME_DIAMOND_CHANGE_EVENT), 0u);
    EXPECT_EQ(EventManager::instance().count(GameEvent::GAME_PLAYER_RECORD_CHANGE), 0u);
    EXPECT_EQ(plat::DisplayObject::liveCount(), liveBefore);
    GameConfig::game_playerInfo->diamond(3);  // reaches nobody, and nothing breaks

    auto footer = plat::create<PlayerStatusFooter>();
    // Here the footer is still alive when the counts are read, so it is fnDestory that has removed
    // the registrations.
    footer->fnDestory();
    EXPECT_EQ(EventManager::instance().count(GameEvent::GAME_DIAMOND_CHANGE_EVENT), 0u);
    EXPECT_EQ(EventManager::instance().count(GameEvent::GAME_PLAYER_RECORD_CHANGE), 0u);
}

TEST_F(PlayerStatusFooterTest, CountDownTakesOneAntePerQuarterSecondAndEndsOnTheBalance) {
    auto footer = plat::create<PlayerStatusFooter>();
    GameConfig::game_playerInfo->coin(4650);  // the battle screen takes the coins at once
    footer->fnBetCoins(-350);                 // three antes count down, the rest at the end
    EXPECT_DOUBLE_EQ(footer->coin()->m_nCoinValue, 5000);
    // The steps fall at 250, 500 and 750 ms, and the waits add up to 270, 520 and 820. Three antes
    // of 100 would end on 4700, but the last step shows the balance of 4650 instead, which takes
    // in the odd 50.
    advanceMs(270);
    EXPECT_DOUBLE_EQ(footer->coin()->m_nCoinValue, 4900);
    advanceMs(250);
    EXPECT_DOUBLE_EQ(footer->coin()->m_nCoinValue, 4800);
    advanceMs(300);
    EXPECT_DOUBLE_EQ(footer->coin()->m_nCoinValue, 4650);
    EXPECT_FALSE(footer->flyIn()->visible());

    // Less than an ante changes nothing on screen.
    GameConfig::game_playerInfo->coin(4600);
    footer->fnBetCoins(-50);
    footer->fnBetCoins(50);
    advanceMs(1000);
    EXPECT_DOUBLE_EQ(footer->coin()->m_nCoinValue, 4650);
    footer->fnDestory();
}

TEST_F(PlayerStatusFooterTest, FlyInAddsOneAntePerChipThenShowsTheBalance) {
    auto footer = plat::create<PlayerStatusFooter>();
    GameConfig::game_playerInfo->coin(5250);
    footer->fnBetCoins(250);
    EXPECT_TRUE(footer->flyIn()->visible());
    // 250 is worth two antes, but only the first chip is in the layer at the start.
    ASSERT_EQ(footer->flyIn()->itemLayer()->numChildren(), 1);
    auto chip = footer->flyIn()->itemLayer()->getChildAt(0);
    EXPECT_DOUBLE_EQ(chip->x(), 360);
    EXPECT_DOUBLE_EQ(chip->y(), 700);
    advanceMs(270);
    EXPECT_DOUBLE_EQ(footer->coin()->m_nCoinValue, 5100);
    EXPECT_DOUBLE_EQ(chip->x(), 481);
    EXPECT_DOUBLE_EQ(chip->scaleX(), 0.5);
    // The second chip lands at 500 ms. It shows the balance of 5250 rather than 5200, so the part
    // below an ante is not lost.
    advanceMs(300);
    EXPECT_DOUBLE_EQ(footer->coin()->m_nCoinValue, 5250);
    EXPECT_FALSE(footer->flyIn()->visible());
    footer->fnDestory();
}

TEST_F(PlayerStatusFooterTest, AnAmountPastTheMostChipsMovesInThatManyStepsToTheBalance) {
    // Ten million at ante 100: a hundred thousand antes either way.
    for (const double amount : {10000000.0, -10000000.0}) {
        SCOPED_TRACE(amount);
        auto footer = plat::create<PlayerStatusFooter>();
        const double start = footer->coin()->m_nCoinValue;
        GameConfig::game_playerInfo->coin(start + amount);
        const auto before = plat::DisplayObject::liveCount();
        footer->fnBetCoins(amount);
        // Two objects a chip, one a step of the count, and a sequencer.
        EXPECT_LE(plat::DisplayObject::liveCount() - before, 2 * BetCoin::kMostChips + 2);
        advanceMs(270);
        // When there are more antes than kMostChips, each step is the amount divided by kMostChips
        // instead of one ante. This keeps both the number of objects and the running time bounded.
        EXPECT_DOUBLE_EQ(footer->coin()->m_nCoinValue, start + amount / BetCoin::kMostChips);
        advanceMs(BetCoin::kMostChips * 250);
        EXPECT_DOUBLE_EQ(footer->coin()->m_nCoinValue, start + amount);
        footer->fnDestory();
        // The next pass creates a new footer that starts from the stored balance, so it is put
        // back first.
        GameConfig::game_playerInfo->coin(start);
    }
}

TEST_F(PlayerStatusFooterTest, AFooterGoneMidCountDownLeavesNothingBehind) {
    {
        auto footer = plat::create<PlayerStatusFooter>();
        // Both directions are started, so a count down and a fly-in are under way when the footer
        // is destroyed at 300 ms, just after their first step.
        footer->fnBetCoins(-600);
        footer->fnBetCoins(400);
        advanceMs(300);
        footer->fnDestory();
    }
    // Six steps down would take 1500 ms and four chips 1000, so whatever was still running would
    // have come due by now.
    advanceMs(3000);
    EXPECT_EQ(plat::DisplayObject::liveCount(), liveBefore);
}

}  // namespace
}  // namespace duel_sides_test
