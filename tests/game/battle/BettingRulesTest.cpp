/*
 * Runs tables of cases against the betting rules. Turn order, first mover and experience gained
 * are static functions of SectionBattle, called with plain values and no screen. The raise range
 * is read from a real action bar, which is built under the app harness with a game table in
 * GameConfig. Each row is traced by its name or value, so a failure tells which case broke.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "GameConfig.h"
#include "model/GameTable.h"
#include "platform/display/DisplayObject.h"
#include "section/SectionBattle.h"
#include "support/AppHarness.h"
#include "ui/PlayerActionAll.h"

using Turn = SectionBattle::Turn;

namespace {

// One call of the turn rule: what each side has put in, the last action word of each, and who has
// to act next.
struct TurnCase {
    const char* name;
    double playerPile;
    double enemyPile;
    std::string playerAction;
    std::string enemyAction;
    Turn expected;
};

// With unequal piles the side that is behind has the turn, whatever the words are: 500 against 400
// gives Enemy even though both have raised. With equal piles the words decide: the round is
// complete once both sides have acted, otherwise the side yet to act is next, and the opponent
// goes first if neither has.
const std::vector<TurnCase> kTurnCases = {
    {"player ahead: the opponent answers", 300, 100, "raise", "", Turn::Enemy},
    {"player ahead after both acted", 500, 400, "raise", "raise", Turn::Enemy},
    {"opponent ahead: the player answers", 300, 400, "raise", "raise", Turn::Player},
    {"opponent raised first", 100, 300, "", "raise", Turn::Player},
    {"equal, nobody acted: the opponent first", 100, 100, "", "", Turn::Enemy},
    {"equal, the player checked: the opponent", 100, 100, "call", "", Turn::Enemy},
    {"equal, the opponent checked: the player", 100, 100, "", "call", Turn::Player},
    {"check, check: complete", 100, 100, "call", "call", Turn::Complete},
    {"raise then call: complete", 400, 400, "call", "raise", Turn::Complete},
    {"round two starts on equal piles from round one", 400, 400, "", "", Turn::Enemy},
};

TEST(BettingRules, TurnRuleComparesPilesThenActionWords) {
    for (const auto& c : kTurnCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            SectionBattle::fnTurnRule(c.playerPile, c.enemyPile, c.playerAction, c.enemyAction),
            c.expected);
    }
}

TEST(BettingRules, FirstMoverEncodingsDifferBetweenRounds) {
    // Round one: whos_turn 0 is the player. Round two: whos_turn 1 is the opponent.
    struct Case {
        int whosTurn;
        bool playerFirst1;
        bool playerFirst2;
    };
    // The value 2 is the one that tells the two functions apart: it means not the player in round
    // one, but the player in round two. With 0 and 1 alone, a mix-up of the rounds would go
    // unnoticed.
    for (const Case& c : std::vector<Case>{{0, true, true}, {1, false, false}, {2, false, true}}) {
        SCOPED_TRACE(c.whosTurn);
        EXPECT_EQ(SectionBattle::fnPlayerFirstRound1(c.whosTurn), c.playerFirst1);
        EXPECT_EQ(SectionBattle::fnPlayerFirstRound2(c.whosTurn), c.playerFirst2);
    }
}

// Within a level the gain is the difference of the marks, 95 - 80 = 15. Across a level it is the
// rest of the old level plus the new mark, (100 - 80) + 7 = 27. Results outside int32_t are held
// at its limits: kMax - (-5) gives kMax. The sums therefore need a wider type, since signed
// overflow is undefined in C++.
TEST(BettingRules, TheExperienceGainedHoldsForMarksNear2To31) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    const struct {
        const char* name;
        int32_t levelBefore, expBefore, nextBefore, level, exp, gained;
    } cases[] = {
        {"within the level", 3, 80, 100, 3, 95, 15},
        {"across a level", 3, 80, 100, 4, 7, 27},
        {"within the level, up to the top", 3, -5, 100, 3, kMax, kMax},
        {"within the level, down to the bottom", 3, 100, 200, 3, kMin, kMin},
        {"across a level with a mark near 2^31", 3, 0, kMax, 4, 100, kMax},
        {"across a level from below", 3, kMax, kMin, 4, kMin, kMin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            SectionBattle::fnExpGained(c.levelBefore, c.expBefore, c.nextBefore, c.level, c.exp),
            c.gained);
    }
}

// Units already put in by each side, the cap on the player's total, and the numbers of the raise
// buttons expected to be open, in rising order.
struct RaiseCase {
    const char* name;
    int playerUnits;
    int enemyUnits;
    double ratioCap;
    std::vector<int> enabled;
};

// Button k is open when the player's units plus k exceed the opponent's and stay within the cap,
// with k at most 6. For 2 against 3 with cap 4, k = 1 only draws level, k = 2 reaches 4 and leads,
// and k = 3 goes over, so only 2 is left.
const std::vector<RaiseCase> kRaiseCases = {
    {"round start, ratio 4", 0, 0, 4, {1, 2, 3, 4}},
    {"round start, ratio 6", 0, 0, 6, {1, 2, 3, 4, 5, 6}},
    {"ratio above six still offers six buttons", 0, 0, 9, {1, 2, 3, 4, 5, 6}},
    {"opponent at 2, ratio 6: only raises that lead", 0, 2, 6, {3, 4, 5, 6}},
    {"worked example: 2 vs 3 with ratio 4", 2, 3, 4, {2}},
    {"opponent at 4, player 1, ratio 4: none", 1, 4, 4, {}},
    {"player at the ratio cap: none", 4, 4, 4, {}},
    {"opponent leads beyond the room: none", 0, 5, 4, {}},
    {"fractional ratio cut toward zero", 0, 0, 3.9, {1, 2, 3}},
    {"round two counts only its own units", 0, 1, 2, {2}},
};

// The raises the action bar opens, for both rounds (the driver passes the round's units
// and max_ratio1 or max_ratio2 to the same operation).
TEST(BettingRules, RaiseRangeLeadsTheOpponentWithinTheRatio) {
    // Declared first so that it is destroyed last, after the bar that is created under it.
    testing_support::AppHarness h;
    GameConfig::game_table = std::make_shared<GameTable>(JsonValue{{"id", 1}, {"bet", 100}});
    auto bar = plat::create<PlayerActionAll>();
    for (const auto& c : kRaiseCases) {
        SCOPED_TRACE(c.name);
        bar->fnShow1STBetAction(c.playerUnits, c.enemyUnits, c.ratioCap);
        std::vector<int> enabled;
        for (int k = 1; k <= 6; ++k)
            if (bar->raiseButton(k)->mouseEnabled()) enabled.push_back(k);
        EXPECT_EQ(enabled, c.enabled);
        // One bar serves all rows, so its actions are disabled again before the next row opens its
        // own.
        bar->fnDisableAction();
    }
    bar->fnDestory();
}

}  // namespace
