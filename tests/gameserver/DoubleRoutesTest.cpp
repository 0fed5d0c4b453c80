/*
 * Plays the double-up bet through the server's routes: a match must be won first, and its
 * "winlose" is then the one stake the bet accepts. Tests that bet take the game id and that amount
 * from playFirstRound() and hand them to bet(), then compare the reply with the stored coins and
 * with the ledger rows that doubleRows() picks out. Unless a test fixes the card, its expectations
 * have to hold for whichever card is drawn.
 */
#include <gtest/gtest.h>

#include <set>

#include "ServerCall.h"
#include "gameserver/DoubleRoutes.h"
#include "gameserver/DuelRoutes.h"
#include "gameserver/Ledger.h"

using gstest::call;
using nlohmann::json;

namespace {

constexpr const char* kUuid = "0123456789ABCDEF";
constexpr const char* kOther = "FEDCBA9876543210";

class DoubleUp : public ::testing::Test {
  protected:
    // Must stay declared before token, whose initialiser signs the account up on this server;
    // members are initialised in order of declaration.
    gs::GameServer server;
    std::string token = gstest::signUpAndIn(server, kUuid, "Doubler");

    void SetUp() override {
        server.updatePlayer(kUuid, [](gs::PlayerState& p) { p.coin = 50000; });
    }
    std::int64_t coins(const char* uuid = kUuid) { return server.player(uuid)->coin; }

