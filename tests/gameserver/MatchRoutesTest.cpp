/*
 * Opens matches through /game/open_bet and checks the reply against the match the server has
 * stored. A match left open affects the next request: asking for the same again returns it
 * unchanged, while asking for another table, or excluding its opponent, opens a new one in its
 * place. Tests that want a fresh match at the same table therefore settle the last one first.
 */
#include <gtest/gtest.h>

#include <set>

#include "ServerCall.h"
#include "gameserver/Catalogue.h"
#include "gameserver/MatchRoutes.h"

using gstest::call;
using nlohmann::json;

namespace {

constexpr const char* kUuid = "0123456789ABCDEF";

class OpenBet : public ::testing::Test {
  protected:
    gs::GameServer server;
    std::string token = gstest::signUpAndIn(server, kUuid, "Opener");

    // Overwrites the balance directly, so antes taken earlier in a test do not carry over.
    void setCoins(std::int64_t coins) {
        server.updatePlayer(kUuid, [&](gs::PlayerState& p) { p.coin = coins; });
    }
    std::int64_t coins() { return server.player(kUuid)->coin; }
    // An empty `assign` or `exclude` states no wish about the opponent.
    json open(int table, const std::string& assign = "", const std::string& exclude = "") {
        return call(
            server, "/game/open_bet",
            {{"token", token}, {"table_id", table}, {"assign", assign}, {"exclude", exclude}});
    }
    // Settles the open match, as the duel's routes will, so the next request opens a new one.
    void settle(std::int64_t gameId) {
        server.updateMatch(gameId, [](gs::MatchState& m) { m.state = "settled"; });
    }
};

TEST_F(OpenBet, OpensAMatchTakesTheAnteAndDealsFiveCards) {
    const auto& table = *gs::catalogue::table(3);
    setCoins(50000);
    const json r = open(3);
    ASSERT_EQ(r["result"], 1);
    EXPECT_GT(r["game_id"].get<int>(), 0);
    EXPECT_EQ(r["player_coin"], 50000 - table.bet);
    EXPECT_EQ(coins(), 50000 - table.bet);
    ASSERT_TRUE(gs::opponent(r["enemy_uuid"].get<std::string>()));
    EXPECT_EQ(r["enemy_name"], gs::opponent(r["enemy_uuid"].get<std::string>())->name);
    EXPECT_GT(r["enemy_level"].get<int>(), 0);
    const auto cards = r["player_cards"].get<std::vector<int>>();
    ASSERT_EQ(cards.size(), 5u);

    // The reply shows only the player's hand; the enemy's cards and the rest of the deck have to
    // be read from the stored match.
    const auto match = server.match(r["game_id"].get<int>());
    ASSERT_TRUE(match);
    EXPECT_EQ(match->tableId, 3);
    EXPECT_EQ(match->bet, table.bet);
    EXPECT_EQ(match->state, "open");
    EXPECT_EQ(match->enemyUuid, r["enemy_uuid"]);
    EXPECT_EQ(match->playerCards, cards);
    // One deck: both hands and the rest are the 53 cards, each once.
    std::multiset<int> all(cards.begin(), cards.end());
    // A multiset keeps duplicates, so its size counts all cards: 5 + 5 in the hands and 43 left in
    // the deck. The plain set made from it below reaches 53 only if none occurs twice.
    all.insert(match->enemyCards.begin(), match->enemyCards.end());
    all.insert(match->deck.begin(), match->deck.end());
    EXPECT_EQ(match->enemyCards.size(), 5u);
    ASSERT_EQ(all.size(), 53u);
    EXPECT_EQ(std::set<int>(all.begin(), all.end()).size(), 53u);
    EXPECT_EQ(*all.begin(), 0);
    EXPECT_EQ(*all.rbegin(), gs::deck::kJoker);
}

TEST_F(OpenBet, CoinsMustLieWithinTheTableLimitsBothInclusive) {
    const auto& t = *gs::catalogue::table(2);
    struct Case {
        std::int64_t coins;
        int result;
    };
    // Too few coins give -6, too many give -7.
    for (const Case& c : {Case{t.limitMin - 1, -6}, Case{t.limitMin, 1}, Case{t.limitMax, 1},
                          Case{t.limitMax + 1, -7}, Case{0, -6}}) {
        SCOPED_TRACE(c.coins);
        setCoins(c.coins);
        const json r = open(2);
        EXPECT_EQ(r["result"], c.result);
        EXPECT_EQ(coins(), c.result == 1 ? c.coins - t.bet : c.coins);
        // Otherwise the match opened at limitMin would still be open in the limitMax case, which
        // asks for the same table. It would be returned without a new ante, and the balance check
        // would fail.
        if (r["result"] == 1) settle(r["game_id"]);
        // A success has seven fields: result, game_id, player_coin, enemy_uuid, enemy_name,
        // enemy_level and player_cards. A refusal has the result alone.
        EXPECT_EQ(r.size(), c.result == 1 ? 7u : 1u);
    }
}

TEST_F(OpenBet, AssignIsHonouredAndExcludeAvoided) {
    // Set once for all 46 matches of this test, so it must cover their antes and stay within the
    // limits of table 6.
    setCoins(1000000000);
    const std::string wanted(gs::opponents()[5].uuid);
    // Repeated because a single random draw could hit the wanted opponent by luck.
    for (int i = 0; i < 5; ++i) {
        const json r = open(6, wanted);
        ASSERT_EQ(r["result"], 1);
        EXPECT_EQ(r["enemy_uuid"], wanted);
        settle(r["game_id"]);
    }
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) {
        const json r = open(6, "", wanted);
        ASSERT_EQ(r["result"], 1);
        EXPECT_NE(r["enemy_uuid"], wanted);
        seen.insert(r["enemy_uuid"].get<std::string>());
        settle(r["game_id"]);
    }
    EXPECT_GT(seen.size(), 3u) << "the opponent is drawn, not fixed";
    // An identifier the server does not play cannot be honoured: some opponent is drawn.
    const json stale = open(6, "NOT-AN-OPPONENT");
    ASSERT_EQ(stale["result"], 1);
    EXPECT_TRUE(gs::opponent(stale["enemy_uuid"].get<std::string>()));
}

