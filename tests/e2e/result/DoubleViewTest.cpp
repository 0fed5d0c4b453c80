// The double-up view opened from the result panel of a match won on the local server.
#include <gtest/gtest.h>

#include <algorithm>

#include "Double/DoublePlayerStatusFooter.h"
#include "Double/DoubleView.h"
#include "DoubleWorld.h"
#include "conf/musicConfig.h"
#include "gameserver/DoubleRoutes.h"
#include "gameserver/Ledger.h"
#include "item/DecisionTiemr.h"
#include "item/MsgGameStatus.h"
#include "item/Poker.h"
#include "lib/QuenboCoin.h"
#include "lib/TxtLangTransfer.h"
#include "platform/backend/headless/RecordingSound.h"
#include "platform/core/Trace.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"
#include "platform/storage/MemoryKeyValueStore.h"

using resulttest::DoubleWorld;

namespace {

// An empty text is a valid record of no cards, while a refused text gives a result that tests
// false, so the two stay distinct. One bad piece refuses the whole text: "1:99" is not read as
// card 1.
TEST(DoubleRecord, ParsesCardIndexesJoinedByColonsAndRefusesAnythingElse) {
    using V = std::vector<int32_t>;
    EXPECT_EQ(DoubleView::fnParseRecord(""), V{});
    EXPECT_EQ(DoubleView::fnParseRecord("7"), V{7});
    // Both ends of the deck: 0 is the lowest index taken and 52, the joker, the highest, since 53
    // is refused below.
    EXPECT_EQ(DoubleView::fnParseRecord("0:52:13"), (V{0, 52, 13}));
    for (const char* bad :
         {":", "1:", ":1", "1::2", "a", "1:b", "-1", "1.5", " 1", "1234567890", "53", "1:99"})
        EXPECT_FALSE(DoubleView::fnParseRecord(bad)) << bad;
}

// Where the strict parse refuses the whole text, the salvage drops the pieces that are no card and
// keeps the rest in their order: "1:99:3" loses 99 and leaves 1 and 3.
TEST(DoubleRecord, ATextThatDoesNotParseKeepsItsCardsOfTheDeck) {
    using V = std::vector<int32_t>;
    const struct {
        const char* text;
        V kept;
    } cases[] = {
        {"1:x:3", {1, 3}},
        {"1:99:3", {1, 3}},
        {"::52:", {52}},
        {"x", {}},
        {"2147483647:4", {4}},
        // Never more than the eight the history holds: the newest.
        {"0:1:2:3:4:5:6:7:8:9:y", {2, 3, 4, 5, 6, 7, 8, 9}},
    };
    // In the last case "y" is dropped first, which leaves ten cards, then the two oldest, 0 and 1,
    // go to come down to eight.
    for (const auto& c : cases) EXPECT_EQ(DoubleView::fnSalvageRecord(c.text), c.kept) << c.text;
}

// The new card goes at the end and the cut is made at the front, so the text runs from oldest to
// newest.
TEST(DoubleRecord, KeepsTheNewestEightOldestFirst) {
    using V = std::vector<int32_t>;
    EXPECT_EQ(DoubleView::fnAppendRecord({}, 5), "5");
    EXPECT_EQ(DoubleView::fnAppendRecord(V{1, 2, 3}, 4), "1:2:3:4");
    EXPECT_EQ(DoubleView::fnAppendRecord(V{1, 2, 3, 4, 5, 6, 7}, 8), "1:2:3:4:5:6:7:8");
    EXPECT_EQ(DoubleView::fnAppendRecord(V{1, 2, 3, 4, 5, 6, 7, 8}, 9), "2:3:4:5:6:7:8:9");
    // A list that is already too long is cut to eight as well: ten cards and the new one make
    // eleven, and the three oldest go.
    EXPECT_EQ(DoubleView::fnAppendRecord(V{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 11),
              "4:5:6:7:8:9:10:11");
}

// The step carries the sign of the count, and equal amounts give 0. A hundredth that is not whole
// is rounded with halves going up: 950 to 47500 is 465.5 and steps 466, while 250 to 0 is -2.5 and
// steps -2. From 30 to 0 the hundredth is -0.3, which would round to no step at all, so it becomes
// -1.
TEST(DoubleCount, StepsAHundredthOfTheDifferenceAtLeastOneCoin) {
    struct Case {
        double stake, finalCoin, step;
    };
    const Case cases[] = {{1000, 0, -10},  {30, 0, -1},       {30, 60, 1},  {1000, 2000, 10},
                          {500, 500, 0},   {150, 0, -1},      {250, 0, -2}, {50, 100, 1},
                          {950, 1900, 10}, {950, 47500, 466}, {99, 0, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(DoubleView::fnTickFor(c.stake, c.finalCoin), c.step)
            << c.stake << " " << c.finalCoin;
}

// The arguments are the wins and then the losses: 2 won and 1 lost is 2 of 3, or 66.7%.
TEST(DoubleFooter, TheRateHasOneDecimal) {
    // With no games there is nothing to divide by, and the text is still a plain zero.
    EXPECT_EQ(DoublePlayerStatusFooter::fnRateText(0, 0), "0.0%");
    EXPECT_EQ(DoublePlayerStatusFooter::fnRateText(0, 5), "0.0%");
    EXPECT_EQ(DoublePlayerStatusFooter::fnRateText(2, 1), "66.7%");
    EXPECT_EQ(DoublePlayerStatusFooter::fnRateText(1, 0), "100.0%");
    // Rounded as the battle screen's footer rounds it: half away from zero.
    EXPECT_EQ(DoublePlayerStatusFooter::fnRateText(1, 15), "6.3%");
    // A negative loss count brings the total here to 0; the text must still be a percentage and
    // not the outcome of a division by zero.
    EXPECT_EQ(DoublePlayerStatusFooter::fnRateText(1, -1), "100.0%");
}

// Each test gets a world of its own, already started, so balances, the stored record and the bets
// sent do not carry over from one test to the next.
struct Double : ::testing::Test {
    std::unique_ptr<DoubleWorld> w;
    void SetUp() override {
        w = std::make_unique<DoubleWorld>();
        w->startUp();
    }
    // Plays a won match, since the winnings are the stake, and presses the double button of its
    // result. Anything that shapes the opening, such as a stored record or a forced config result,
    // has to be set before this call. The helper returns void because ASSERT_TRUE needs that.
    void open() {
        w->playMatch(true);
        w->showResult();
        ASSERT_TRUE(w->h->tap("screens/result/panel/btn_double/EN"));
        // Brings in the reply with the options; without it the view has nothing to offer.
        w->replies();
    }
    std::string label(const char* name) {
        return std::dynamic_pointer_cast<plat::TextField>(
                   w->h->find(w->view(std::string("panel/") + name)))
            ->text();
    }
    // The winnings of the match just settled, so it has a meaning only after open(). It is a
    // double, as the client's coins are, and is cast where it meets the server's integers.
    double stake() { return w->settled["winlose"].get<double>(); }
    // Counts over the player's whole ledger, so a bet booked twice shows as 2 even when the final
    // balance looks plausible.
    std::int64_t ledgerRows(const char* why) {
        std::int64_t n = 0;
        for (const auto& e : w->server->ledger(lobbytest::kUuid)) n += e.reason == why;
        return n;
    }
};

TEST_F(Double, OpensWithTheServersMultiplesAndLightsTheOptionsAfterASecond) {
    open();
    auto v = w->doubleView();
    ASSERT_TRUE(v->visible());
    EXPECT_TRUE(w->played(musicConfig::GAME_MUSIC_DOUBLE));
    // The order matters: label i is compared with multiple i, and the bet_option sent for a choice
    // is its position here plus one, as joker 1, black 2 and spade 4 show in the tests below.
    const char* labels[] = {"txt_joker", "txt_black",   "txt_red", "txt_spade",
                            "txt_heart", "txt_diamond", "txt_club"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(label(labels[i]), "x" + std::to_string(gs::double_up::kMultiples[i]));
    EXPECT_EQ(label("txt_bet"), TxtLangTransfer::BET_AMOUNT());
    // The view is already visible, but its options take no tap until the second has passed.
    EXPECT_FALSE(w->h->tap(w->view("panel/red")));
    w->h->advanceMs(1000);
    // The stake is only moved on the screen at this point: the pot shows it and the view's footer
    // is lower by it, while the client's own balance still includes it because no bet has been
    // sent.
    EXPECT_EQ(v->m_coCoin->m_nCoinValue, stake());
    // The stake has gone out of the view's footer.
    EXPECT_EQ(v->m_coFooter->m_coCoin->m_nCoinValue, w->clientCoins() - stake());
    EXPECT_TRUE(w->h->tap(w->view("panel/red")));
}

TEST_F(Double, AWonDoubleUpPaysTheMultipleAndTheBalancesAgree) {
    open();
    w->h->advanceMs(1000);
    // Fixed before the tap, because the server draws the card when it handles the bet.
    w->server->fixNextDoubleCard(3);  // a black card
    const std::int64_t before = w->serverCoins();
    ASSERT_TRUE(w->h->tap(w->view("panel/black")));
    auto v = w->doubleView();
    // The circle marks the choice at the tap, before the reply is brought in. The index counts
    // from 0, so 1 is black, whose bet_option is 2.
    EXPECT_TRUE(std::dynamic_pointer_cast<plat::Container>(v->m_arOptions[1])
                    ->getChildByName("circle")
                    ->visible());
    w->replies();
    ASSERT_EQ(w->bets().size(), 1u);
    const auto sent = w->bets()[0];
    EXPECT_EQ(sent["bet_option"], 2);
    EXPECT_EQ(sent["bet_amount"], stake());
    // The comparison above would also accept a fraction form such as 1000.0; the amount has to go
    // out as a JSON integer although the client holds it as a double.
    EXPECT_TRUE(sent["bet_amount"].is_number_integer());
    EXPECT_EQ(sent["game_id"], GameConfig::game_openBetInfo->game_id);
    // The stake goes out and twice the stake comes back, so the net gain is one stake: with 1000
    // staked, -1000 and +2000 leave +1000.
    EXPECT_EQ(w->serverCoins(), before + std::int64_t(stake()));
    EXPECT_EQ(w->clientCoins(), w->serverCoins());
    w->h->advanceMs(600);
    // The face-down card and the drawn one laid over it.
    EXPECT_EQ(v->m_spCard->numChildren(), 2);
    EXPECT_EQ(w->record(), "3");
    w->h->advanceMs(1000);
    EXPECT_EQ(v->m_coGameStatus->m_strGameStatus(), "STATUS_PLAYER_WIN");
    EXPECT_TRUE(v->m_txtResult->visible());
    EXPECT_EQ(v->m_txtResult->text(), "x2");
    w->h->advanceMs(3000);
    // The pot counts up from the stake to the payout, 2 for 1 on black, by the steps tested in
    // DoubleCount.
    EXPECT_EQ(v->m_coCoin->m_nCoinValue, 2 * stake());
    // The winnings fly into the footer's balance after the pot's bounce.
    w->h->advanceMs(1500);
    EXPECT_EQ(v->m_coFooter->m_coCoin->m_nCoinValue, w->clientCoins());
    // 6.1 s of steps have run since the reply, and the view must still be up so that the player
    // sees the coins arrive.
    EXPECT_TRUE(v->visible());
    w->h->advanceMs(2000);  // 8 s after the reply
    EXPECT_FALSE(v->visible());
    // Inside the limits the panel waits for other or the lobby, without a countdown.
    EXPECT_FALSE(w->panel->m_coDecisionTime->clock()->visible());
    EXPECT_TRUE(w->h->tap("screens/result/panel/btn_other/EN"));
    // Stake and payout are separate ledger rows, one of each for a won double-up.
    EXPECT_EQ(ledgerRows(gs::reason::kDoubleStake), 1);
    EXPECT_EQ(ledgerRows(gs::reason::kDoublePayout), 1);
}

TEST_F(Double, ALostDoubleUpCountsThePotDownToNothing) {
    open();
    w->h->advanceMs(1000);
    w->server->fixNextDoubleCard(52);  // the joker: red loses
    const std::int64_t before = w->serverCoins();
    // Forgets the sounds so far, so that the "lose" found below belongs to this double-up.
    w->h->sound().clearPlays();
    ASSERT_TRUE(w->h->tap(w->view("panel/red")));
    w->replies();
    // A lost bet costs the stake and nothing comes back.
    EXPECT_EQ(w->serverCoins(), before - std::int64_t(stake()));
    EXPECT_EQ(w->clientCoins(), w->serverCoins());
    auto v = w->doubleView();
    w->h->advanceMs(1600);
    EXPECT_EQ(v->m_coGameStatus->m_strGameStatus(), "STATUS_PLAYER_LOSE");
    EXPECT_TRUE(w->played("lose"));
    EXPECT_FALSE(v->m_txtResult->visible());
    w->h->advanceMs(1500);
    EXPECT_EQ(v->m_coCoin->m_nCoinValue, 0);
    EXPECT_EQ(v->m_coFooter->m_coCoin->m_nCoinValue, w->clientCoins());
    // With this the steps since the reply come to 5.1 s, a point at which a won double-up is still
    // open.
    w->h->advanceMs(2000);
    EXPECT_FALSE(v->visible());
    // The drawn card enters the history whether the bet won or lost.
    EXPECT_EQ(w->record(), "52");
}

TEST_F(Double, TheTimeOutChoosesTheJokerAndATapAfterItSendsNothingMore) {
    open();
    // The time-out bets on the joker, so fixing the joker makes that choice win.
    w->server->fixNextDoubleCard(52);
    // The table's result time and the second after 0.
    w->h->advanceMs(static_cast<std::int64_t>(GameConfig::game_table->time_result + 1) * 1000);
    auto v = w->doubleView();
    EXPECT_EQ(v->m_nBetOption, 1);
    EXPECT_EQ(v->m_txtResult->text(), "x50");
    // The result of the tap is not looked at; what counts is that one bet in all has gone out.
    w->h->tap(w->view("panel/red"));
    w->replies();
    ASSERT_EQ(w->bets().size(), 1u);
    EXPECT_EQ(w->bets()[0]["bet_option"], 1);
    EXPECT_EQ(w->clientCoins(), w->serverCoins());
}

TEST_F(Double, ATapIsTheOneChoiceTheCountdownsEndSendsNothingMore) {
    open();
    w->h->advanceMs(1000);
    ASSERT_TRUE(w->h->tap(w->view("panel/spade")));
    // Runs well past the end of the countdown, so a time-out still armed after the tap would have
    // sent a second bet, on the joker.
    w->h->advanceMs(static_cast<std::int64_t>(GameConfig::game_table->time_result + 2) * 1000);
    ASSERT_EQ(w->bets().size(), 1u);
    EXPECT_EQ(w->bets()[0]["bet_option"], 4);
}

TEST_F(Double, ThePauseOfTheAppStopsItsCountdownUntilItsResume) {
    open();
    w->panel->fnPause();
    EXPECT_FALSE(w->doubleView()->m_coDecisionTime->ticking());
    w->h->advanceMs(30000);
    EXPECT_TRUE(w->bets().empty());
    w->panel->fnResume();
    EXPECT_TRUE(w->doubleView()->m_coDecisionTime->ticking());
    // A full result time is run after the resume, so the time-out comes wherever the pause left
    // the countdown.
    w->h->advanceMs(static_cast<std::int64_t>(GameConfig::game_table->time_result + 1) * 1000);
    w->replies();
    ASSERT_EQ(w->bets().size(), 1u);
    EXPECT_EQ(w->bets()[0]["bet_option"], 1);
}

TEST_F(Double, ABetWhoseReplyWasLostIsSentAgainAndSettlesOnce) {
    open();
    w->h->advanceMs(1000);
    gs::ReplyScript lost;
    // The request still reaches the server and is settled there; only the answer is lost, which is
    // why the stake row exists before the reconnect.
    lost.ioError = true;
    w->server->script(gs::DOUBLE_BET, lost);
    const std::int64_t before = w->serverCoins();
    ASSERT_TRUE(w->h->tap(w->view("panel/black")));
    w->replies();
    EXPECT_EQ(ledgerRows(gs::reason::kDoubleStake), 1);
    ASSERT_TRUE(w->h->tap("reconnect/panel/btn_reconnect"));
    w->replies();
    ASSERT_EQ(w->bets().size(), 2u);
    // The repeat is the same request word for word, and the server must answer it without booking
    // the stake again.
    EXPECT_EQ(w->bets()[0], w->bets()[1]);
    EXPECT_EQ(ledgerRows(gs::reason::kDoubleStake), 1);
    EXPECT_EQ(w->clientCoins(), w->serverCoins());
    // No card is fixed, so the bet may win or lose; either way the balance moves by at least the
    // stake.
    EXPECT_NE(w->serverCoins(), before);
}

TEST_F(Double, ARefusedBetEndsTheDoubleUpAsANormalFinishWithTheBalanceKept) {
    open();
    w->h->advanceMs(1000);
    // Forced after open(), so the options load normally and the bet alone is refused.
    w->server->forceResult(gs::DOUBLE_BET, -5);
    const double coins = w->clientCoins();
    ASSERT_TRUE(w->h->tap(w->view("panel/black")));
    w->replies();
    // The view closes as soon as the refusal arrives, with no clock advance for a card or a count.
    EXPECT_FALSE(w->doubleView()->visible());
    EXPECT_EQ(w->clientCoins(), coins);
    EXPECT_EQ(w->record(), "<none>");
    EXPECT_TRUE(w->h->tap("screens/result/panel/btn_lobby/EN"));
}

TEST_F(Double, WithoutOptionsTheDoubleUpEndsAtOnce) {
    // Has to come before open(), because the options are fetched while the view opens.
    w->server->forceResult(gs::DOUBLE_CONFIG, -1);
    open();
    EXPECT_FALSE(w->doubleView()->visible());
    EXPECT_TRUE(w->h->tap("screens/result/panel/btn_other/EN"));
}

TEST_F(Double, EightStoredCardsDropTheOldest) {
    // Saved before open(), since the view builds its strip from the stored record as it opens.
    LocalSaver::instance().save(EnumLocalSave::DOUBLE_RECORD, "1:2:3:4:5:6:7:8");
    open();
    EXPECT_EQ(w->doubleView()->m_spRecord->numChildren(), 8);
    // Newest first.
    EXPECT_EQ(std::dynamic_pointer_cast<Poker>(w->doubleView()->m_spRecord->getChildAt(0))
                  ->m_nCardIndex(),
              8);
    w->h->advanceMs(1000);
    w->server->fixNextDoubleCard(9);
    ASSERT_TRUE(w->h->tap(w->view("panel/club")));
    w->replies();
    w->h->advanceMs(600);
    // The text is kept oldest first, the reverse of the strip, so card 1 leaves at the front and 9
    // joins at the end.
    EXPECT_EQ(w->record(), "2:3:4:5:6:7:8:9");
}

TEST_F(Double, AMalformedRecordKeepsItsCardsOfTheDeck) {
    LocalSaver::instance().save(EnumLocalSave::DOUBLE_RECORD, "1:x:99:3");
    std::vector<std::string> traces;
    // The sink writes into a local vector by reference, so it is taken away again right after the
    // opening it listens to.
    plat::setTraceSink([&](const std::string& line) { traces.push_back(line); });
    open();
    plat::setTraceSink(nullptr);
    EXPECT_NE(std::find(traces.begin(), traces.end(),
                        "DOUBLE_RECORD does not parse; the history keeps its 2 cards of the deck"),
              traces.end());
    const auto& strip = w->doubleView()->m_spRecord;
    ASSERT_EQ(strip->numChildren(), 2);
    // Cards 1 and 3 survive "1:x:99:3", and the strip shows the newest, 3, first.
    EXPECT_EQ(std::dynamic_pointer_cast<Poker>(strip->getChildAt(0))->m_nCardIndex(), 3);
    EXPECT_EQ(std::dynamic_pointer_cast<Poker>(strip->getChildAt(1))->m_nCardIndex(), 1);
    w->h->advanceMs(1000);
    w->server->fixNextDoubleCard(9);
    ASSERT_TRUE(w->h->tap(w->view("panel/club")));
    w->replies();
    w->h->advanceMs(600);
    // The new record is written from the salvaged cards, so the unreadable pieces disappear from
    // storage with the next double-up.
    EXPECT_EQ(w->record(), "1:3:9");
}

// A drawn card outside the deck is no card to show or keep: the double-up ends as a refused
// bet does.
TEST(DoubleBadCard, ADrawnCardOutsideTheDeckEndsTheDoubleUpAndIsNotKept) {
    const std::vector<std::pair<const char*, nlohmann::json>> cards = {
        {"past the joker", 53}, {"negative", -1},  {"past any card", 2147483647},
        {"a text", "5"},        {"null", nullptr}, {"a fraction", 2.5}};
    for (const auto& [why, card] : cards) {
        SCOPED_TRACE(why);
        // A new world for every bad card, since each case ends its double-up and needs a fresh won
        // match.
        DoubleWorld w;
        w.startUp();
        LocalSaver::instance().save(EnumLocalSave::DOUBLE_RECORD, "1:2");
        w.playMatch(true);
        w.showResult();
        ASSERT_TRUE(w.h->tap("screens/result/panel/btn_double/EN"));
        w.replies();
        w.h->advanceMs(1000);
        gs::ReplyScript s;
        // Replaces the card in the server's reply alone, so what is tested is how the client
        // checks it.
        s.setKeys["result_card"] = card;
        w.server->script(gs::DOUBLE_BET, s);
        const double coins = w.clientCoins();
        ASSERT_TRUE(w.h->tap(w.view("panel/black")));
        w.replies();
        w.h->advanceMs(600);
        EXPECT_FALSE(w.doubleView()->visible());
        EXPECT_EQ(w.doubleView()->m_spCard->numChildren(), 1) << "the face-down card alone";
        EXPECT_EQ(w.record(), "1:2");
        // The client takes neither the card nor a balance from such a reply.
        EXPECT_EQ(w.clientCoins(), coins);
    }
}

TEST_F(Double, OnceItsScreenIsGoneItsReplyAndDelayedStepsDoNothing) {
    open();
    w->h->advanceMs(1000);
    ASSERT_TRUE(w->h->tap(w->view("panel/black")));
    const double coins = w->clientCoins();
    // The bet is already on its way when the screen goes, so its reply arrives afterwards and must
    // find nothing to act on.
    w->panel->fnDestory();
    w->replies();
    w->h->advanceMs(9000);
    EXPECT_EQ(w->bets().size(), 1u);
    EXPECT_EQ(w->clientCoins(), coins);
    EXPECT_EQ(w->record(), "<none>");
    EXPECT_EQ(w->doubleView()->m_spCard->numChildren(), 1);
    // Still visible because the delayed step that would hide it did not run.
    EXPECT_TRUE(w->doubleView()->visible());
}

TEST(DoubleRestart, TheHistoryIsKeptAcrossARestartOfTheApp) {
    // Held outside the worlds: each world is destroyed at the end of its run, and this store is
    // what the next one starts from.
    auto storage = std::make_shared<plat::MemoryKeyValueStoreProvider>();
    testing_support::AppOptions o;
    o.storage = storage;
    // The first run turns 1 to 7 into eight cards with 9; the second adds 52 and pushes out 1,
    // leaving 2 to 7, 9 and 52.
    for (int card : {9, 52}) {
        DoubleWorld w(50000, o);
        w.startUp();
        // Seven cards from earlier runs, so the second card here pushes the oldest out.
        if (card == 9) LocalSaver::instance().save(EnumLocalSave::DOUBLE_RECORD, "1:2:3:4:5:6:7");
        w.playMatch(true);
        w.showResult();
        ASSERT_TRUE(w.h->tap("screens/result/panel/btn_double/EN"));
        w.replies();
        w.h->advanceMs(1000);
        w.server->fixNextDoubleCard(card);
        ASSERT_TRUE(w.h->tap(w.view("panel/joker")));
        w.replies();
        // The record is written by this time after the reply, so the run must last that long
        // before its world is destroyed.
        w.h->advanceMs(600);
    }
    // A third run shows the last eight cards, the newest first.
    DoubleWorld w(50000, o);
    w.startUp();
    w.playMatch(true);
    w.showResult();
    ASSERT_TRUE(w.h->tap("screens/result/panel/btn_double/EN"));
    const auto& strip = w.doubleView()->m_spRecord;
    ASSERT_EQ(strip->numChildren(), 8);
    const int newestFirst[] = {52, 9, 7, 6, 5, 4, 3, 2};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(std::dynamic_pointer_cast<Poker>(strip->getChildAt(i))->m_nCardIndex(),
                  newestFirst[i])
            << i;
    // The third run places no bet, so opening the view has left the stored record as it was.
    EXPECT_EQ(w.record(), "2:3:4:5:6:7:9:52");
}

}  // namespace
