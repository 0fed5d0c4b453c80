/*
 * Tests how the computer opponent plays its turns: which action it picks, how long it waits first,
 * and what pausing or destroying it does to a waiting turn. A test scripts the random draws,
 * starts a turn and moves the virtual clock to just before and just after the expected moment. The
 * recorded events tell the action, and the module's pile and signs tell what the action changed.
 * The number and order of scripted draws must match what the module asks for, or a value lands on
 * the wrong decision.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "DuelSidesWorld.h"
#include "item/ActionMsg.h"
#include "item/BetCoin.h"
#include "module/EnemyModule.h"

namespace duel_sides_test {
namespace {

class EnemyModuleTest : public DuelSidesWorld {
  protected:
    std::shared_ptr<EnemyModule> makeEnemy() {
        auto enemy = plat::create<EnemyModule>();
        record(enemy);
        return enemy;
    }
};

// Draws, in order: the delay, then (only when the cap allows a bet) the one-in-twelve fold,
// then k.
TEST_F(EnemyModuleTest, DecisionTableStaysWithinTheCap) {
    // The units k to add run from player - enemy to cap - enemy, both ends included. With 0, 2 and
    // cap 5 that is 2 to 5, four values: a draw of 0.5 gives 2 + floor(0.5 x 4) = 4 and 0.99 gives
    // 5. The smallest k is reported as a call, anything above it as a raise. A draw of 0.08 lies
    // below one twelfth, about 0.083, and folds.
    const struct {
        const char* why;
        int enemy, player, cap;
        std::vector<double> draws;
        std::string event;
        int unitsAfter;
    } cases[] = {
        {"cap 0 folds at the first turn", 0, 0, 0, {0.0}, "POKER_ENEMY_FOLD_EVENT", 0},
        {"at its cap it folds", 3, 3, 3, {0.0}, "POKER_ENEMY_FOLD_EVENT", 3},
        {"player above the cap", 0, 5, 4, {0.0}, "POKER_ENEMY_FOLD_EVENT", 0},
        {"first place of the fold list", 0, 2, 5, {0.0, 0.08, 0.5}, "POKER_ENEMY_FOLD_EVENT", 0},
        {"k = min is a call", 0, 2, 5, {0.0, 0.5, 0.0}, "POKER_ENEMY_CALL_EVENT 2", 2},
        {"k above min is a raise", 0, 2, 5, {0.0, 0.5, 0.99}, "POKER_ENEMY_RAISE_EVENT 5", 5},
        {"a middle k", 0, 2, 5, {0.0, 0.99, 0.5}, "POKER_ENEMY_RAISE_EVENT 4", 4},
        {"equal units, k 0 is a check", 1, 1, 4, {0.0, 0.5, 0.0}, "POKER_ENEMY_CALL_EVENT 0", 1},
        {"equal units, k up to cap - units",
         1,
         1,
         4,
         {0.0, 0.5, 0.99},
         "POKER_ENEMY_RAISE_EVENT 3",
         4},
        // Caps at the ends of 32 bits: the range of k is worked out without overflow.
        {"a cap at the top of 32 bits, the highest k",
         0,
         0,
         std::numeric_limits<int32_t>::max(),
         {0.0, 0.5, 0.9999999999},
         "POKER_ENEMY_RAISE_EVENT 2147483647",
         std::numeric_limits<int32_t>::max()},
        {"a cap at the bottom of 32 bits folds",
         5,
         0,
         std::numeric_limits<int32_t>::min(),
         {0.0},
         "POKER_ENEMY_FOLD_EVENT",
         5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        events.clear();
        // A row that folds on its cap scripts the delay alone, since no further draw is made for
        // it.
        random->script(c.draws);
        auto enemy = makeEnemy();
        enemy->fnGameStart();
        enemy->m_nCoin(100);  // the ante
        enemy->m_nActionMaxMutiple = c.enemy;
        enemy->fnEnemyDecision(c.enemy, c.player, c.cap, 10);
        EXPECT_TRUE(enemy->turnSign()->visible());
        // The first draw of 0.0 gives the shortest delay, 1000 ms, so nothing may come by 970 and
        // the action must be there by 1010.
        advanceMs(970);
        EXPECT_TRUE(events.empty());
        advanceMs(40);
        EXPECT_EQ(events, std::vector<std::string>{c.event});
        // The units grow by the k in the event: from 1 unit, a raise of 3 ends at 4. A fold leaves
        // them as they were.
        EXPECT_EQ(enemy->m_nActionMaxMutiple, c.unitsAfter);
        // The pile holds the ante and every unit this action added.
        EXPECT_DOUBLE_EQ(enemy->m_nCoin(), 100 + 100.0 * (c.unitsAfter - c.enemy));
        // The same turn must not be reported a second time.
        advanceMs(5000);
        EXPECT_EQ(events.size(), 1u);
        enemy->fnDestory();
    }
}

TEST_F(EnemyModuleTest, RaisedUnitsFlyOntoThePileAndACheckMovesNoChip) {
    random->script({0.0, 0.5, 0.99, 0.5});  // delay, fold, k = 3, then the chips' jitter
    auto enemy = makeEnemy();
    enemy->fnGameStart();
    enemy->m_nCoin(100);
    advanceMs(400);
    EXPECT_EQ(enemy->pile()->landedChips(), 1);
    enemy->fnEnemyDecision(0, 0, 3, 10);
    // The delay of one second, then room for three chips at 250 ms each and a small margin for the
    // last to land.
    advanceMs(1001 + 3 * 250 + 100);
    EXPECT_EQ(events, std::vector<std::string>{"POKER_ENEMY_RAISE_EVENT 3"});
    EXPECT_EQ(enemy->pile()->landedChips(), 4);
    // The ante of 100 and three units of 100 each.
    EXPECT_DOUBLE_EQ(enemy->pile()->shownTotal(), 400);

    events.clear();
    random->script({0.0, 0.5, 0.0});  // k = 0 with equal units
    // The module is now at 3 units, equal to the player, so k starts at 0 and the draw of 0.0
    // makes it a check: the pile keeps its four chips.
    enemy->fnEnemyDecision(3, 3, 6, 10);
    advanceMs(1500);
    EXPECT_EQ(events, std::vector<std::string>{"POKER_ENEMY_CALL_EVENT 0"});
    EXPECT_EQ(enemy->pile()->landedChips(), 4);
    enemy->fnDestory();
}

// For ten seconds the rows agree with 1 + round(r x 8) seconds: 0.06 gives 0.48, rounded to 0, so
// 1000 ms, and 0.07 gives 0.56, rounded to 1, so 2000 ms. The longest delay is the last whole
// second below the turn time, 9 for 10 and 5 for 5.5. With one second or less, or NaN, no such
// second is left and the delay is 0.
TEST_F(EnemyModuleTest, DelayIsAWholeSecondBelowTheTurnTime) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double seconds;
        double r;
        int64_t ms;
    } cases[] = {
        {10, 0.0, 1000},  {10, 0.99, 9000}, {10, 0.5, 5000}, {10, 0.06, 1000},
        {10, 0.07, 2000}, {2, 0.9, 1000},   {1, 0.5, 0},     {0.5, 0.5, 0},
        {0, 0.5, 0},      {-3, 0.5, 0},     {nan, 0.5, 0},   {5.5, 0.99, 5000},
    };
    for (const auto& c : cases) {
        random->script({c.r});
        EXPECT_EQ(EnemyModule::fnDecisionDelay(c.seconds), c.ms) << c.seconds << " " << c.r;
    }
}

TEST_F(EnemyModuleTest, ATurnOfOneSecondOrLessActsWithoutDelay) {
    random->script({0.5, 0.0});  // no delay drawn: the fold, then k = 1
    auto enemy = makeEnemy();
    enemy->fnEnemyDecision(0, 1, 3, 1);
    // Even a turn without delay reports from a later frame, so a caller can finish its own work
    // before the event arrives.
    EXPECT_TRUE(events.empty());  // never inside the call
    advanceMs(17);
    EXPECT_EQ(events, std::vector<std::string>{"POKER_ENEMY_CALL_EVENT 1"});
    enemy->fnDestory();
}

TEST_F(EnemyModuleTest, PauseStopsTheDelayAndResumeWaitsItWholeAgain) {
    random->script({0.5, 0.5, 0.0});  // 5000 ms, then a call
    auto enemy = makeEnemy();
    enemy->fnEnemyDecision(0, 1, 3, 10);
    // With 3000 of the 5000 ms gone, a timer that kept its remainder would act 2000 ms after the
    // resume. The check at 4970 rules that out.
    advanceMs(3000);
    enemy->fnPause();
    EXPECT_FALSE(enemy->turnTimerRunning());
    advanceMs(20000);
    EXPECT_TRUE(events.empty());
    enemy->fnResume();
    advanceMs(4970);
    EXPECT_TRUE(events.empty());
    advanceMs(40);
    EXPECT_EQ(events, std::vector<std::string>{"POKER_ENEMY_CALL_EVENT 1"});

    // A resume after the turn has been played does not play it again, even before the
    // battle screen hid the turn sign.
    ASSERT_TRUE(enemy->turnSign()->visible());
    enemy->fnPause();
    enemy->fnResume();
    advanceMs(10000);
    EXPECT_EQ(events.size(), 1u);

    enemy->fnAction("call");
    EXPECT_FALSE(enemy->turnSign()->visible());
    EXPECT_EQ(enemy->m_strAction(), "call");
    EXPECT_TRUE(enemy->actionSign()->visible());
    enemy->fnDestory();
}

TEST_F(EnemyModuleTest, ATurnStartedInTheBackgroundWaitsForTheResume) {
    random->script({0.0, 0.5, 0.0});
    GameConfig::appPause = true;
    auto enemy = makeEnemy();
    enemy->fnEnemyDecision(0, 0, 3, 10);
    // Five times the drawn delay of 1000 ms passes with no action, and the delay starts to count
    // only at the resume.
    advanceMs(5000);
    EXPECT_TRUE(events.empty());
    GameConfig::appPause = false;
    enemy->fnResume();
    advanceMs(1040);
    EXPECT_EQ(events, std::vector<std::string>{"POKER_ENEMY_CALL_EVENT 0"});
    enemy->fnDestory();
}

TEST_F(EnemyModuleTest, DestroyDropsAPendingTurn) {
    random->script({0.0});
    auto enemy = makeEnemy();
    enemy->fnEnemyDecision(0, 0, 3, 10);
    enemy->fnDestory();
    // The resume comes after the destroy on purpose: it must not bring the dropped turn back.
    enemy->fnResume();
    advanceMs(10000);
    EXPECT_TRUE(events.empty());
}

TEST_F(EnemyModuleTest, ExchangeTurnWaitsBelowTheTableExchangeTime) {
    // The exchange delay uses the table's time_buying and the same draw as a betting turn: 1 +
    // round(0.99 x 3) = 4 seconds.
    random->script({0.99});  // time_buying 5: 4000 ms
    auto enemy = makeEnemy();
    enemy->fnBuying();
    EXPECT_TRUE(enemy->turnSign()->visible());
    EXPECT_FALSE(enemy->m_bBuyingConfirm());
    advanceMs(3970);
    EXPECT_FALSE(enemy->m_bBuyingConfirm());
    enemy->fnPause();
    advanceMs(10000);
    EXPECT_FALSE(enemy->m_bBuyingConfirm());
    enemy->fnResume();
    // After the pause the whole 4000 ms run again. Here the module hides its turn sign itself,
    // together with the confirmation.
    advanceMs(4040);
    EXPECT_TRUE(enemy->m_bBuyingConfirm());
    EXPECT_FALSE(enemy->turnSign()->visible());
    enemy->fnDestory();
}

TEST_F(EnemyModuleTest, AModuleGoneMidTurnLeavesNothingBehind) {
    // The draw gives a delay of 9000 ms, so the 12000 ms after the scope pass the moment at which
    // the turn would have acted.
    random->script({0.99});
    {
        auto enemy = makeEnemy();
        enemy->fnGameStart();
        enemy->m_nCoin(300);
        enemy->fnEnemyDecision(0, 1, 3, 10);
        advanceMs(100);
        enemy->fnDestory();
        backend->tweens()->killAll();  // the battle screen's exit stops its tweens
    }
    advanceMs(12000);
    EXPECT_TRUE(events.empty());
    // Chips in flight, signs and the module itself must all be gone, so the count is back at the
    // value taken at the end of the set-up.
    EXPECT_EQ(plat::DisplayObject::liveCount(), liveBefore);
}

TEST_F(EnemyModuleTest, NamePlateShowsLevelAndGameId) {
    auto enemy = makeEnemy();
    enemy->fnSetName("Rival", 12);
    EXPECT_EQ(enemy->nameField("txt_name")->text(), "Rival");
    EXPECT_EQ(enemy->nameField("txt_level")->text(), "LV- 12");
    // The id is not an argument; it comes from the open bet that the fixture puts in GameConfig.
    EXPECT_EQ(enemy->nameField("txt_game_id")->text(), "ID: 4321");
}

TEST_F(EnemyModuleTest, PileTakesOnlyPositiveAmounts) {
    auto enemy = makeEnemy();
    enemy->fnGameStart();
    EXPECT_TRUE(enemy->pile()->visible());
    // The setter adds to the pile and doesn't replace it, which is why 100 and then 200 read back
    // as 300. Zero, negative and NaN amounts leave it alone.
    enemy->m_nCoin(0);
    enemy->m_nCoin(-300);
    enemy->m_nCoin(std::numeric_limits<double>::quiet_NaN());
    EXPECT_DOUBLE_EQ(enemy->m_nCoin(), 0);
    enemy->m_nCoin(100);
    enemy->m_nCoin(200);
    EXPECT_DOUBLE_EQ(enemy->m_nCoin(), 300);
}

}  // namespace
}  // namespace duel_sides_test