TEST_F(OpenBet, EachMatchHasItsOwnIdAndDeal) {
    setCoins(1000000);
    std::set<int> ids;
    std::set<std::vector<int>> hands;
    for (int i = 0; i < 5; ++i) {
        const json r = open(4);
        ASSERT_EQ(r["result"], 1);
        ids.insert(r["game_id"].get<int>());
        // Hands are compared in the order dealt. Two equal ones among five are possible by chance,
        // but far too rare to matter.
        hands.insert(r["player_cards"].get<std::vector<int>>());
        settle(r["game_id"]);
    }
    EXPECT_EQ(ids.size(), 5u);
    EXPECT_EQ(hands.size(), 5u);
}

TEST_F(OpenBet, ARequestSentAgainGetsTheSameMatchWithoutASecondAnte) {
    setCoins(50000);
    const json first = open(3);
    const json again = open(3);
    // The whole reply is equal, cards and player_coin included, so a client that lost the first
    // answer can go on from the second.
    EXPECT_EQ(again, first);
    EXPECT_EQ(coins(), 50000 - gs::catalogue::table(3)->bet);
}

TEST_F(OpenBet, OpeningAnotherMatchAbandonsTheUnplayedOne) {
    setCoins(50000);
    const json first = open(3);
    const json second = open(2);
    ASSERT_EQ(second["result"], 1);
    EXPECT_NE(second["game_id"], first["game_id"]);
    EXPECT_EQ(server.match(first["game_id"])->state, "abandoned");
    EXPECT_EQ(server.openMatch(kUuid)->id, second["game_id"]);
    // Both antes are gone: abandoning a match does not give its ante back.
    EXPECT_EQ(coins(), 50000 - gs::catalogue::table(3)->bet - gs::catalogue::table(2)->bet);
    // Another opponent at the same table is a new match too.
    const json other = open(2, "", second["enemy_uuid"]);
    EXPECT_NE(other["game_id"], second["game_id"]);
    EXPECT_NE(other["enemy_uuid"], second["enemy_uuid"]);
}

TEST_F(OpenBet, RefusesBadRequests) {
    // Calls the route directly because open() fills in the fixture's good token.
    EXPECT_EQ(call(server, "/game/open_bet", {{"token", "stale"}, {"table_id", 1}})["result"], -1);
    EXPECT_EQ(open(0)["result"], gs::code::kNoSuchTable);
    EXPECT_EQ(open(7)["result"], gs::code::kNoSuchTable);
    // The number 3 as text is not converted. A wrong type, a missing table_id and a numeric
    // `assign` are all answered with -97.
    EXPECT_EQ(call(server, "/game/open_bet", {{"token", token}, {"table_id", "3"}})["result"], -97);
    EXPECT_EQ(call(server, "/game/open_bet", {{"token", token}})["result"], -97);
    EXPECT_EQ(call(server, "/game/open_bet",
                   {{"token", token}, {"table_id", 1}, {"assign", 5}})["result"],
              -97);
    EXPECT_FALSE(server.openMatch(kUuid));
    // None of the refusals took an ante: the account still has its starting coins.
    EXPECT_EQ(coins(), gs::catalogue::kStartCoin);
}

}  // namespace
