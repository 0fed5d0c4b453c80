/*
 * Drives whole matches of the card duel through the server's routes in their fixed order: open,
 * pick, first round, exchange, second round. The fixture keeps the token and the current game id,
 * which open() sets and the other step helpers send. Most tests fix the deal beforehand, so that
 * hands, turn and raise limits are known and the amounts can be worked out by hand. Many end with
 * expectLedgerExplainsBalances(), which ties the stored balances to the ledger rows. Others cover
 * repeated, refused and out-of-order steps, and matches left unfinished.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <set>

#include "ServerCall.h"
#include "gameserver/Catalogue.h"
#include "gameserver/DuelRoutes.h"
#include "support/Amounts.h"

using gstest::call;
using nlohmann::json;

namespace {

constexpr const char* kUuid = "0123456789ABCDEF";
constexpr int kTable = 1;  // ante 100, round caps 3 and 6

// Card index: ranks run from 0 to 12 with the ace on top, suits from 0 to 3. c(A, 0) is 12 * 4 + 0
// = 48 and c(A, 3) is 51, which leaves 52 for the joker. Hands sorted by index are therefore
// sorted by rank.
constexpr int c(int rank, int suit) {
    return rank * 4 + suit;
}
constexpr int K = 11, A = 12;

using Actions = std::vector<std::string>;

class Duel : public ::testing::Test {
  protected:
    gs::GameServer server;
    std::string token = gstest::signUpAndIn(server, kUuid, "Dueller");
    // Set by open() and sent by pick(), round() and buy(). A test can put an older id back here to
    // address an earlier match.
    std::int64_t gameId = 0;

    const gs::catalogue::Table& table() { return *gs::catalogue::table(kTable); }
    // Returns a copy, so a value kept from before a step does not change when the server's player
    // does.
    gs::PlayerState player() { return *server.player(kUuid); }

    // Player: three aces; opponent: a pair of kings that it keeps and shows, giving up its
    // other three.
    static gs::DealFix acesAgainstKings() {
        // The sixteen cards named here are all different, since hands and replacements come from
        // one deck. Replacements are handed out from the front: giving up c(0, 3) and c(1, 2)
        // brings c(3, 0) and c(5, 1), and c(6, 0) is left over. The final hands are then three
        // aces against a pair of kings. The limits 3 and 6 are the table's highest.
        gs::DealFix f;
        f.playerCards = {c(A, 0), c(A, 1), c(A, 2), c(0, 3), c(1, 2)};
        f.enemyCards = {c(K, 0), c(K, 1), c(2, 3), c(4, 2), c(7, 1)};
        f.playerReplacements = {c(3, 0), c(5, 1), c(6, 0)};
        f.enemyReplacements = {c(6, 1), c(8, 2), c(10, 1)};
        f.enemyPick = std::vector<int>{c(K, 0), c(K, 1)};
        f.enemyExchange = std::vector<int>{c(2, 3), c(4, 2), c(7, 1)};
        f.whosTurn1 = 0;
        f.enemyMaxMultiple1 = 3;
        f.enemyMaxMultiple2 = 6;
        return f;
    }
    static gs::DealFix kingsAgainstAces() {
        gs::DealFix f = acesAgainstKings();
        std::swap(f.playerCards, f.enemyCards);
        std::swap(f.playerReplacements, f.enemyReplacements);
        // The opponent's choices have to be set again after the swap, because the kings they named
        // are now in the player's hand and fixNextDeal() refuses a pick from outside the
        // opponent's. It keeps its third ace and gives up two cards, so it uses two of its three
        // replacements.
        f.enemyPick = std::vector<int>{c(A, 0), c(A, 1)};
        f.enemyExchange = std::vector<int>{c(0, 3), c(1, 2)};
        return f;
    }

    json open() {
        const json r =
            call(server, "/game/open_bet",
                 {{"token", token}, {"table_id", kTable}, {"assign", ""}, {"exclude", ""}});
        // A reply without a game id sets this to 0, so later steps cannot go to the previous match
        // by mistake.
        gameId = r.value("game_id", 0);
        return r;
    }
    json pick(const std::vector<int>& cards) {
        return call(server, "/game/pick",
                    {{"token", token}, {"game_id", gameId}, {"player_pick", cards}});
    }
    // Shared by both betting rounds. p and e are the units each side has put in during this round,
    // without the ante, and fold is -1 for nobody, 0 for the player and 1 for the opponent. At
    // table 1, raise, raise, fold with p = 1, e = 2 and fold = 0 leaves piles of 200 and 300.
    json round(const char* route, const Actions& actions, int p, int e, int fold) {
        return call(server, route,
                    {{"token", token},
                     {"game_id", gameId},
                     {"actions", actions},
                     {"player_mutiple", p},
                     {"enemy_mutiple", e},
                     {"fold", fold}});
    }
    json first(const Actions& a, int p, int e, int fold = -1) {
        return round("/game/first_bet", a, p, e, fold);
    }
    json second(const Actions& a, int p, int e, int fold = -1) {
        return round("/game/second_bet", a, p, e, fold);
    }
    json buy(const std::vector<int>& cards) {
        return call(server, "/game/buying",
                    {{"token", token}, {"game_id", gameId}, {"player_buying", cards}});
    }
    // Leaves the fixture's token alone; a test that plays on after signing in again takes the new
    // token from the reply.
    json signin() {
        return call(server, "/users/signin",
                    {{"uuid", kUuid}, {"device", "ANDROID"}, {"version", "1.0.0"}});
    }

    // Coins, diamonds and the coin-back pool share one ledger, so the rows have to be separated by
    // balance before adding up.
    std::int64_t ledgerSum(const std::string& balance) {
        std::int64_t sum = 0;
        for (const auto& e : server.ledger(kUuid)) {
            if (e.balance == balance) sum += e.amount;
        }
        return sum;
    }
    // The stored balances are the starting ones plus every ledger row.
    void expectLedgerExplainsBalances() {
        // The pool has no starting amount, so its rows alone must add up to it. A test that sets
        // coins directly, as BetsAboveTheCoinsAreRefused does, cannot use this check.
        const auto p = player();
        EXPECT_EQ(p.coin, gs::catalogue::kStartCoin + ledgerSum(gs::balance::kCoin));
        EXPECT_EQ(p.diamond, gs::catalogue::kStartDiamond + ledgerSum(gs::balance::kDiamond));
        EXPECT_EQ(p.coinBackPool, ledgerSum(gs::balance::kCoinBackPool));
    }
};

TEST_F(Duel, WonAtTheShowdown) {
    server.fixNextDeal(acesAgainstKings());
    const json opened = open();
    ASSERT_EQ(opened["result"], 1);
    EXPECT_EQ(opened["player_cards"],
              (std::vector<int>{c(A, 0), c(A, 1), c(A, 2), c(0, 3), c(1, 2)}));

    const json picked = pick({c(A, 0), c(A, 1)});
    // Compared as a whole object, so a field added to or dropped from the reply fails here too.
    EXPECT_EQ(picked, (json{{"result", 1},
                            {"game_id", gameId},
                            {"whos_turn", 0},
                            {"enemy_max_multiple", 3},
                            {"enemy_pick", {c(K, 0), c(K, 1)}}}));

    // The worked round: raise 2, the opponent raises to 3, the player calls.
    const json r1 = first({"raise", "raise", "call"}, 3, 3);
    ASSERT_EQ(r1["result"], 1);
    // The ante of 100 left at the opening; the three units of round one cost 3 * 100 more.
    EXPECT_EQ(r1["player_coin"], 50000 - 100 - 300);
    // The number of cards the opponent gives up, here the three of the fixed enemyExchange.
    EXPECT_EQ(r1["enemy_buying_amount"], 3);
    EXPECT_EQ(r1["player_record"], (json{{"win", 0}, {"lose", 0}, {"rate", 0.0}}));

    const json bought = buy({c(0, 3), c(1, 2)});
    ASSERT_EQ(bought["result"], 1);
    EXPECT_EQ(bought["whos_turn"], 1) << "the side that waited in round one leads round two";
    EXPECT_EQ(bought["enemy_max_multiple"], 6);
    EXPECT_EQ(bought["player_replace_cards"], (std::vector<int>{c(3, 0), c(5, 1)}));
    // The new hand comes back sorted by card index, 12, 21, 48, 49, 50, and not in the order
    // dealt.
    EXPECT_EQ(bought["player_cards"],
              (std::vector<int>{c(3, 0), c(5, 1), c(A, 0), c(A, 1), c(A, 2)}));
    EXPECT_EQ(bought["player_reward"], "3Cards");

    // Round two, the opponent first: it raises 2, the player calls.
    const json r2 = second({"raise", "call"}, 2, 2);
    ASSERT_EQ(r2["result"], 1);
    // Piles of 600 each; the win takes 5 % of the opponent's pile.
    EXPECT_EQ(r2["winlose"], 600 - 30);
    // The player's own pile of 600 comes back together with the 570 won, so the coins end at
    // 50570.
    EXPECT_EQ(r2["player_coin"], 50000 - 100 - 300 - 200 + 600 + 570);
    EXPECT_EQ(r2["player_reward"], "3Cards");
    EXPECT_EQ(r2["enemy_reward"], "1Pair");
    EXPECT_EQ(r2["enemy_cards"], (std::vector<int>{c(6, 1), c(8, 2), c(10, 1), c(K, 0), c(K, 1)}));
    EXPECT_EQ(r2["exp"], table().expWin);
    EXPECT_EQ(r2["level"], 1);
    EXPECT_EQ(r2["next_exp"], gs::catalogue::nextExp(1));
    EXPECT_EQ(r2["reward_coin"], 0);
    EXPECT_EQ(r2["coin_back_pool"], 0);
    EXPECT_EQ(r2["player_record"], (json{{"win", 1}, {"lose", 0}, {"rate", 1.0}}));

    const auto p = player();
    EXPECT_EQ(p.coin, r2["player_coin"]);
    EXPECT_EQ(p.exp, table().expWin);
    EXPECT_EQ(p.win, 1);
    EXPECT_EQ(server.match(gameId)->state, "settled");
    expectLedgerExplainsBalances();
}

TEST_F(Duel, LostAtTheShowdownSetsPartOfThePileAside) {
    server.fixNextDeal(kingsAgainstAces());
    open();
    ASSERT_EQ(pick({c(K, 0), c(K, 1)})["result"], 1);
    ASSERT_EQ(first({"call", "call"}, 0, 0)["result"], 1);
    ASSERT_EQ(buy({c(2, 3), c(4, 2), c(7, 1)})["player_replace_cards"],
              (std::vector<int>{c(6, 1), c(8, 2), c(10, 1)}));
    // The player led round one, so the opponent leads here: it raises, the player raises to 6 and
    // the opponent calls. Each pile is the ante plus six units, 100 + 600 = 700.
    const json r2 = second({"raise", "raise", "call"}, 6, 6);
    ASSERT_EQ(r2["result"], 1);
    EXPECT_EQ(r2["winlose"], -700);
    EXPECT_EQ(r2["player_coin"], 50000 - 700);
    // The amount goes into a balance of its own and is not added to the coins, which drop by the
    // full 700.
    EXPECT_EQ(r2["coin_back_pool"], 7) << "1 % of the lost pile";
    EXPECT_EQ(r2["player_reward"], "1Pair");
    EXPECT_EQ(r2["enemy_reward"], "3Cards");
    EXPECT_EQ(r2["exp"], table().expLose);
    EXPECT_EQ(r2["player_record"], (json{{"win", 0}, {"lose", 1}, {"rate", 0.0}}));
    EXPECT_EQ(player().coinBackPool, 7);
    expectLedgerExplainsBalances();
}

TEST_F(Duel, APlayerFoldInRoundOneEndsTheMatchWithResultTwo) {
    server.fixNextDeal(acesAgainstKings());
    open();
    pick({c(A, 0), c(A, 1)});
    // The player raises 1, the opponent raises to 2 and the player folds. The loss is the player's
    // own pile, 100 + 100 = 200, whatever the opponent put in, and 1 % of it goes into the pool.
    const json r = first({"raise", "raise", "fold"}, 1, 2, 0);
    ASSERT_EQ(r["result"], gs::kFoldEnded);
    EXPECT_EQ(r["winlose"], -200);
    EXPECT_EQ(r["player_coin"], 50000 - 200);
    EXPECT_EQ(r["player_diamond"], gs::catalogue::kStartDiamond);
    EXPECT_EQ(r["player_reward"], "3Cards");
    EXPECT_EQ(r["player_record"]["lose"], 1);
    EXPECT_EQ(r["coin_back_pool"], 2);
    // Nothing follows a settled match.
    EXPECT_EQ(buy({})["result"], gs::code::kMatchOver);
    EXPECT_EQ(second({"call", "call"}, 0, 0)["result"], gs::code::kMatchOver);
    expectLedgerExplainsBalances();
}

TEST_F(Duel, AnOpponentFoldInRoundOneIsAWin) {
    server.fixNextDeal(kingsAgainstAces());
    open();
    pick({c(K, 0), c(K, 1)});
    const json r = first({"raise", "fold"}, 3, 0, 1);
    ASSERT_EQ(r["result"], gs::kFoldEnded);
    // A win is counted on the opponent's pile, which holds just the ante of 100, less 5 %. The
    // player's three units come back and earn nothing.
    EXPECT_EQ(r["winlose"], 95);
    EXPECT_EQ(r["player_coin"], 50000 + 95);
    expectLedgerExplainsBalances();
}

TEST_F(Duel, AnOpponentFoldInRoundTwoAnswersOneAndWins) {
    server.fixNextDeal(kingsAgainstAces());
    open();
    pick({c(K, 0), c(K, 1)});
    first({"call", "call"}, 0, 0);
    buy({});
    // The opponent leads round two, so the third action, the fold, is its own. Its pile is 100 +
    // 100 = 200. Unlike a fold in round one, which answers 2, this one answers 1 as a showdown
    // does.
    const json r2 = second({"raise", "raise", "fold"}, 2, 1, 1);
    ASSERT_EQ(r2["result"], 1);
    EXPECT_EQ(r2["winlose"], 200 - 10);
    EXPECT_EQ(r2["player_coin"], 50000 + 190);
    EXPECT_EQ(r2["player_record"]["win"], 1);
    expectLedgerExplainsBalances();
}

TEST_F(Duel, AnExchangeOfNoCardsKeepsTheHand) {
    server.fixNextDeal(acesAgainstKings());
    open();
    pick({c(A, 0), c(A, 1)});
    first({"call", "call"}, 0, 0);
    const json r = buy({});
    ASSERT_EQ(r["result"], 1);
    EXPECT_EQ(r["player_replace_cards"], json::array());
    // The same five cards as dealt, but sorted by index: 3, 6, 48, 49, 50 instead of 48, 49, 50,
    // 3, 6.
    EXPECT_EQ(r["player_cards"], (std::vector<int>{c(0, 3), c(1, 2), c(A, 0), c(A, 1), c(A, 2)}));
}

TEST_F(Duel, ARepeatedReportIsAnsweredAsTheFirstAndSettlesOnce) {
    server.fixNextDeal(acesAgainstKings());
    open();
    const json p1 = pick({c(A, 0), c(A, 1)});
    const json f1 = first({"raise", "raise", "call"}, 3, 3);
    const json b1 = buy({c(0, 3), c(1, 2)});
    const json s1 = second({"raise", "call"}, 2, 2);
    const auto rows = server.ledger(kUuid).size();
    const auto coins = player().coin;

    // Each step sent again, in any order, as a retry after a lost reply would be.
    EXPECT_EQ(second({"raise", "call"}, 2, 2), s1);
    EXPECT_EQ(first({"raise", "raise", "call"}, 3, 3), f1);
    EXPECT_EQ(buy({c(0, 3), c(1, 2)}), b1);
    EXPECT_EQ(pick({c(A, 0), c(A, 1)}), p1);
    EXPECT_EQ(server.ledger(kUuid).size(), rows);
    EXPECT_EQ(player().coin, coins);
    EXPECT_EQ(player().win, 1);

    // The same step with other content is not a repeat.
    EXPECT_EQ(second({"call", "call"}, 0, 0)["result"], gs::code::kOutOfStep);
    // Both cards are in the hand, so it is the difference from the pick already made that refuses
    // this one.
    EXPECT_EQ(pick({c(A, 2), c(A, 1)})["result"], gs::code::kOutOfStep);
    EXPECT_EQ(server.ledger(kUuid).size(), rows);
}

TEST_F(Duel, ARepeatOfAFoldSettlesOnce) {
    server.fixNextDeal(acesAgainstKings());
    open();
    pick({c(A, 0), c(A, 1)});
    const json r = first({"fold"}, 0, 0, 0);
    EXPECT_EQ(first({"fold"}, 0, 0, 0), r);
    EXPECT_EQ(player().lose, 1);
    // Folding at once costs the ante and nothing more, and the repeat neither takes it again nor
    // counts a second loss.
    EXPECT_EQ(player().coin, 50000 - 100);
}

TEST_F(Duel, RefusedReportsChangeNothingAndTheRightReportStillPlays) {
    server.fixNextDeal(acesAgainstKings());
    open();
    pick({c(A, 0), c(A, 1)});
    const auto rows = server.ledger(kUuid).size();
    const auto before = player();
    struct Case {
        Actions actions;
        int p, e, fold;
        int code;
    };
    // The other two cases: a call must leave both sides with equal units, which 2 and 1 are not,
    // and a fold value must be -1, 0 or 1.
    const Case cases[] = {
        {{"raise", "call"}, 4, 4, -1, gs::code::kImpossibleReport},          // above max_ratio1 3
        {{"call", "call", "raise"}, 1, 0, -1, gs::code::kImpossibleReport},  // after the close
        {{"raise", "call"}, 2, 1, -1, gs::code::kImpossibleReport},
        {{"fold"}, 0, 0, 1, gs::code::kImpossibleReport},  // the player moved first
        {{"raise", "call"}, 3, 3, 7, gs::code::kImpossibleReport},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(first(k.actions, k.p, k.e, k.fold)["result"], k.code);
    }
    // Here "actions" is a string and not a list. A wrongly shaped request has its own code, apart
    // from a well-formed report that the rules make impossible.
    EXPECT_EQ(call(server, "/game/first_bet",
                   {{"token", token},
                    {"game_id", gameId},
                    {"actions", "raise"},
                    {"player_mutiple", 1},
                    {"enemy_mutiple", 1},
                    {"fold", -1}})["result"],
              gs::code::kBadRequest);
    EXPECT_EQ(server.ledger(kUuid).size(), rows);
    EXPECT_EQ(player().coin, before.coin);
    EXPECT_EQ(player().lose, 0);
    // The refusals left the match waiting for round one, so a possible report is still accepted.
    EXPECT_EQ(first({"raise", "call"}, 2, 2)["result"], 1);
}

TEST_F(Duel, BetsAboveTheCoinsAreRefused) {
    server.fixNextDeal(acesAgainstKings());
    open();
    pick({c(A, 0), c(A, 1)});
    // Set after the ante was paid, so 250 is what remains for bets. Three units cost 300 and are
    // refused; two cost 200 and leave 50.
    server.updatePlayer(kUuid, [](gs::PlayerState& p) { p.coin = 250; });
    const auto rows = server.ledger(kUuid).size();
    EXPECT_EQ(first({"raise", "raise", "call"}, 3, 3)["result"], gs::code::kCoinsShort);
    EXPECT_EQ(server.ledger(kUuid).size(), rows);
    EXPECT_EQ(first({"raise", "call"}, 2, 2)["result"], 1);
    EXPECT_EQ(player().coin, 50);
}

TEST_F(Duel, StepsComeInOrderAndOnlyForTheirOwnMatch) {
    server.fixNextDeal(acesAgainstKings());
    open();
    EXPECT_EQ(first({"call", "call"}, 0, 0)["result"], gs::code::kOutOfStep);
    EXPECT_EQ(buy({})["result"], gs::code::kOutOfStep);
    pick({c(A, 0), c(A, 1)});
    EXPECT_EQ(second({"call", "call"}, 0, 0)["result"], gs::code::kOutOfStep);

    const std::string other = gstest::signUpAndIn(server, "FEDCBA9876543210", "Other");
    // Another account's match gets the same answer as an id that does not exist.
    EXPECT_EQ(call(server, "/game/first_bet",
                   {{"token", other},
                    {"game_id", gameId},
                    {"actions", {"call", "call"}},
                    {"player_mutiple", 0},
                    {"enemy_mutiple", 0},
                    {"fold", -1}})["result"],
              gs::code::kNoSuchMatch);
    EXPECT_EQ(call(server, "/game/pick",
                   {{"token", "stale"}, {"game_id", gameId}, {"player_pick", {1, 2}}})["result"],
              -1);
    EXPECT_EQ(call(server, "/game/pick",
                   {{"token", token}, {"game_id", 999999}, {"player_pick", {1, 2}}})["result"],
              gs::code::kNoSuchMatch);
}

TEST_F(Duel, PicksAndExchangesMustBeCardsOfTheHand) {
    server.fixNextDeal(acesAgainstKings());
    open();
    // In turn: too few cards, one card twice, a card of the opponent's, too many cards, and an
    // index on either side of the range 0 to 52.
    for (const std::vector<int>& bad : std::vector<std::vector<int>>{{c(A, 0)},
                                                                     {c(A, 0), c(A, 0)},
                                                                     {c(A, 0), c(K, 0)},
                                                                     {c(A, 0), c(A, 1), c(A, 2)},
                                                                     {c(A, 0), 53},
                                                                     {c(A, 0), -1}}) {
        EXPECT_EQ(pick(bad)["result"], gs::code::kBadPick);
    }
    pick({c(A, 0), c(A, 1)});
    first({"call", "call"}, 0, 0);
    for (const std::vector<int>& bad :
         std::vector<std::vector<int>>{{c(A, 0)},           // a shown card
                                       {c(0, 3), c(0, 3)},  // twice
                                       {c(K, 0)},           // the opponent's
                                       {c(A, 2), c(0, 3), c(1, 2), c(A, 1)}}) {
        EXPECT_EQ(buy(bad)["result"], gs::code::kBadExchange);
    }
    // The third ace may go because it was not shown. The two shown cards must stay, so three is
    // the most that can be exchanged.
    EXPECT_EQ(buy({c(A, 2), c(0, 3), c(1, 2)})["player_replace_cards"],
              (std::vector<int>{c(3, 0), c(5, 1), c(6, 0)}));
}

TEST_F(Duel, AWinThatPassesALevelPaysTheLevelsReward) {
    server.updatePlayer(kUuid, [](gs::PlayerState& p) { p.exp = 95; });
    server.fixNextDeal(acesAgainstKings());
    open();
    pick({c(A, 0), c(A, 1)});
    first({"call", "call"}, 0, 0);
    buy({});
    const json r = second({"call", "call"}, 0, 0);
    const auto reward = gs::catalogue::levelReward(2);
    EXPECT_EQ(r["level"], 2);
    // Experience beyond the level's need carries over into the next level instead of starting
    // again from 0.
    EXPECT_EQ(r["exp"], 95 + table().expWin - gs::catalogue::nextExp(1));
    EXPECT_EQ(r["next_exp"], gs::catalogue::nextExp(2));
    EXPECT_EQ(r["reward_coin"], reward.coin);
    EXPECT_EQ(r["reward_diamond"], reward.diamond);
    // Both sides called with no raise, so the win is on the ante alone, 100 less 5 %, and the
    // level's coins come on top.
    EXPECT_EQ(r["player_coin"], 50000 + 95 + reward.coin);
    EXPECT_EQ(r["player_diamond"], gs::catalogue::kStartDiamond + reward.diamond);
    expectLedgerExplainsBalances();
}

// The experience, coin-back and commission skills at raised levels: every settlement pays
// what the rules give for its piles, table and skills.
TEST_F(Duel, SettlementsApplyTheExperienceCoinBackAndCommissionSkills) {
    namespace amounts = testing_support::amounts;
    using amounts::Outcome;
    enum class Play { ShowdownWon, ShowdownLost, PlayerFolds, OpponentFolds };
    struct Case {
        const char* name;
        Play play;
        int exp, coinBack, commission;  // the three skills' levels
        Outcome outcome;
        std::int64_t own, theirs;  // the piles the play leaves, ante included
    };
    // The piles must agree with the actions played in the switch below. A showdown won is 100 +
    // 300 + 200 = 600 on each side, one lost is 100 + 600 = 700, and the opponent's fold leaves
    // 100 + 300 = 400 against its ante of 100.
    const Case cases[] = {
        {"a showdown won at the top levels", Play::ShowdownWon, 20, 20, 20, Outcome::Win, 600, 600},
        {"a showdown won at middle levels", Play::ShowdownWon, 11, 7, 13, Outcome::Win, 600, 600},
        {"a showdown lost at the top levels", Play::ShowdownLost, 20, 20, 20, Outcome::Lose, 700,
         700},
        {"a showdown lost at middle levels", Play::ShowdownLost, 6, 14, 9, Outcome::Lose, 700, 700},
        {"a fold lost", Play::PlayerFolds, 17, 19, 3, Outcome::Lose, 200, 300},
        {"an opponent's fold won", Play::OpponentFolds, 16, 2, 18, Outcome::Win, 400, 100},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Experience from 0, so that no level is passed; the balances as the last case left
        // them, so that the ledger still explains them.
        server.updatePlayer(kUuid, [&](gs::PlayerState& p) {
            p.exp = 0;
            p.level = 1;
            p.skills[4] = k.exp;
            p.skills[5] = k.coinBack;
            p.skills[6] = k.commission;
        });
        // Taken after the skills are set and before the ante is paid, as the starting point for
        // the expected coins and pool.
        const auto start = player();
        // The showdowns need the hand that wins or loses them. The folds are played against the
        // cards: the player gives up the aces, and the opponent gives up its aces to the kings.
        const bool aces = k.play == Play::ShowdownWon || k.play == Play::PlayerFolds;
        server.fixNextDeal(aces ? acesAgainstKings() : kingsAgainstAces());
        ASSERT_EQ(open()["result"], 1);
        const std::int64_t afterAnte = start.coin - table().bet;
        ASSERT_EQ(pick(aces ? std::vector<int>{c(A, 0), c(A, 1)}
                            : std::vector<int>{c(K, 0), c(K, 1)})["result"],
                  1);
        json settled;
        switch (k.play) {
            case Play::ShowdownWon:
                ASSERT_EQ(first({"raise", "raise", "call"}, 3, 3)["result"], 1);
                ASSERT_EQ(buy({})["result"], 1);
                settled = second({"raise", "call"}, 2, 2);
                break;
            case Play::ShowdownLost:
                ASSERT_EQ(first({"call", "call"}, 0, 0)["result"], 1);
                ASSERT_EQ(buy({})["result"], 1);
                settled = second({"raise", "raise", "call"}, 6, 6);
                break;
            case Play::PlayerFolds:
                settled = first({"raise", "raise", "fold"}, 1, 2, 0);
                break;
            case Play::OpponentFolds:
                settled = first({"raise", "fold"}, 3, 0, 1);
                break;
        }
        const auto want = amounts::settle(k.outcome, k.own, k.theirs, table(), player().skills);
        EXPECT_EQ(settled["winlose"], want.winlose);
        // The ante has already left the coins, so the change from here on differs from "winlose"
        // by 100. A win of 570 on piles of 600 adds 670 after the ante, and a loss of 700 takes
        // another 600.
        EXPECT_EQ(settled["player_coin"], afterAnte + want.gainSinceAnte);
        EXPECT_EQ(settled["coin_back_pool"], start.coinBackPool + want.coinBack);
        EXPECT_EQ(settled["exp"], want.exp);
        EXPECT_EQ(player().coin, afterAnte + want.gainSinceAnte);
        EXPECT_EQ(player().coinBackPool, start.coinBackPool + want.coinBack);
        EXPECT_EQ(player().exp, want.exp);
        expectLedgerExplainsBalances();
    }
}

// The amounts above in figures, for the top levels: a commission of 3.1 %, 20 % of a lost
// pile back, experience times 2.9.
TEST_F(Duel, TheTopSkillsPayTheseFigures) {
    server.updatePlayer(kUuid, [](gs::PlayerState& p) { p.skills = {20, 20, 20, 20, 20, 20, 20}; });
    server.fixNextDeal(acesAgainstKings());
    open();
    pick({c(A, 0), c(A, 1)});
    first({"raise", "raise", "call"}, 3, 3);
    buy({});
    const json won = second({"raise", "call"}, 2, 2);
    // 3.1 % of 600 is 18.6, and the commission charged is 18 whole coins.
    EXPECT_EQ(won["winlose"], 600 - 18);
    EXPECT_EQ(won["exp"], 29);
    server.fixNextDeal(kingsAgainstAces());
    open();
    pick({c(K, 0), c(K, 1)});
    first({"call", "call"}, 0, 0);
    buy({});
    const json lost = second({"raise", "raise", "call"}, 6, 6);
    EXPECT_EQ(lost["winlose"], -700);
    // 20 % of 700. The match won before it put nothing into the pool.
    EXPECT_EQ(lost["coin_back_pool"], 140);
    // The experience of both matches adds up, because the two together do not reach the next
    // level.
    EXPECT_EQ(lost["exp"], 29 + 9);
}

TEST_F(Duel, AMatchLeftOpenIsLostAndToldOnceAtTheNextSignIn) {
    server.fixNextDeal(acesAgainstKings());
    open();
    pick({c(A, 0), c(A, 1)});
    first({"raise", "raise", "call"}, 3, 3);
    const std::int64_t left = gameId;

    // This name hides the fixture's first() for the rest of the test, so round one has to be
    // played before it. The loss told is all that was put in, 100 + 300 = 400, with 1 % of it in
    // the pool.
    const json first = signin();
    ASSERT_EQ(first["result"], 1);
    EXPECT_EQ(first["uncomplete_game_id"], left);
    EXPECT_EQ(first["uncomplete_winlose"], -400);
    EXPECT_EQ(first["coin"], 50000 - 400);
    EXPECT_EQ(first["coin_back_pool"], 4);
    EXPECT_EQ(first["player_record"]["lose"], 1);
    EXPECT_EQ(first["exp"], table().expLose);
    EXPECT_EQ(server.match(left)->state, "abandoned");

    const json again = signin();
    EXPECT_EQ(again["uncomplete_game_id"], 0);
    EXPECT_EQ(again["uncomplete_winlose"], 0);
    EXPECT_EQ(again["coin"], 50000 - 400);
    EXPECT_EQ(again["player_record"]["lose"], 1);
    // Playing on needs the token of the latest sign-in. With it, the abandoned match is refused as
    // over, not as unknown.
    token = again["token"];
    gameId = left;
    EXPECT_EQ(buy({})["result"], gs::code::kMatchOver);
    expectLedgerExplainsBalances();
}

TEST_F(Duel, OpeningAnotherMatchSettlesThePlayedOne) {
    server.fixNextDeal(acesAgainstKings());
    open();
    pick({c(A, 0), c(A, 1)});
    const std::int64_t left = gameId;
    open();
    EXPECT_NE(gameId, left);
    EXPECT_EQ(server.match(left)->state, "abandoned");
    // Two antes of 100: the one lost with the first match and the one just paid for the second.
    EXPECT_EQ(player().coin, 50000 - 200);
    EXPECT_EQ(player().lose, 1);

    // The sign-in also finds the new match open: both are lost, told together.
    const json s = signin();
    // Two matches are told in one reply: the id is the later one's, while the amount is the sum of
    // both losses.
    EXPECT_EQ(s["uncomplete_game_id"], gameId);
    EXPECT_EQ(s["uncomplete_winlose"], -200);
    EXPECT_EQ(s["player_record"]["lose"], 2);
    EXPECT_EQ(signin()["uncomplete_winlose"], 0);
    expectLedgerExplainsBalances();
}

TEST_F(Duel, AnUnfinishedLossThatPassesALevelToldWithItsRewards) {
    // Close enough to the next level that the experience for a loss is enough to pass it.
    server.updatePlayer(kUuid, [](gs::PlayerState& p) { p.exp = 99; });
    open();
    const json s = signin();
    EXPECT_EQ(s["uncomplete_winlose"], -100);
    EXPECT_EQ(s["level"], 2);
    EXPECT_EQ(s["reward_coin"], gs::catalogue::levelReward(2).coin);
    EXPECT_EQ(s["reward_diamond"], gs::catalogue::levelReward(2).diamond);
    EXPECT_EQ(signin()["reward_coin"], 0);
    expectLedgerExplainsBalances();
}

// The server's own choices over many deals keep the client's lists sound.
TEST_F(Duel, TheOpponentsOwnChoicesStayWithinTheRules) {
    std::set<int> turns;
    // Nothing is fixed, so each check must hold for every deal. Two calls with no units are a
    // valid round whichever side leads, and 40 antes come to at most 4000 of the 50000 coins, so
    // no match is refused for lack of them.
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        const json o = open();
        ASSERT_EQ(o["result"], 1);
        const auto mine = o["player_cards"].get<std::vector<int>>();
        const json p = pick({mine[0], mine[1]});
        ASSERT_EQ(p["result"], 1);
        turns.insert(p["whos_turn"].get<int>());
        const int cap1 = p["enemy_max_multiple"];
        EXPECT_GE(cap1, 1);
        EXPECT_LE(cap1, table().maxRatio1);
        const auto shown = p["enemy_pick"].get<std::vector<int>>();
        ASSERT_EQ(shown.size(), 2u);
        const json f = first({"call", "call"}, 0, 0);
        ASSERT_EQ(f["result"], 1);
        const int amount = f["enemy_buying_amount"];
        EXPECT_GE(amount, 0);
        EXPECT_LE(amount, 3);
        const json b = buy({mine[2], mine[3], mine[4]});
        ASSERT_EQ(b["result"], 1);
        EXPECT_EQ(b["whos_turn"], p["whos_turn"] == 0 ? 1 : 0);
        EXPECT_GE(b["enemy_max_multiple"].get<int>(), 1);
        EXPECT_LE(b["enemy_max_multiple"].get<int>(), table().maxRatio2);
        const json s = second({"call", "call"}, 0, 0);
        ASSERT_EQ(s["result"], 1);
        const auto theirs = s["enemy_cards"].get<std::vector<int>>();
        const auto final = s["player_cards"].get<std::vector<int>>();
        ASSERT_EQ(theirs.size(), 5u);
        // The cards the opponent showed after the pick must still be in its final hand, so it
        // cannot have exchanged them.
        for (int card : shown)
            EXPECT_NE(std::find(theirs.begin(), theirs.end(), card), theirs.end());
        std::vector<int> all = theirs;
        all.insert(all.end(), final.begin(), final.end());
        // Five cards on each side and ten different ones in all: no card was dealt twice,
        // replacements included.
        EXPECT_EQ(std::set<int>(all.begin(), all.end()).size(), 10u);
        for (int card : all) {
            EXPECT_GE(card, 0);
            EXPECT_LE(card, gs::deck::kJoker);
        }
        EXPECT_NE(s["player_reward"], "");
        EXPECT_NE(s["enemy_reward"], "");
    }
    EXPECT_EQ(turns.size(), 2u) << "both sides get to lead";
    expectLedgerExplainsBalances();
}

TEST(DealFix, RefusesFixesThatCannotBeDealt) {
    gs::GameServer server;
    // One fix is corrected step by step, so each refusal has a single cause: a hand of four, card
    // 5 in both hands, an index above 52, a pick from the player's hand, and an exchange of card
    // 7, which the opponent also shows.
    gs::DealFix f;
    f.playerCards = {1, 2, 3, 4};
    EXPECT_THROW(server.fixNextDeal(f), std::invalid_argument);
    f.playerCards = {1, 2, 3, 4, 5};
    f.enemyCards = {5, 6, 7, 8, 9};
    EXPECT_THROW(server.fixNextDeal(f), std::invalid_argument);
    f.enemyCards = {6, 7, 8, 9, 53};
    EXPECT_THROW(server.fixNextDeal(f), std::invalid_argument);
    f.enemyCards = {6, 7, 8, 9, 10};
    f.enemyPick = std::vector<int>{6, 1};
    EXPECT_THROW(server.fixNextDeal(f), std::invalid_argument);
    f.enemyPick = std::vector<int>{6, 7};
    f.enemyExchange = std::vector<int>{7};
    EXPECT_THROW(server.fixNextDeal(f), std::invalid_argument);
    f.enemyExchange = std::vector<int>{8, 9, 10};
    EXPECT_NO_THROW(server.fixNextDeal(f));
}

}  // namespace

namespace {

TEST_F(Duel, AnExchangeBeyondTheFixedReplacementsDrawsFromTheDeck) {
    gs::DealFix f = acesAgainstKings();
    // One replacement is fixed but three cards are given up, so the first comes from the fix and
    // the other two from the deck.
    f.playerReplacements = {c(3, 0)};
    server.fixNextDeal(f);
    open();
    pick({c(A, 0), c(A, 1)});
    first({"call", "call"}, 0, 0);
    const json r = buy({c(A, 2), c(0, 3), c(1, 2)});
    const auto drawn = r["player_replace_cards"].get<std::vector<int>>();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0], c(3, 0));
    // All fourteen cards that are already spoken for: both hands as dealt, the opponent's three
    // replacements and the player's fixed one. The cards the player has just given up are among
    // them, so they must not come back either.
    const std::set<int> used = {c(A, 0), c(A, 1), c(A, 2), c(0, 3), c(1, 2), c(K, 0),  c(K, 1),
                                c(2, 3), c(4, 2), c(7, 1), c(6, 1), c(8, 2), c(10, 1), c(3, 0)};
    for (int card : {drawn[1], drawn[2]}) EXPECT_FALSE(used.count(card)) << card;
}

}  // namespace
