/*
 * Plays the exchange of diamonds for coins through the gain-coin panel, from the tap on an offer
 * to the balances in the top bar. The client first checks its own diamonds and, unless the box is
 * checked, asks a question; only then does a request go to the server, which decides on the
 * critical multiplier and answers with new balances. The tests steer that path by reseeding the
 * server's dice, scripting its replies or changing its stored player behind the client's back. The
 * last test watches the rounding of the rolling coin figure alone.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "EconomyWorld.h"
#include "gameserver/Catalogue.h"
#include "gameserver/EconomyRoutes.h"
#include "gameserver/RouteTable.h"
#include "item/CheckSelect.h"
#include "item/GainCoinItem.h"
#include "item/MsgGainCoin.h"
#include "lib/TxtLangTransfer.h"
#include "platform/display/Clip.h"
#include "ui/GainCoinPanel.h"

using econtest::World;

namespace {

const std::string kPanel = "gainCoin/";
const std::string kStrip = "gainCoin/msgGainCoin/art/";

// A seed whose first critical draw hits (or misses) at this chance.
std::uint64_t seedFor(bool hit, double chance) {
    // Each seed gets a fresh generator, so only its first draw is judged. The chance must allow
    // the wanted outcome, or the search never ends. The exchange must also be the first draw after
    // the reseed for the seed to hold.
    for (std::uint64_t seed = 1;; ++seed) {
        std::mt19937_64 dice(seed);
        if (gs::criticalHit(dice, chance) == hit) return seed;
    }
}

std::string offer(int diamonds) {
    return kPanel + "offer_" + std::to_string(diamonds) + "/btn";
}

std::shared_ptr<GainCoinItem> item(World& w, int i) {
    // Offers are indexed from the cheapest: 0 is the 10-diamond one, 1 the 100. The panel must
    // exist, as a failed find or cast is dereferenced here.
    return std::dynamic_pointer_cast<GainCoinPanel>(w.h->find("gainCoin"))->items()[i];
}

void open(World& w) {
    ASSERT_TRUE(w.h->tap("topBar/coinIAP/btn"));
    ASSERT_TRUE(w.shows("gainCoin"));
}

TEST(Exchange, TheOffersShowTheRateTheSkillsAndWhatThePlayerCanPay) {
    World w([](gs::PlayerState& p) {
        p.diamond = 150;
        p.skills[2] = 3;  // 7 %
        p.skills[3] = 4;  // x 2.3
    });
    w.startUp();
    open(w);
    EXPECT_EQ(w.text(kPanel + "panel/txt_gain_coin/txt_1"), "3");
    EXPECT_EQ(w.text(kPanel + "panel/txt_gain_coin/txt_2"), "7 %");
    EXPECT_EQ(w.text(kPanel + "panel/txt_gain_coin/txt_3"), "4");
    EXPECT_EQ(w.text(kPanel + "panel/txt_gain_coin/txt_4"), "x 2.3");
    EXPECT_EQ(w.text(kPanel + "panel/txt_check"), TxtLangTransfer::SKIP_GAIN_COIN_CHECK());
    // A diamond buys 1000 coins before any critical: 10 diamonds give 10000, 100 give 100000.
    const double coins[] = {10000, 100000, 1000000};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(item(w, i)->coin()->m_nCoinValue, coins[i]);
        // 150 diamonds cover the offers of 10 and 100 but not the third; the button's frame, 1 or
        // 4, has to agree with that.
        EXPECT_EQ(item(w, i)->affordable(), i < 2);
        EXPECT_EQ(item(w, i)->button()->currentFrame(), i < 2 ? 1 : 4);
    }
    EXPECT_FALSE(w.shows("gainCoin/msgGainCoin"));
    ASSERT_TRUE(w.h->tap(kPanel + "panel/btn_close"));
    EXPECT_FALSE(w.shows("gainCoin"));
}

TEST(Exchange, AnExchangeWithAndWithoutTheCriticalMultiplierFollowsTheServer) {
    World w([](gs::PlayerState& p) {
        p.coin = 5000;
        p.diamond = 150;
    });
    w.startUp();
    // The skills are not raised in this test, so the chance is that of skill 2 at its first level.
    const double chance = gs::catalogue::skillLevel(2, 1).value;

    // Asked first: the question, then the server's critical hit doubles the coins.
    open(w);
    // Reseeded right before the exchange, so that no other draw uses up the chosen hit.
    w.server->reseed(seedFor(true, chance));
    w.h->sound().clearPlays();
    ASSERT_TRUE(w.h->tap(offer(10)));
    EXPECT_EQ(w.text("message/panel/txt_msg"), TxtLangTransfer::DIAMOND_EXCHANGE_COIN());
    EXPECT_EQ(w.sent(gs::USER_EXCHANGE), 0u);
    w.yes();
    ASSERT_EQ(w.sent(gs::USER_EXCHANGE), 1u);
    EXPECT_EQ(w.server->requestsTo(gs::USER_EXCHANGE)[0].fields["exchange_diamond"], 10);
    // 10 diamonds make 10000 coins, doubled to 20000 by the critical; 150 - 10 leaves 140
    // diamonds.
    EXPECT_EQ(w.serverPlayer().coin, 5000 + 20000);
    EXPECT_EQ(w.serverPlayer().diamond, 140);
    EXPECT_TRUE(w.shows("gainCoin/msgGainCoin"));
    EXPECT_TRUE(w.shows(kStrip + "txt_rate"));
    EXPECT_EQ(w.text(kStrip + "txt_rate"), TxtLangTransfer::CRITICAL() + "X 2");
    // The pointer is kept and read again after the second exchange, so the panel has to reuse this
    // strip rather than build another.
    auto strip = std::dynamic_pointer_cast<MsgGainCoin>(w.h->find("gainCoin/msgGainCoin"));
    EXPECT_DOUBLE_EQ(strip->diamond()->m_nDiamond, 10);
    EXPECT_DOUBLE_EQ(strip->coin()->m_nCoinValue, 20000);
    EXPECT_EQ(item(w, 0)->popups()->numChildren(), 1) << "the gain over the offer";
    EXPECT_EQ(w.effects(), (std::vector<std::string>{"000", "000", "coin"}));
    w.expectBarShowsLedger();
    w.h->advanceMs(3100);
    EXPECT_EQ(item(w, 0)->popups()->numChildren(), 0);

    // Checked box: no question and no click; no critical this time.
    ASSERT_TRUE(w.h->tap(kPanel + "check/art"));
    w.server->reseed(seedFor(false, chance));
    ASSERT_TRUE(w.h->tap(offer(100)));
    EXPECT_FALSE(w.shows("message"));
    w.settle();
    ASSERT_EQ(w.sent(gs::USER_EXCHANGE), 2u);
    // No critical this time: 100 x 1000 on top of the 25000 from before. The rate text must be
    // hidden again, not left over from the first exchange.
    EXPECT_EQ(w.serverPlayer().coin, 25000 + 100000);
    EXPECT_FALSE(w.shows(kStrip + "txt_rate"));
    EXPECT_DOUBLE_EQ(strip->coin()->m_nCoinValue, 100000);
    w.expectBarShowsLedger();
    // 40 diamonds left: the 100 offer turned dark with the refresh.
    EXPECT_FALSE(item(w, 1)->affordable());
}

TEST(Exchange, TooFewDiamondsAskForTheStoreAndAServerShortageChangesNothing) {
    World w([](gs::PlayerState& p) { p.diamond = 50; });
    w.startUp();
    open(w);
    // The client holds 50 diamonds and refuses the 100 offer by itself, which is why no request is
    // counted below.
    ASSERT_TRUE(w.h->tap(offer(100)));
    EXPECT_EQ(w.text("message/panel/txt_msg"), TxtLangTransfer::DIAMOND_NOT_ENOUGH());
    ASSERT_TRUE(w.h->tap("message/panel/btn_yes"));
    EXPECT_TRUE(w.shows("iap"));
    EXPECT_EQ(w.sent(gs::USER_EXCHANGE), 0u);
    // Puts the store away by hand, so that the offers can be tapped again.
    w.h->find("iap")->setVisible(false);

    // The server's diamonds went elsewhere: its refusal shows nothing and changes nothing.
    w.server->updatePlayer(econtest::kUuid, [](gs::PlayerState& p) { p.diamond = 5; });
    // The client still believes in 50 diamonds, so 10 passes its own check and the server, holding
    // 5, is the one to refuse.
    ASSERT_TRUE(w.h->tap(offer(10)));
    w.yes();
    EXPECT_EQ(w.sent(gs::USER_EXCHANGE), 1u);
    EXPECT_FALSE(w.shows("loading"));
    EXPECT_FALSE(w.shows("gainCoin/msgGainCoin"));
    // The client keeps its old figure after the refusal: it neither subtracts the 10 nor takes
    // over the server's 5.
    EXPECT_DOUBLE_EQ(GameConfig::game_playerInfo->diamond(), 50);
    EXPECT_EQ(w.serverPlayer().diamond, 5);
}

TEST(Exchange, ALostReplyIsRetriedForTheSameOffer) {
    World w([](gs::PlayerState& p) { p.diamond = 200; });
    w.startUp();
    open(w);
    ASSERT_TRUE(w.h->tap(kPanel + "check/art"));
    gs::ReplyScript lost;
    lost.dropRequest = true;
    w.server->script(gs::USER_EXCHANGE, lost);
    ASSERT_TRUE(w.h->tap(offer(100)));
    w.settle();
    ASSERT_TRUE(w.shows("reconnect"));
    ASSERT_TRUE(w.h->tap("reconnect/panel/btn_reconnect"));
    w.settle();
    // The dropped request never counts as received, so the one seen here is the retry. It carries
    // the same 100 diamonds, and 200 - 100 shows they were charged once.
    ASSERT_EQ(w.sent(gs::USER_EXCHANGE), 1u);
    EXPECT_EQ(w.server->requestsTo(gs::USER_EXCHANGE)[0].fields["exchange_diamond"], 100);
    EXPECT_EQ(w.serverPlayer().diamond, 100);
    w.expectBarShowsLedger();
}

}  // namespace

namespace {

TEST(Exchange, ARepliedBalanceThatIsMissingOrNotANumberIsNotApplied) {
    const struct {
        const char* what;
        const char* key;
        bool missing;  // else a text
    } cases[] = {{"coins a text", "player_coin", false},
                 {"diamonds missing", "player_diamond", true},
                 {"diamonds a text", "player_diamond", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new World for each case keeps balances and scripts apart. The database path is the
        // same throughout the process, so one World must be gone before the next is built, as the
        // loop's scope ensures.
        World w([](gs::PlayerState& p) {
            p.coin = 5000;
            p.diamond = 150;
        });
        w.startUp();
        open(w);
        gs::ReplyScript odd;
        if (c.missing) {
            odd.dropKeys = {c.key};
        } else {
            odd.setKeys[c.key] = "lots";
        }
        w.server->script(gs::USER_EXCHANGE, odd);
        ASSERT_TRUE(w.h->tap(kPanel + "check/art"));
        ASSERT_TRUE(w.h->tap(offer(10)));
        w.settle();
        ASSERT_EQ(w.sent(gs::USER_EXCHANGE), 1u);
        const bool coins = std::string(c.key) == "player_coin";
        // The spoiled balance is kept as it was, never NaN or 0; the other is the server's.
        EXPECT_DOUBLE_EQ(GameConfig::game_playerInfo->coin(), coins ? 5000 : w.serverPlayer().coin);
        // With the coin reply spoiled, the diamonds still follow the server: 150 - 10 = 140. With
        // the diamond reply spoiled they stay at 150.
        EXPECT_DOUBLE_EQ(GameConfig::game_playerInfo->diamond(), coins ? 140 : 150);
        auto strip = std::dynamic_pointer_cast<MsgGainCoin>(w.h->find("gainCoin/msgGainCoin"));
        if (coins) {
            EXPECT_DOUBLE_EQ(strip->coin()->m_nCoinValue, 0) << "no gain known";
        }
    }
}

TEST(Exchange, TheCoinFigureRoundsHalfStepsUpwards) {
    World w([](gs::PlayerState& p) { p.coin = 1000; });
    w.startUp();
    auto coin = w.topBar()->coinIAP();
    // 125 coins fewer: -2.5 a step, which rounds to -2 as the random picks round.
    GameConfig::game_playerInfo->coin(875);
    // Halves go towards positive infinity, as in floor(x + 0.5): -2.5 gives -2 and 2.5 gives 3.
    // std::round would give -3 for the first.
    EXPECT_DOUBLE_EQ(coin->m_nAddTickCoin, -2);
    w.settle();
    // Rounded steps do not add up to the difference: fifty steps of 2 make 100 of the 125 coins,
    // and fifty of 3 make 150. The figure must still end exactly on the balance.
    EXPECT_DOUBLE_EQ(coin->figure()->m_nCoinValue, 875);
    GameConfig::game_playerInfo->coin(1000);
    EXPECT_DOUBLE_EQ(coin->m_nAddTickCoin, 3) << "2.5 a step up rounds to 3";
    w.settle();
    EXPECT_DOUBLE_EQ(coin->figure()->m_nCoinValue, 1000);
}

}  // namespace
