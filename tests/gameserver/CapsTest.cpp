/*
 * Tests how high the server's side is willing to bet, from the cards up to whole deals. The hand
 * evaluator is compared with an exhaustive search for the joker. The cap functions are then called
 * directly, with many seeds where the result is a matter of chance, and judged by how often each
 * cap comes. Last, a fixture plays fixed deals on a server and reads the caps from its replies.
 * The generators have set seeds, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ServerCall.h"
#include "gameserver/Caps.h"
#include "gameserver/Catalogue.h"
#include "gameserver/Hands.h"

using gstest::call;
using nlohmann::json;

namespace {

// Numbers the cards by rank, then suit. Ranks run from 0 for the two to 12 for the ace, so the
// queen of suit 2 is 10 * 4 + 2 = 42. The real cards fill 0 to 51, which leaves 52 for the joker.
constexpr int c(int rank, int suit) {
    return rank * 4 + suit;
}
constexpr int J = 9, Q = 10, K = 11, A = 12, kJoker = 52;

// The joker's best reading, found by trying every real card in its place.
gs::hands::Hand bruteForce(std::vector<int> cards) {
    // The hand must hold a joker, because its position is where each candidate card is written.
    const auto at = std::find(cards.begin(), cards.end(), kJoker) - cards.begin();
    gs::hands::Hand best;
    // The candidates include cards the hand already holds, so the joker may repeat one of them.
    for (int stand = 0; stand < kJoker; ++stand) {
        cards[at] = stand;
        const gs::hands::Hand h = gs::hands::evaluate(cards);
        // The first candidate is taken without a comparison, since best holds no real hand until
        // then.
        if (stand == 0 || gs::hands::compare(h, best) > 0) best = h;
    }
    return best;
}

TEST(Hands, TheJokersReadingIsTheBestOfEveryCardInItsPlace) {
    std::mt19937_64 rng(11);
    std::vector<int> deck(kJoker);
    std::iota(deck.begin(), deck.end(), 0);
    // Random hands, and the ones where a suit matters: four of a suit, near straights.
    std::vector<std::vector<int>> hands = {
        {c(2, 1), c(5, 1), c(9, 1), c(K, 1), kJoker},
        {c(9, 2), J * 4 + 2, c(Q, 2), c(K, 2), kJoker},
        {c(0, 0), c(1, 1), c(2, 2), c(3, 3), kJoker},
        {c(A, 0), c(A, 1), c(A, 2), c(A, 3), kJoker},
        {c(A, 0), c(A, 1), c(3, 0), c(7, 2), kJoker},
        {c(4, 3), c(4, 1), c(8, 0), c(8, 2), kJoker},
        {c(0, 2), c(1, 2), c(2, 2), c(3, 2), kJoker},
        {c(8, 0), c(9, 0), c(Q, 0), c(A, 0), kJoker},
    };
    // The deck has no joker in it, so the first four cards after a shuffle are distinct real cards
    // and the joker is added once.
    for (int i = 0; i < 2000; ++i) {
        std::shuffle(deck.begin(), deck.end(), rng);
        hands.push_back({deck[0], deck[1], deck[2], deck[3], kJoker});
    }
    for (const auto& hand : hands) {
        SCOPED_TRACE(::testing::PrintToString(hand));
        const gs::hands::Hand fast = gs::hands::evaluate(hand);
        const gs::hands::Hand slow = bruteForce(hand);
        // Category and order are compared, not the card chosen, since several cards in the joker's
        // place can give equally good hands.
        EXPECT_EQ(fast.category, slow.category);
        EXPECT_EQ(fast.order, slow.order);
        EXPECT_TRUE(fast.joker);
    }
}

TEST(Caps, WhatThePotAsksFor) {
    struct Case {
        int pile, raise;
        double chance;
    } cases[] = {{1, 3, 0.375}, {4, 6, 0.3}, {1, 6, 6.0 / 14}, {0, 2, 0.5}, {3, 0, 0}};
    // The expected chances fit raise / (2 * (pile + raise)). A raise of 3 on a pile of 1 gives 3 /
    // 8 = 0.375, and a raise of 0 gives 0.
    for (const auto& k : cases) {
        EXPECT_DOUBLE_EQ(gs::caps::callingChance(k.pile, k.raise), k.chance)
            << k.pile << " " << k.raise;
    }
}

// Each chance's caps over many seeds: how often each cap comes.
std::map<int, int> capsOver(double chance, int pile, int roundCap, bool roundOne, int seeds) {
    std::map<int, int> seen;
    for (int s = 0; s < seeds; ++s) {
        // A new generator for each seed makes every count the outcome of a single call, so the map
        // depends on the arguments alone.
        std::mt19937_64 rng(s);
        ++seen[gs::caps::cap(chance, pile, roundCap, roundOne, rng)];
    }
    return seen;
}

TEST(Caps, StrongHandsGoAllTheWayButSometimesPlaySlowInRoundOne) {
    constexpr int kSeeds = 4000;
    const auto two = capsOver(0.9, 4, 6, false, kSeeds);
    EXPECT_EQ(two, (std::map<int, int>{{6, kSeeds}})) << "round two has no slow play";

    const auto one = capsOver(0.9, 1, 3, true, kSeeds);
    // Every cap below the top counts as slow play. Of 4000 seeds, between 320 and 640 must do so,
    // and the lowest cap seen must be 1.
    const int slow = kSeeds - one.at(3);
    EXPECT_GT(slow, kSeeds * 8 / 100);
    EXPECT_LT(slow, kSeeds * 16 / 100);
    EXPECT_EQ(one.begin()->first, 1);
    EXPECT_EQ(one.rbegin()->first, 3);

    // A hand good enough to call, not to slow-play, always takes the top of round one.
    EXPECT_EQ(capsOver(0.5, 1, 3, true, kSeeds), (std::map<int, int>{{3, kSeeds}}));
}

TEST(Caps, WeakHandsBetSmallAndSometimesBluff) {
    constexpr int kSeeds = 4000;
    for (bool roundOne : {true, false}) {
        SCOPED_TRACE(roundOne);
        const int roundCap = roundOne ? 3 : 6;
        const auto hopeless = capsOver(0.0, 1, roundCap, roundOne, kSeeds);
        // Nothing to go on: the least cap, or a bluff at the top.
        ASSERT_EQ(hopeless.size(), 2u);
        EXPECT_EQ(hopeless.begin()->first, 1);
        // The bluff must come in 1000 to 1400 of the 4000 seeds, so about three times in ten.
        EXPECT_GT(hopeless.at(roundCap), kSeeds * 25 / 100);
        EXPECT_LT(hopeless.at(roundCap), kSeeds * 35 / 100);
    }
    // Just short of calling: caps of every height.
    const auto close = capsOver(0.2, 1, 6, false, kSeeds);
    for (int cap = 1; cap <= 6; ++cap) EXPECT_GT(close.count(cap), 0u) << cap;
}

TEST(Caps, NoRoomNoCap) {
    std::mt19937_64 rng(1);
    // With no room the cap is 0 even for a strong hand. With room for one, a hopeless hand still
    // gets 1, the least cap there is.
    EXPECT_EQ(gs::caps::cap(0.9, 1, 0, true, rng), 0);
    EXPECT_EQ(gs::caps::cap(0.0, 1, 1, true, rng), 1);
}

TEST(Caps, TheChanceToWinFollowsTheHandAndWhatThePlayerShowed) {
    const std::vector<int> quads = {c(A, 0), c(A, 1), c(A, 2), c(A, 3), c(2, 0)};
    const std::vector<int> kings = {c(K, 0), c(K, 1), c(3, 2), c(5, 3), c(8, 0)};
    const std::vector<int> nothing = {c(0, 0), c(2, 1), c(4, 2), c(6, 3), c(9, 0)};
    const std::vector<int> lowShown = {c(1, 1), c(5, 2)};
    const std::vector<int> pairShown = {c(Q, 2), c(Q, 3)};
    // Each view gets a generator with the same seed, so differences between the results come from
    // the views and not from luck.
    auto chance = [](const gs::caps::View& v) {
        std::mt19937_64 rng(3);
        return gs::caps::winChance(v, rng, 400);
    };
    // A view lists the hand, the cards it will give up, the cards the player shows, how many cards
    // the player changed and the cards already gone. The count is -1 while the exchange is still
    // ahead.
    const double q = chance({quads, {c(2, 0)}, lowShown, -1, {}});
    const double k = chance({kings, {c(3, 2), c(5, 3), c(8, 0)}, lowShown, -1, {}});
    const double kAgainstPair = chance({kings, {c(3, 2), c(5, 3), c(8, 0)}, pairShown, -1, {}});
    const double n = chance({nothing, {c(2, 1), c(4, 2), c(6, 3)}, lowShown, -1, {}});
    EXPECT_GT(q, 0.95);
    EXPECT_GT(k, 0.5);
    EXPECT_LT(kAgainstPair, k - 0.1) << "a shown pair of queens is a threat to kings";
    EXPECT_LT(n, 0.35);

    // Round two: a player who changed no cards is likely to hold a made hand.
    const std::vector<int> gone = {c(3, 2), c(5, 3), c(8, 0)};
    // The pair of kings is kept, and three new cards replace those listed in gone.
    const std::vector<int> kingsAfter = {c(K, 0), c(K, 1), c(6, 1), c(7, 2), c(10, 3)};
    const double afterNone = chance({kingsAfter, {}, lowShown, 0, gone});
    const double afterThree = chance({kingsAfter, {}, lowShown, 3, gone});
    EXPECT_LT(afterNone, afterThree - 0.2);
}

// The server's side of it: a fixed deal with the caps left to the server.
class ServerCaps : public ::testing::Test {
  protected:
    static constexpr const char* kUuid = "0123456789ABCDEF";

    // A value of -1 means that the reply had no cap or the deal never got that far.
    struct Caps {
        int first = -1, second = -1;
    };
    // Plays one deal on a new in-memory server up to the exchange: open bet, pick, first bet with
    // two calls, then buying. The first cap comes from the reply to the pick, the second from the
    // reply to the buying. The seed goes to the server, so the same arguments repeat the same
    // deal.
    static Caps play(std::uint64_t seed, const std::vector<int>& enemy,
                     const std::vector<int>& giveUp) {
        gs::GameServer server({}, ":memory:", seed);
        const std::string token = gstest::signUpAndIn(server, kUuid, "Capper");
        gs::DealFix f;
        f.playerCards = {c(0, 1), c(1, 2), c(3, 0), c(6, 1), c(8, 3)};
        f.enemyCards = enemy;
        f.enemyExchange = giveUp;
        f.whosTurn1 = 0;
        server.fixNextDeal(f);
        const json o = call(server, "/game/open_bet", {{"token", token}, {"table_id", 1}});
        const std::int64_t game = o.value("game_id", 0);
        const json p =
            call(server, "/game/pick",
                 {{"token", token}, {"game_id", game}, {"player_pick", {c(0, 1), c(1, 2)}}});
        Caps caps;
        caps.first = p.value("enemy_max_multiple", -1);
        const json f1 = call(server, "/game/first_bet",
                             {{"token", token},
                              {"game_id", game},
                              {"actions", {"call", "call"}},
                              {"player_mutiple", 0},
                              {"enemy_mutiple", 0},
                              {"fold", -1}});
        // A refused first bet leaves the second cap at -1, which the caller's checks on it then
        // catch.
        if (f1.value("result", 0) != 1) return caps;
        const json b = call(server, "/game/buying",
                            {{"token", token}, {"game_id", game}, {"player_buying", {c(3, 0)}}});
        caps.second = b.value("enemy_max_multiple", -1);
        return caps;
    }
};

TEST_F(ServerCaps, OneSeedOneCapAndEqualHandsGetDifferentCapsAcrossSeeds) {
    // Strong enough to play slow now and then.
    const std::vector<int> trips = {c(4, 0), c(4, 1), c(4, 2), c(J, 3), c(Q, 1)};
    const std::vector<int> giveUp = {c(J, 3), c(Q, 1)};
    std::set<int> firsts;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        // The same deal is played twice for each seed. Equal caps show that nothing but the seed
        // and the cards decides them.
        const Caps a = play(seed, trips, giveUp);
        const Caps b = play(seed, trips, giveUp);
        ASSERT_GE(a.first, 1) << seed;
        ASSERT_GE(a.second, 1) << seed;
        EXPECT_LE(a.first, 3);
        EXPECT_LE(a.second, 6);
        EXPECT_EQ(a.first, b.first) << "seed " << seed;
        EXPECT_EQ(a.second, b.second) << "seed " << seed;
        firsts.insert(a.first);
    }
    // The hand is the same for all sixty seeds, so one single cap would give it away to the
    // player.
    EXPECT_GT(firsts.size(), 1u) << "the cap does not tell the hand";
}

TEST_F(ServerCaps, FourAcesGoToTheTopOfRoundTwoOnEverySeed) {
    const std::vector<int> aces = {c(A, 0), c(A, 1), c(A, 2), c(A, 3), c(2, 0)};
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        // The limit is read from table 1 because that is the table play opens.
        EXPECT_EQ(play(seed, aces, {c(2, 0)}).second, gs::catalogue::table(1)->maxRatio2) << seed;
    }
}

}  // namespace
