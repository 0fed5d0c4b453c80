/*
 * Drives the exchange, skill raise and coin-back routes on an in-process game server and compares
 * the reply with the stored balances and, for successful calls, with the ledger. The Economy
 * fixture signs one player up. A test then edits that player's state directly, sends a request
 * through call() and reads the state back. Chance is made repeatable by seeding the dice: seedFor
 * finds a seed that forces one outcome, while the rate tests count hits on a fixed seed. State has
 * to be edited before the snapshot or request that relies on it.
 */
#include <gtest/gtest.h>

#include <random>

#include "ServerCall.h"
#include "gameserver/Catalogue.h"
#include "gameserver/EconomyRoutes.h"
#include "gameserver/Ledger.h"

using gstest::call;
using nlohmann::json;

namespace {

constexpr const char* kUuid = "0123456789ABCDEF";

// A seed whose first critical draw hits (or misses) at this chance.
std::uint64_t seedFor(bool hit, double chance) {
    // The search has no upper limit, so the outcome asked for must be possible at this chance.
    // Asking for a hit at chance 0 would loop for ever. At 50, one seed in twenty or so gives a
    // hit, so the search is short.
    for (std::uint64_t seed = 1;; ++seed) {
        // A fresh generator for each seed makes this the first draw. The seed promises nothing
        // about later draws, so a caller has to reseed before each outcome it wants to force.
        std::mt19937_64 dice(seed);
        if (gs::criticalHit(dice, chance) == hit) return seed;
    }
}

// Holds a new server and a signed-in player for each test, since GoogleTest builds the fixture
// anew every time. Nothing a test does to the balances reaches the next one.
class Economy : public ::testing::Test {
  protected:
    gs::GameServer server;
    // Must stay declared below the server: members are initialised in declaration order, and
    // signing in needs a constructed server.
    std::string token = gstest::signUpAndIn(server, kUuid, "Saver");