    // A match of table 1 that ends in the first round: the player raises one unit and the
    // opponent folds (won) or the player folds (lost). Returns its settling reply.
    json playFirstRound(const std::string& tok, bool win) {
        // Only the turn is fixed, the cards are not. With the player leading, the lone "fold" is
        // the player's and the "fold" after a "raise" is the opponent's, which is what the "fold"
        // values 0 and 1 below report. Were the opponent to lead, both reports would contradict
        // their actions.
        gs::DealFix fix;
        fix.whosTurn1 = 0;
        server.fixNextDeal(fix);
        const json open = call(server, "/game/open_bet",
                               {{"token", tok}, {"table_id", 1}, {"assign", ""}, {"exclude", ""}});
        EXPECT_EQ(open["result"], 1);
        // The hand differs from deal to deal, so the pick is taken from the reply; any two cards
        // of the hand will do, as a fold decides the match.
        const auto cards = open["player_cards"].get<std::vector<int>>();
        const json pick = call(
            server, "/game/pick",
            {{"token", tok}, {"game_id", open["game_id"]}, {"player_pick", {cards[0], cards[1]}}});
        EXPECT_EQ(pick["result"], 1);
        const json report = win ? json{{"actions", {"raise", "fold"}},
                                       {"player_mutiple", 1},
                                       {"enemy_mutiple", 0},
                                       {"fold", 1}}
                                : json{{"actions", {"fold"}},
                                       {"player_mutiple", 0},
                                       {"enemy_mutiple", 0},
                                       {"fold", 0}};
        json fields = report;
        fields["token"] = tok;
        fields["game_id"] = open["game_id"];
        const json settled = call(server, "/game/first_bet", fields);
        EXPECT_EQ(settled["result"], 2) << settled.dump();
        return settled;
    }
    // An empty tok stands for the fixture's own account, so this helper cannot send an empty
    // token.
    json bet(std::int64_t gameId, int option, std::int64_t amount, const std::string& tok = "") {
        return call(server, "/double/bet",
                    {{"token", tok.empty() ? token : tok},
                     {"game_id", gameId},
                     {"bet_option", option},
                     {"bet_amount", amount}});
    }
    // The double-up rows of the account's ledger.
    std::vector<gs::LedgerEntry> doubleRows() {
        std::vector<gs::LedgerEntry> rows;
        for (const auto& e : server.ledger(kUuid)) {
            if (e.reason == gs::reason::kDoubleStake || e.reason == gs::reason::kDoublePayout)
                rows.push_back(e);
        }
        return rows;
    }
};

TEST_F(DoubleUp, TheConfigListsTheSevenOptionsByNumber) {
    const json r = call(server, "/double/config", {{"token", token}});
    ASSERT_EQ(r["result"], 1);
    // Index 0 is a filler that lets an option's number serve as its index. The size is asserted
    // first because the loop indexes a const json, which does not check bounds.
    ASSERT_EQ(r["configs"].size(), 8u);
    std::set<int> everyCard;
    for (int option = 1; option <= 7; ++option) {
        const json& c = r["configs"][option];
        EXPECT_EQ(c["id"], option);
        EXPECT_EQ(c["multiple"], gs::double_up::kMultiples[option - 1]);
        for (int card : c["cards"].get<std::vector<int>>()) {
            if (option == 1 || option >= 4) everyCard.insert(card);
        }
    }
    // The joker and the four suits cover the deck once.
    EXPECT_EQ(everyCard.size(), 53u);
    EXPECT_EQ(r["configs"][1]["cards"], json::array({52}));
    EXPECT_EQ(r["configs"][2]["cards"].size(), 26u);
    EXPECT_EQ(call(server, "/double/config", {{"token", "stale"}})["result"], -1);
}

TEST_F(DoubleUp, ABetPaysTheMultipleOnAWinningCardAndSettlesThroughTheLedger) {
    const json won = playFirstRound(token, true);
    const std::int64_t stake = won["winlose"];
    ASSERT_GT(stake, 0);
    const std::int64_t before = coins();
    const json r = bet(won["game_id"], 2, stake);
    ASSERT_EQ(r["result"], 1) << r.dump();
    const int card = r["result_card"];
    // The joker needs its own test: 52 % 4 is 0, which would otherwise count it as a club and so
    // as black.
    const bool black = card != 52 && (card % 4 == 0 || card % 4 == 3);
    EXPECT_EQ(r["win_lose"], black ? stake * 2 : 0);
    // The payout includes the stake. With a stake of 95, a black card pays 190 and leaves the
    // player 95 up; any other card leaves the player 95 down and writes no payout row.
    EXPECT_EQ(r["player_coin"], before - stake + r["win_lose"].get<std::int64_t>());
    EXPECT_EQ(coins(), r["player_coin"]);
    const auto rows = doubleRows();
    ASSERT_EQ(rows.size(), black ? 2u : 1u);
    EXPECT_EQ(rows[0].amount, -stake);
    EXPECT_EQ(rows.back().after, coins());
}

TEST_F(DoubleUp, EveryOptionWinsOnItsCards) {
    struct Case {
        int option, card;
        bool wins;
    };
    // Suits by index % 4: club, diamond, heart, spade; 52 is the joker.
    const Case cases[] = {{1, 52, true},  {1, 0, false},  {2, 0, true},   {2, 3, true},
                          {2, 1, false},  {2, 52, false}, {3, 1, true},   {3, 2, true},
                          {3, 52, false}, {4, 51, true},  {4, 48, false}, {5, 6, true},
                          {6, 5, true},   {7, 4, true},   {7, 7, false},  {7, 52, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(gs::double_up::wins(c.option, c.card), c.wins) << c.option << " " << c.card;
    }
}

TEST_F(DoubleUp, ABetIsRefusedOutsideTheOneItsWonMatchAllows) {
    const json lost = playFirstRound(token, false);
    const json won = playFirstRound(token, true);
    const std::int64_t stake = won["winlose"];
    const std::string otherToken = gstest::signUpAndIn(server, kOther, "Someone");
    server.updatePlayer(kOther, [](gs::PlayerState& p) { p.coin = 50000; });

    // A lost match, an unknown id and another account's match share one code, so the reply does
    // not tell them apart. Options 0 and 8 lie just outside the range 1 to 7.
    EXPECT_EQ(bet(lost["game_id"], 2, 100)["result"], gs::code::kDoubleNotWon);
    EXPECT_EQ(bet(999999, 2, stake)["result"], gs::code::kDoubleNotWon);
    EXPECT_EQ(bet(won["game_id"], 2, stake, otherToken)["result"], gs::code::kDoubleNotWon);
    EXPECT_EQ(bet(won["game_id"], 0, stake)["result"], gs::code::kDoubleNoOption);
    EXPECT_EQ(bet(won["game_id"], 8, stake)["result"], gs::code::kDoubleNoOption);
    EXPECT_EQ(bet(won["game_id"], 2, stake * 2)["result"], gs::code::kDoubleWrongStake);
    EXPECT_EQ(bet(won["game_id"], 2, stake - 1)["result"], gs::code::kDoubleWrongStake);
    EXPECT_EQ(bet(won["game_id"], 2, stake, "stale")["result"], -1);
    // One coin below the stake. That this bet gets as far as the coin check also shows that the
    // refusals before it did not use up the match's bet.
    server.updatePlayer(kUuid, [&](gs::PlayerState& p) { p.coin = stake - 1; });
    EXPECT_EQ(bet(won["game_id"], 2, stake)["result"], gs::code::kDoubleCoinsShort);
    EXPECT_TRUE(doubleRows().empty());
    EXPECT_EQ(coins(), stake - 1);
}

TEST_F(DoubleUp, ARepeatedBetIsAnsweredAsTheFirstAndSettlesOnce) {
    const json won = playFirstRound(token, true);
    const std::int64_t stake = won["winlose"];
    const json first = bet(won["game_id"], 1, stake);
    ASSERT_EQ(first["result"], 1);
    const std::int64_t after = coins();
    const auto rows = doubleRows().size();
    // The reply was lost and the client sends the same bet again; a different option too.
    EXPECT_EQ(bet(won["game_id"], 1, stake), first);
    // The match alone identifies the bet: option 3 gets the stored reply for option 1 and no
    // second draw.
    EXPECT_EQ(bet(won["game_id"], 3, stake), first);
    EXPECT_EQ(coins(), after);
    EXPECT_EQ(doubleRows().size(), rows);
}

TEST_F(DoubleUp, AFixedCardDecidesTheNextDraw) {
    const json won = playFirstRound(token, true);
    const std::int64_t stake = won["winlose"];
    server.fixNextDoubleCard(52);
    const json r = bet(won["game_id"], 1, stake);
    ASSERT_EQ(r["result"], 1);
    EXPECT_EQ(r["result_card"], 52);
    // The joker option pays fifty times the stake, so 95 would become 4750.
    EXPECT_EQ(r["win_lose"], stake * 50);
    EXPECT_THROW(server.fixNextDoubleCard(53), std::invalid_argument);
}

}  // namespace
