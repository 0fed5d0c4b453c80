/*
 * Checks the rules that decide whether a reported betting round could have been played. Each row
 * pairs the rules of a round with a report of its actions and totals, and one loop puts every row
 * to gs::duel::refusal. No server is needed, as the verdict depends on those two values alone.
 */
#include <gtest/gtest.h>

#include "gameserver/DuelRoutes.h"

namespace {

using gs::duel::RoundReport;
using gs::duel::RoundRules;

TEST(RoundRules, AcceptsWhatTheTurnRuleAndCapsAllowAndRefusesTheRest) {
    struct Case {
        const char* why;
        RoundRules rules;  // player first, player's cap, opponent's cap
        // The actions in turn order, the player's units, the opponent's units, and who folded: 0
        // the player, 1 the opponent, -1 no one.
        RoundReport report;
        bool playable;
    };
    // Totals must be reachable by the actions. In raise, raise, call each raise leads the last, so
    // the second stands at 2 or more and 1-1 is impossible. In raise, raise, raise, fold the
    // folder keeps its own last raise: 3-2 works, 2-2 does not. The caps differ by side: the
    // player may call 3 with a cap of 2, while the opponent with a cap of 2 has to fold.
    const Case cases[] = {
        {"raise 2, raise to 3, call", {true, 4, 3}, {{"raise", "raise", "call"}, 3, 3, -1}, true},
        {"check, check", {true, 3, 3}, {{"call", "call"}, 0, 0, -1}, true},
        {"opponent first: check, check", {false, 3, 3}, {{"call", "call"}, 0, 0, -1}, true},
        {"a fold as the first action", {true, 3, 3}, {{"fold"}, 0, 0, 0}, true},
        {"opponent with cap 0 folds first", {false, 3, 0}, {{"fold"}, 0, 0, 1}, true},
        {"player calls above his own cap",
         {true, 2, 3},
         {{"raise", "raise", "call"}, 3, 3, -1},
         true},
        {"raise, opponent folds", {true, 3, 3}, {{"raise", "fold"}, 2, 0, 1}, true},
        {"re-raised, then the opponent folds",
         {true, 6, 6},
         {{"raise", "raise", "raise", "fold"}, 3, 2, 1},
         true},
        {"check, raise, player folds", {true, 3, 3}, {{"call", "raise", "fold"}, 0, 2, 0}, true},
        {"opponent first raises, player calls", {false, 6, 6}, {{"raise", "call"}, 2, 2, -1}, true},

        {"no actions", {true, 3, 3}, {{}, 0, 0, -1}, false},
        {"an unknown word", {true, 3, 3}, {{"check", "call"}, 0, 0, -1}, false},
        {"one call does not close", {true, 3, 3}, {{"call"}, 0, 0, -1}, false},
        {"play after the closing call", {true, 3, 3}, {{"call", "call", "raise"}, 1, 0, -1}, false},
        {"play after a fold", {true, 3, 3}, {{"fold", "call"}, 0, 0, 0}, false},
        {"fold marked for the wrong side", {true, 3, 3}, {{"fold"}, 0, 0, 1}, false},
        {"fold mark without a fold", {true, 3, 3}, {{"raise", "call"}, 1, 1, 1}, false},
        {"a fold with the mark -1", {true, 3, 3}, {{"raise", "fold"}, 1, 0, -1}, false},
        {"fold mark out of range", {true, 3, 3}, {{"fold"}, 0, 0, 2}, false},
        {"units the actions cannot give", {true, 3, 3}, {{"raise", "call"}, 2, 1, -1}, false},
        {"a check that moved units", {true, 3, 3}, {{"call", "call"}, 1, 1, -1}, false},
        {"player above the cap", {true, 3, 6}, {{"raise", "call"}, 4, 4, -1}, false},
        {"opponent above its cap", {false, 6, 2}, {{"raise", "call"}, 3, 3, -1}, false},
        {"opponent must fold above its cap", {true, 6, 2}, {{"raise", "call"}, 3, 3, -1}, false},
        {"opponent with cap 0 cannot check", {false, 3, 0}, {{"call", "call"}, 0, 0, -1}, false},
        {"a raise that does not lead", {true, 3, 3}, {{"raise", "raise", "call"}, 1, 1, -1}, false},
        {"an earlier raise at or above the last",
         {true, 6, 6},
         {{"raise", "raise", "raise", "fold"}, 2, 2, 1},
         false},
        {"the folder keeps units it never bet", {true, 3, 3}, {{"raise", "fold"}, 2, 1, 1}, false},
        {"negative units", {true, 3, 3}, {{"fold"}, -1, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // An empty string means playable; otherwise it holds the reason. The test does not check
        // which reason was given, but prints it when the verdict is wrong.
        const std::string why = gs::duel::refusal(c.rules, c.report);
        EXPECT_EQ(why.empty(), c.playable) << why;
    }
}

}  // namespace