    // Returns a copy, so a snapshot taken before a request keeps its old values for comparison.
    // The account has to exist, as the optional is dereferenced unchecked; the sign-up above sees
    // to that.
    gs::PlayerState player() { return *server.player(kUuid); }
    void change(const std::function<void(gs::PlayerState&)>& f) { server.updatePlayer(kUuid, f); }
};

TEST_F(Economy, AnExchangeTurnsDiamondsIntoCoinsWithTheSkillsCriticalMultiplier) {
    // Level 1: a 5.0 % chance of x 2.
    change([](gs::PlayerState& p) {
        p.coin = 0;
        p.diamond = 2000;
    });
    // The balances set by hand above are the ledger's starting point.
    const auto start = player();
    // Skill 2 holds the critical chance in tenths of a percent, the unit criticalHit takes, so the
    // catalogue value goes to seedFor unconverted.
    const double chance = gs::catalogue::skillLevel(2, 1).value;
    struct Case {
        bool hit;
        std::int64_t diamonds;
        double rate;
        std::int64_t coins;
    };
    // Running totals carried through all three cases. The diamonds spent add up to 1110, which the
    // 2000 set above covers.
    std::int64_t coin = start.coin, diamond = start.diamond;
    // One diamond buys 1000 coins before the multiplier: 10 give 10000, and 100 with a critical of
    // 2 give 200000.
    for (const Case c :
         {Case{false, 10, 1, 10000}, Case{true, 100, 2, 200000}, Case{false, 1000, 1, 1000000}}) {
        SCOPED_TRACE(c.diamonds);
        // Reseeding comes right before the request, because the chosen seed settles only the first
        // draw after it.
        server.reseed(seedFor(c.hit, chance));
        const json r =
            call(server, "/users/exchange", {{"token", token}, {"exchange_diamond", c.diamonds}});
        coin += c.coins;
        diamond -= c.diamonds;
        EXPECT_EQ(r, (json{{"result", 1},
                           {"exchange_rate", c.rate},
                           {"player_coin", coin},
                           {"player_diamond", diamond}}));
        EXPECT_EQ(player().coin, coin);
        EXPECT_EQ(player().diamond, diamond);
        const auto rows = server.ledger(kUuid);
        // Stops the test here if there are too few rows; otherwise size() - 2 would wrap round,
        // being unsigned, and index far outside the vector.
        ASSERT_GE(rows.size(), 2u);
        // An exchange ends the ledger with two rows: the diamonds going out as a negative amount,
        // then the coins coming in.
        EXPECT_EQ(rows[rows.size() - 2].reason, gs::reason::kExchange);
        EXPECT_EQ(rows[rows.size() - 2].amount, -c.diamonds);
        EXPECT_EQ(rows.back().amount, c.coins);
    }
}

// The chance is in tenths of a percent: counted over many draws on one fixed seed, the
// hits come at that rate, none at 0 and every time at 1000.
TEST(CriticalHit, HitsAtTheChanceInTenthsOfAPercent) {
    constexpr int kDraws = 20000;
    struct Case {
        double chance;
        int least, most;  // hits out of kDraws
    };
    // The bounds surround the expected count: 50 in 1000 over 20000 draws is 1000 hits, and 240 in
    // 1000 is 4800. The two ends of the scale allow no spread at all.
    for (const Case c :
         {Case{0, 0, 0}, Case{50, 850, 1150}, Case{240, 4500, 5100}, Case{1000, kDraws, kDraws}}) {
        SCOPED_TRACE(c.chance);
        std::mt19937_64 dice(20270104);
        int hits = 0;
        for (int i = 0; i < kDraws; ++i) hits += gs::criticalHit(dice, c.chance) ? 1 : 0;
        EXPECT_GE(hits, c.least);
        EXPECT_LE(hits, c.most);
    }
}

// The same through the route: the exchange's own chance skill at levels 1 (5.0 %) and 20
// (24.0 %), counted over many exchanges of one diamond on a fixed seed. A hit pays the
// multiplier skill's value times the coins.
TEST_F(Economy, ExchangesHitTheCriticalAtTheChanceSkillsRate) {
    constexpr int kExchanges = 1000;
    struct Case {
        int level;
        int least, most;  // hits out of kExchanges
    };
    // Over 1000 exchanges the expected hits are 50 at level 1 and 240 at level 20, with room on
    // both sides for the spread of a single seed.
    for (const Case c : {Case{1, 30, 75}, Case{20, 200, 285}}) {
        SCOPED_TRACE(c.level);
        change([&](gs::PlayerState& p) {
            // Exactly one diamond for each exchange, so the last request can still pay and the
            // balance checked at the end is 0.
            p.diamond = kExchanges;
            p.skills[2] = c.level;
            p.skills[3] = c.level;
        });
        // Seeded once per level and not per exchange, so the thousand draws follow one another in
        // a single sequence.
        server.reseed(777);
        // The multiplier at this level, in tenths: 2.0 at level 1, one tenth more a level.
        const std::int64_t tenths = 20 + (c.level - 1);
        int hits = 0;
        // Coins aren't reset between the levels, so the count starts from whatever the player
        // holds now.
        std::int64_t coin = player().coin;
        for (int i = 0; i < kExchanges; ++i) {
            const json r =
                call(server, "/users/exchange", {{"token", token}, {"exchange_diamond", 1}});
            ASSERT_EQ(r["result"], 1);
            // The multiplier is at least 2.0 at these levels, so a rate other than 1 can only mean
            // a hit.
            const bool hit = r["exchange_rate"] != 1;
            hits += hit ? 1 : 0;
            // Multiplying before dividing keeps the sum exact in integers: at level 20 tenths is
            // 39, and 1000 * 39 / 10 is 3900 coins.
            const std::int64_t paid = hit ? 1000 * tenths / 10 : 1000;
            if (hit) {
                EXPECT_EQ(r["exchange_rate"], static_cast<double>(tenths) / 10);
            }
            coin += paid;
            // An ASSERT, because the total is cumulative: after one wrong payment every later
            // comparison would fail too.
            ASSERT_EQ(r["player_coin"], coin) << "exchange " << i;
        }
        EXPECT_GE(hits, c.least);
        EXPECT_LE(hits, c.most);
        EXPECT_EQ(player().diamond, 0);
    }
}

TEST_F(Economy, AnExchangeOfMoreDiamondsThanHeldOrOfNoneChangesNothing) {
    change([](gs::PlayerState& p) { p.diamond = 50; });
    const auto before = player();
    // The values are json so that a string can stand among the numbers. With 50 diamonds held, 100
    // is a well-formed request that can't be paid; the other three are malformed whatever the
    // balance.
    for (const json& asked : {json(100), json(0), json(-10), json("ten")}) {
        SCOPED_TRACE(asked.dump());
        const json r =
            call(server, "/users/exchange", {{"token", token}, {"exchange_diamond", asked}});
        EXPECT_EQ(r["result"],
                  asked == json(100) ? gs::code::kDiamondsShort : gs::code::kBadRequest);
        EXPECT_EQ(player().coin, before.coin);
        EXPECT_EQ(player().diamond, before.diamond);
    }
}

TEST_F(Economy, ASkillRaiseChargesTheNextLevelsPriceAndAnswersBothLevels) {
    change([](gs::PlayerState& p) {
        p.coin = 100000;
        p.diamond = 3;
        p.skills[4] = 5;  // the raise to 6 costs a diamond too
    });
    for (int skill : {0, 4}) {
        SCOPED_TRACE(skill);
        // Taken again for each skill, since the first raise has already changed the coins.
        const auto before = player();
        const int level = before.skills[static_cast<std::size_t>(skill)];
        // Looks up the price by the level held now: with level 5 it is the price of reaching 6.
        // The reply's next_skill is therefore checked with level + 1.
        const auto price = gs::catalogue::nextSkillLevel(skill, level);
        const json r = call(server, "/users/skill_raise", {{"token", token}, {"skill", skill}});
        ASSERT_EQ(r["result"], 1);
        EXPECT_EQ(r["skill"], skill);
        EXPECT_EQ(r["player_coin"], before.coin - price.coin);
        EXPECT_EQ(r["player_diamond"], before.diamond - price.diamond);
        EXPECT_EQ(r["current_skill"]["level"], level + 1);
        EXPECT_EQ(r["next_skill"]["level"], level + 2);
        EXPECT_EQ(r["next_skill"]["coin"], gs::catalogue::nextSkillLevel(skill, level + 1).coin);
        EXPECT_EQ(player().skills[static_cast<std::size_t>(skill)], level + 1);
        EXPECT_EQ(player().coin, before.coin - price.coin);
        EXPECT_EQ(server.ledger(kUuid).back().reason, gs::reason::kSkillRaise);
    }
    EXPECT_EQ(player().diamond, 2) << "only the raise to level 6 took a diamond";
}

TEST_F(Economy, ASkillRaiseIsRefusedWithTheCodeOfWhatStandsInTheWay) {
    struct Case {
        const char* what;
        int skill;
        std::int64_t coin;
        std::int64_t diamond;
        int level;
        int code;
    };
    // Each case leaves one obstacle in the way. The coins-short case has diamonds to spare, and
    // the diamonds-short case has plenty of coins but starts at level 5, where the raise costs a
    // diamond.
    for (const Case c : {Case{"no such skill", 7, 100000, 10, 1, gs::code::kNoSuchSkill},
                         Case{"below 0", -1, 100000, 10, 1, gs::code::kNoSuchSkill},
                         Case{"top level", 2, 100000, 10, 20, gs::code::kSkillAtTop},
                         Case{"coins short", 2, 3999, 10, 1, gs::code::kSkillCoinsShort},
                         Case{"diamonds short", 2, 100000, 0, 5, gs::code::kSkillDiamondsShort}}) {
        SCOPED_TRACE(c.what);
        change([&](gs::PlayerState& p) {
            p.coin = c.coin;
            p.diamond = c.diamond;
            p.skills[2] = c.level;
        });
        // Counted after the state is set, so the comparison below covers the refused request
        // alone: a refusal writes no row.
        const auto rows = server.ledger(kUuid).size();
        EXPECT_EQ(call(server, "/users/skill_raise", {{"token", token}, {"skill", c.skill}}),
                  (json{{"result", c.code}}));
        EXPECT_EQ(player().skills[2], c.level);
        EXPECT_EQ(player().coin, c.coin);
        EXPECT_EQ(server.ledger(kUuid).size(), rows);
    }
}

TEST_F(Economy, TheVaultPaysOutAPoolOfAtLeastTheMinimumIntoTheCoins) {
    // 999 is one below the smallest pool that is paid out, as the 1000 further down succeeds. A
    // refusal leaves the pool as it was.
    for (std::int64_t pool : {999, 0}) {
        change([&](gs::PlayerState& p) { p.coinBackPool = pool; });
        EXPECT_EQ(call(server, "/users/coin_back_withdraw", {{"token", token}}),
                  (json{{"result", gs::code::kPoolBelowMinimum}}));
        EXPECT_EQ(player().coinBackPool, pool);
    }
    change([](gs::PlayerState& p) { p.coinBackPool = 1000; });
    const auto before = player();
    EXPECT_EQ(call(server, "/users/coin_back_withdraw", {{"token", token}}),
              (json{{"result", 1}, {"coin", 1000}, {"player_coin", before.coin + 1000}}));
    EXPECT_EQ(player().coinBackPool, 0);
    EXPECT_EQ(player().coin, before.coin + 1000);
    const auto rows = server.ledger(kUuid);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows.back().reason, gs::reason::kCoinBackWithdraw);
    // The withdrawal is booked as a pair, the pool's loss first and the coins' gain last.
    EXPECT_EQ(rows[rows.size() - 2].balance, gs::balance::kCoinBackPool);
    EXPECT_EQ(rows[rows.size() - 2].amount, -1000);
    // Sent again (a lost reply): the pool is empty now, nothing more is paid.
    EXPECT_EQ(call(server, "/users/coin_back_withdraw", {{"token", token}})["result"],
              gs::code::kPoolBelowMinimum);
    EXPECT_EQ(player().coin, before.coin + 1000);
}

TEST_F(Economy, EveryRouteRefusesAStaleToken) {
    // One body carries the fields of all three routes, so each is asked for something well formed
    // and the token is what gets refused.
    for (const char* route :
         {"/users/exchange", "/users/skill_raise", "/users/coin_back_withdraw"}) {
        EXPECT_EQ(call(server, route,
                       {{"token", "stale"}, {"exchange_diamond", 10}, {"skill", 0}})["result"],
                  gs::code::kBadToken)
            << route;
    }
}

}  // namespace
