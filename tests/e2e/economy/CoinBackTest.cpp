/*
 * Drives the coin-back vault end to end: duels lost on the server fill a pool, a tap on the vault
 * asks the server to pay it out, and the coins must reach the player, the top bar and the ledger.
 * Duels are played by direct server calls, so their results are copied into the client's player
 * before the vault is tapped. The tests then compare three views of one pool: the server's stored
 * player, the client's player info and the figure drawn on the box. Time matters throughout, as
 * messages, popups and the pause between requests all run on the virtual clock.
 */
#include <gtest/gtest.h>

#include <string>

#include "CoinBack/CoinBackController.h"
#include "CoinBack/CoinBackView.h"
#include "EconomyWorld.h"
#include "gameserver/DuelRoutes.h"
#include "gameserver/EconomyRoutes.h"
#include "gameserver/RouteTable.h"
#include "gameserver/ServerCall.h"
#include "lib/TxtLangTransfer.h"
#include "platform/display/TextField.h"

using econtest::World;
using nlohmann::json;

namespace {

// The menu moves the box tapped last to its upper layer.
bool tapVault(World& w) {
    // The box's path changes with its layer, so it is looked up afresh for each tap; false means
    // it was found in none of the three places.
    for (const char* at : {"screens/menu/upperLayer/coinBack/", "screens/menu/lowerLayer/coinBack/",
                           "screens/menu/coinBack/"}) {
        if (w.h->find(std::string(at) + "art/EN")) return w.h->tap(std::string(at) + "art/EN");
    }
    return false;
}

std::string status() {
    return CoinBackView::fnGetInstance()->statusMsg()->text();
}

std::string belowMin() {
    std::string t = TxtLangTransfer::COIN_BANK_WITHDRAWMIN();
    // The text must contain the {0} marker: without it find gives npos and replace throws.
    t.replace(t.find("{0}"), 3, "1000");
    return t;
}

// A duel at the 5000 table lost by a fold at once, played on the server with the client's
// token; the pool and coins of its settlement go into the signed-in player as the duel
// screen puts them.
void loseDuel(World& w) {
    gs::DealFix fix;
    fix.playerCards = {0, 1, 2, 3, 4};
    fix.whosTurn1 = 0;
    // The deal has to be fixed before open_bet, which is the call that deals.
    w.server->fixNextDeal(fix);
    const json open =
        gstest::call(*w.server, "/game/open_bet",
                     {{"token", w.token()}, {"table_id", 4}, {"assign", ""}, {"exclude", ""}});
    // A failed ASSERT leaves only this helper, not the test that called it, so the checks after
    // the call still run.
    ASSERT_EQ(open["result"], 1) << open.dump();
    const auto game = open["game_id"];
    ASSERT_EQ(
        gstest::call(*w.server, "/game/pick",
                     {{"token", w.token()}, {"game_id", game}, {"player_pick", {0, 1}}})["result"],
        1);
    const json settled = gstest::call(*w.server, "/game/first_bet",
                                      {{"token", w.token()},
                                       {"game_id", game},
                                       {"actions", {"fold"}},
                                       {"player_mutiple", 0},
                                       {"enemy_mutiple", 0},
                                       {"fold", 0}});
    ASSERT_EQ(settled["result"], gs::kFoldEnded) << settled.dump();
    // The calls above went past the client, which knows nothing of the duel yet. Without these two
    // lines its coins and pool would lag behind the server's.
    GameConfig::game_playerInfo->coin(settled["player_coin"].get<double>());
    GameConfig::game_playerInfo->coin_back_pool(settled["coin_back_pool"].get<double>());
}

double poolFigure() {
    return CoinBackView::fnGetInstance()->pool()->m_nCoinValue;
}

TEST(CoinBack, AVaultFilledByLostDuelsPaysOutFromTheMinimumOnceInTenSeconds) {
    World w([](gs::PlayerState& p) {
        p.coin = 100000;
        p.skills[5] = 10;  // 10 % of a lost pile comes back
    });
    w.startUp();
    EXPECT_DOUBLE_EQ(poolFigure(), 0);

    // One lost duel adds 10 % of 5000, so 500: half of the 1000 needed for a withdrawal.
    loseDuel(w);
    EXPECT_EQ(w.serverPlayer().coinBackPool, 500);
    EXPECT_DOUBLE_EQ(poolFigure(), 500) << "the figure follows the pool";
    ASSERT_TRUE(tapVault(w));
    EXPECT_EQ(status(), belowMin());
    // Settling first gives a wrongly queued request time to reach the server; a count taken right
    // after the tap could miss it.
    w.settle();
    EXPECT_EQ(w.sent(gs::COIN_BACK_WITHDRAW), 0u);
    w.h->advanceMs(2000);
    EXPECT_EQ(status(), "");

    // 500 + 500 = 1000, exactly the minimum, which must already pay out.
    loseDuel(w);
    EXPECT_EQ(w.serverPlayer().coinBackPool, 1000);
    w.expectBarShowsLedger();
    // Cleared once the bar has settled, so that the list checked below holds only the sounds from
    // this tap on.
    w.h->sound().clearPlays();
    ASSERT_TRUE(tapVault(w));
    w.settle();
    ASSERT_EQ(w.sent(gs::COIN_BACK_WITHDRAW), 1u);
    EXPECT_EQ(w.serverPlayer().coinBackPool, 0);
    EXPECT_DOUBLE_EQ(GameConfig::game_playerInfo->coin_back_pool(), 0);
    EXPECT_DOUBLE_EQ(poolFigure(), 0);
    EXPECT_EQ(CoinBackView::fnGetInstance()->popups()->numChildren(), 1);
    EXPECT_EQ(w.effects(), (std::vector<std::string>{"000", "coin"}));
    EXPECT_EQ(w.server->ledger(econtest::kUuid).back().reason, gs::reason::kCoinBackWithdraw);
    w.expectBarShowsLedger();
    w.h->advanceMs(3100);
    EXPECT_EQ(CoinBackView::fnGetInstance()->popups()->numChildren(), 0);

    // Inside ten seconds of the last request a full vault sends nothing and shows nothing.
    loseDuel(w);
    loseDuel(w);
    ASSERT_EQ(w.serverPlayer().coinBackPool, 1000);
    // Later checks count from here, since the withdrawal above is already among the requests.
    const auto sentAt = w.server->requestsTo(gs::COIN_BACK_WITHDRAW).size();
    ASSERT_TRUE(tapVault(w));
    w.settle();
    EXPECT_EQ(w.sent(gs::COIN_BACK_WITHDRAW), sentAt);
    EXPECT_EQ(status(), "");
    EXPECT_EQ(CoinBackView::fnGetInstance()->popups()->numChildren(), 0);
    // A full ten seconds from here is past the pause however much of it had already run, so the
    // same vault now pays.
    w.h->advanceMs(10000);
    ASSERT_TRUE(tapVault(w));
    w.settle();
    EXPECT_EQ(w.sent(gs::COIN_BACK_WITHDRAW), sentAt + 1);
    EXPECT_EQ(w.serverPlayer().coinBackPool, 0);
    w.expectBarShowsLedger();
}

TEST(CoinBack, TheServersMinusFourShowsTheMinimumAndALostRequestLetsTheNextTapSendAtOnce) {
    World w([](gs::PlayerState& p) { p.coinBackPool = 5000; });
    w.startUp();
    EXPECT_DOUBLE_EQ(poolFigure(), 5000) << "the sign-in's pool, shown as the box is built";
    // The client's own check passes with 5000 in the pool, so the request goes out and the refusal
    // can only come from the server.
    w.server->forceResult(gs::COIN_BACK_WITHDRAW, gs::code::kPoolBelowMinimum);
    ASSERT_TRUE(tapVault(w));
    w.settle();
    EXPECT_EQ(status(), belowMin());
    EXPECT_DOUBLE_EQ(poolFigure(), 5000);

    // The refused request also started the pause; waiting it out makes sure the next tap really
    // sends.
    w.h->advanceMs(10000);
    gs::ReplyScript lost;
    lost.dropRequest = true;
    w.server->script(gs::COIN_BACK_WITHDRAW, lost);
    ASSERT_TRUE(tapVault(w));
    w.settle();
    EXPECT_TRUE(w.shows("reconnect")) << "nothing to retry, but the panel says the call failed";
    ASSERT_TRUE(w.h->tap("reconnect/panel/btn_reconnect"));
    // One second is far inside the ten-second pause, so the payout below shows that a lost request
    // does not hold back the next one.
    w.h->advanceMs(1000);
    ASSERT_TRUE(tapVault(w));
    w.settle();
    EXPECT_EQ(w.serverPlayer().coinBackPool, 0);
    EXPECT_DOUBLE_EQ(poolFigure(), 0);
    w.expectBarShowsLedger();
}

TEST(CoinBack, APoolThatIsNotANumberCountsAsNothing) {
    World w;
    w.startUp();
    GameConfig::game_playerInfo->coin_back_pool(std::numeric_limits<double>::quiet_NaN());
    EXPECT_DOUBLE_EQ(poolFigure(), 0);
    ASSERT_TRUE(tapVault(w));
    EXPECT_EQ(status(), belowMin());
    // Infinity would pass a plain comparison with the minimum, unlike NaN, so it needs a case of
    // its own.
    GameConfig::game_playerInfo->coin_back_pool(std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(poolFigure(), 0);
    ASSERT_TRUE(tapVault(w));
    w.settle();
    EXPECT_EQ(w.sent(gs::COIN_BACK_WITHDRAW), 0u);
}

}  // namespace
