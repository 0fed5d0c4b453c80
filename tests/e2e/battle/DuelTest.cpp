// Whole duels through the app against the local game server: taps through hit-testing, the
// virtual clock, the server's stored state and its request log checked after.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "BattleWorld.h"
#include "Protocol.h"
#include "gameserver/Catalogue.h"
#include "item/BtnCall.h"
#include "item/BtnFold.h"
#include "item/Poker.h"
#include "lib/QuenboCoin.h"
#include "lib/ResultPanelCoin.h"
#include "model/BuyingInfo.h"
#include "model/OpenBetInfo.h"
#include "model/PlayerRecord.h"
#include "platform/backend/headless/RecordingSound.h"
#include "platform/display/TextField.h"
#include "support/Amounts.h"
#include "ui/PlayerPorkerAll.h"

using battletest::Battle;
using battletest::call;
using battletest::card;
using battletest::losingDeal;
using battletest::waitPlayerTurn;
using battletest::winningDeal;
using EnumS = EnumStatus;
namespace amounts = testing_support::amounts;

namespace {

using Actions = std::vector<std::string>;

void fold(Battle& w) {
    waitPlayerTurn(w);
    ASSERT_TRUE(w.tapObject(w.bar()->foldButton())) << "fold";
}
void raise(Battle& w, int k) {
    waitPlayerTurn(w);
    ASSERT_TRUE(w.tapObject(w.bar()->raiseButton(k))) << "raise " << k;
}

// Up to the player's exchange turn, with the pick left to the countdown.
void toExchange(Battle& w) {
    ASSERT_TRUE(w.runUntil([&] { return battletest::exchangeTurn(w) && w.bar()->visible(); }));
}

void exchange(Battle& w, const std::vector<int>& slots) {
    toExchange(w);
    auto row = w.player()->row();
    for (int s : slots) ASSERT_TRUE(w.tapObject(row->m_arCard.at(s))) << "slot " << s;
    ASSERT_TRUE(w.tapObject(w.bar()->okButton()));
}

// The result panel shown and every coin animation over.
void toResult(Battle& w) {
    ASSERT_TRUE(w.runUntil([&] { return w.result() && w.result()->visible(); }))
        << "status " << w.status();
    w.h->advanceMs(4000);
}

std::string field(Battle& w, const std::string& name) {
    auto f = w.footer()->field(name);
    return f ? f->text() : "<none>";
}

// What the server stored is what the client holds and the footer shows.
void expectFooterIsTheServer(Battle& w) {
    auto p = w.server->player(lobbytest::kUuid);
    ASSERT_TRUE(p);
    EXPECT_EQ(w.clientCoins(), static_cast<double>(p->coin));
    EXPECT_EQ(w.footer()->coin()->m_nCoinValue, static_cast<double>(p->coin));
    EXPECT_EQ(GameConfig::game_playerInfo->exp(), static_cast<double>(p->exp));
    EXPECT_EQ(GameConfig::game_playerInfo->level(), static_cast<double>(p->level));
    EXPECT_EQ(field(w, "txt_win_number"), std::to_string(p->win));
    EXPECT_EQ(field(w, "txt_lose_number"), std::to_string(p->lose));
    EXPECT_EQ(GameConfig::game_playerRecord()->win, p->win);
    EXPECT_EQ(GameConfig::game_playerRecord()->lose, p->lose);
}

void expectReport(Battle& w, int route, const Actions& actions, int player, int enemy,
                  int foldMark) {
    const auto r = w.lastRequest(route);
    ASSERT_FALSE(r.is_null()) << "no request to " << route;
    EXPECT_EQ(r["actions"], nlohmann::json(actions)) << r.dump();
    EXPECT_EQ(r["player_mutiple"], player) << r.dump();
    EXPECT_EQ(r["enemy_mutiple"], enemy) << r.dump();
    EXPECT_EQ(r["fold"], foldMark) << r.dump();
    EXPECT_EQ(r["game_id"], GameConfig::game_openBetInfo->game_id);
    EXPECT_EQ(r["token"], *GameConfig::game_playerInfo->token());
}

// The experience, coin-back and commission skills raised before the sign-in.
void raiseSkills(Battle& w, int exp, int coinBack, int commission) {
    w.server->updatePlayer(lobbytest::kUuid, [&](gs::PlayerState& p) {
        p.skills[4] = exp;
        p.skills[5] = coinBack;
        p.skills[6] = commission;
    });
}

// The server's coins, vault and experience and the result panel's figure are what the rules
// give for the piles on the table, the table played and the player's skills; `before` is the
// player after the ante.
void expectSettledByTheRules(Battle& w, const gs::PlayerState& before, amounts::Outcome outcome,
                             std::int64_t ownPile, std::int64_t theirPile) {
    const auto own = static_cast<std::int64_t>(w.player()->m_nCoin());
    const auto theirs = static_cast<std::int64_t>(w.enemy()->m_nCoin());
    EXPECT_EQ(own, ownPile);
    EXPECT_EQ(theirs, theirPile);
    const auto want =
        amounts::settle(outcome, own, theirs, *gs::catalogue::table(Battle::kTable), before.skills);
    const auto after = *w.server->player(lobbytest::kUuid);
    EXPECT_EQ(after.coin - before.coin, want.gainSinceAnte);
    EXPECT_EQ(after.coinBackPool - before.coinBackPool, want.coinBack);
    EXPECT_EQ(after.exp - before.exp, want.exp);
    const std::string shown = (want.winlose > 0 ? "+" : "") + std::to_string(want.winlose);
    // The figure's digits, beside its coin icon.
    std::string digits;
    for (const auto& part : w.result()->m_mcCoin->children()) {
        if (part != w.result()->m_mcCoin->m_mc) digits += e2etest::shownText(part);
    }
    EXPECT_EQ(digits, shown);
}

// Round two: a check, the opponent raises 3 of its 6, the player calls; the second bet
// reported so.
void callRoundTwo(Battle& w) {
    call(w);
    call(w);
    ASSERT_TRUE(w.runUntil([&] { return w.requestCount(gs::GAME_SECOND_BET) == 1; }));
    expectReport(w, gs::GAME_SECOND_BET, {"call", "raise", "call"}, 3, 3, -1);
}

// Until the result panel's status, then the panel shown and every coin animation over.
void finish(Battle& w) {
    ASSERT_TRUE(w.runUntilStatus(EnumS::STATUS_SHOW_RESULT_PANEL));
    toResult(w);
}

// The table of the lobby with round one's ratio raised to 4, as in the worked example.
void ratioFour(Battle& w) {
    gs::ReplyScript s;
    s.setKeys["/table/0/max_ratio1"] = 4;
    w.server->script(gs::GAME_TABLE, s);
}

TEST(Duel, WonAtShowdownAfterTheWorkedExampleRound) {
    Battle w;
    ratioFour(w);
    raiseSkills(w, 12, 1, 17);
    w.enterMatch(winningDeal());
    const auto before = *w.server->player(lobbytest::kUuid);

    // Round one as the worked example: raise 2, the opponent raises 3, only raise 2 is open,
    // the player calls.
    raise(w, 2);
    waitPlayerTurn(w);
    EXPECT_EQ(w.player()->m_nCoin(), 300);
    EXPECT_EQ(w.enemy()->m_nCoin(), 400);
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(w.bar()->raiseButton(k)->mouseEnabled(), k == 2);
    }
    call(w);
    ASSERT_TRUE(w.runUntil([&] { return w.requestCount(gs::GAME_FIRST_BET) == 1; }));
    expectReport(w, gs::GAME_FIRST_BET, {"raise", "raise", "call"}, 3, 3, -1);

    exchange(w, {});
    EXPECT_EQ(w.lastRequest(gs::GAME_BUYING)["player_buying"], nlohmann::json::array());

    // Round two: a check, the opponent raises 3 of its 6, the player calls.
    ASSERT_NO_FATAL_FAILURE(callRoundTwo(w));

    ASSERT_NO_FATAL_FAILURE(finish(w));
    const auto after = *w.server->player(lobbytest::kUuid);
    EXPECT_EQ(after.win, before.win + 1);
    // Both piles: the ante, three antes in each round.
    expectSettledByTheRules(w, before, amounts::Outcome::Win, 700, 700);
    expectFooterIsTheServer(w);
}

TEST(Duel, LostAtShowdown) {
    Battle w;
    raiseSkills(w, 20, 16, 1);
    w.enterMatch(losingDeal());
    const auto before = *w.server->player(lobbytest::kUuid);
    call(w);
    call(w);  // the opponent raised 2 of its 3; the player calls
    exchange(w, {});
    expectReport(w, gs::GAME_FIRST_BET, {"call", "raise", "call"}, 2, 2, -1);
    ASSERT_NO_FATAL_FAILURE(callRoundTwo(w));
    ASSERT_NO_FATAL_FAILURE(finish(w));
    const auto after = *w.server->player(lobbytest::kUuid);
    EXPECT_EQ(after.lose, before.lose + 1);
    // Both piles: the ante, two antes in round one, three in round two.
    expectSettledByTheRules(w, before, amounts::Outcome::Lose, 600, 600);
    expectFooterIsTheServer(w);
}

TEST(Duel, PlayerFoldsInRoundOne) {
    Battle w;
    w.enterMatch(winningDeal());
    fold(w);
    EXPECT_EQ(w.battle()->fold(), 0);
    ASSERT_TRUE(w.runUntil([&] { return w.requestCount(gs::GAME_FIRST_BET) == 1; }));
    expectReport(w, gs::GAME_FIRST_BET, {"fold"}, 0, 0, 0);
    ASSERT_TRUE(w.runUntilStatus(EnumS::STATUS_SHOW_RESULT_PANEL));
    EXPECT_TRUE(GameConfig::game_1stBetInfo2);
    toResult(w);
    EXPECT_EQ(w.requestCount(gs::GAME_BUYING), 0u);
    EXPECT_EQ(w.requestCount(gs::GAME_SECOND_BET), 0u);
    expectFooterIsTheServer(w);
}

TEST(Duel, OpponentFoldsInRoundTwoAtItsCap) {
    Battle w;
    auto fix = losingDeal();
    fix.enemyMaxMultiple2 = 0;
    fix.whosTurn2 = 1;  // the opponent first
    w.enterMatch(fix);
    const auto before = *w.server->player(lobbytest::kUuid);
    call(w);
    call(w);
    exchange(w, {});
    expectReport(w, gs::GAME_FIRST_BET, {"call", "raise", "call"}, 2, 2, -1);
    ASSERT_TRUE(w.runUntil([&] { return w.requestCount(gs::GAME_SECOND_BET) == 1; }));
    expectReport(w, gs::GAME_SECOND_BET, {"fold"}, 0, 0, 1);
    ASSERT_NO_FATAL_FAILURE(finish(w));
    const auto after = *w.server->player(lobbytest::kUuid);
    EXPECT_EQ(after.win, before.win + 1);
    expectFooterIsTheServer(w);
}

TEST(Duel, ExchangeOfThreeCardsLaysOutTheServersHand) {
    Battle w;
    auto fix = winningDeal();
    fix.playerReplacements = {card(1, 0), card(1, 1), card(1, 2)};
    w.enterMatch(fix);
    call(w);
    call(w);
    toExchange(w);
    auto row = w.player()->row();
    std::vector<int> given;
    for (int s = 2; s <= 4; ++s) given.push_back(row->m_arCard.at(s)->m_nCardIndex());
    exchange(w, {2, 3, 4});
    EXPECT_EQ(w.lastRequest(gs::GAME_BUYING)["player_buying"], nlohmann::json(given));
    EXPECT_EQ(w.lastRequest(gs::GAME_BUYING)["game_id"], GameConfig::game_openBetInfo->game_id);
    ASSERT_TRUE(w.runUntilStatus(EnumS::STATUS_2NDBET));
    std::vector<int> shown;
    for (const auto& c : w.player()->row()->m_arCard) shown.push_back(c->m_nCardIndex());
    const auto& info = GameConfig::game_buyingInfo;
    ASSERT_TRUE(info);
    EXPECT_EQ(shown, std::vector<int>(info->player_cards.begin(), info->player_cards.end()));
    ASSERT_NO_FATAL_FAILURE(callRoundTwo(w));
    ASSERT_NO_FATAL_FAILURE(finish(w));
    expectFooterIsTheServer(w);
}

TEST(Duel, DecisionTimeOutCalls) {
    Battle w;
    w.enterMatch(winningDeal());
    waitPlayerTurn(w);
    const std::int64_t start = w.now();
    // The table's 10 s shown from 10 to 0, then the call.
    ASSERT_TRUE(w.runUntil([&] { return !w.battle()->actionQueue().empty(); }, 20000));
    EXPECT_NEAR(static_cast<double>(w.now() - start), 11000, 50);
    EXPECT_EQ(w.battle()->actionQueue(), (Actions{"call"}));
    EXPECT_EQ(w.player()->m_strAction(), "call");
    // A check: the opponent (cap 3, draws 2) raises, and the player lets the time run out
    // again, which calls the difference.
    waitPlayerTurn(w);
    ASSERT_TRUE(w.runUntil([&] { return w.requestCount(gs::GAME_FIRST_BET) == 1; }, 20000));
    expectReport(w, gs::GAME_FIRST_BET, {"call", "raise", "call"}, 2, 2, -1);
    exchange(w, {});
    call(w);
    call(w);
    ASSERT_NO_FATAL_FAILURE(finish(w));
    expectFooterIsTheServer(w);
}

TEST(Duel, ALostReportReplyIsRetriedWithTheSameContentAndSettledOnce) {
    Battle w;
    w.enterMatch(winningDeal());
    const auto before = *w.server->player(lobbytest::kUuid);
    gs::ReplyScript lost;
    lost.ioError = true;  // played on the server, the reply lost on the way
    w.server->script(gs::GAME_FIRST_BET, lost);
    fold(w);
    ASSERT_TRUE(w.runUntil([&] { return w.shows("reconnect"); }, 5000));
    EXPECT_EQ(w.status(), EnumS::STATUS_1STBET);
    ASSERT_TRUE(w.h->tap("reconnect/panel/btn_reconnect"));
    ASSERT_TRUE(w.runUntil([&] { return w.requestCount(gs::GAME_FIRST_BET) == 2; }, 5000));
    const auto sent = w.server->requestsTo(gs::GAME_FIRST_BET);
    EXPECT_EQ(sent[0].fields, sent[1].fields);
    ASSERT_NO_FATAL_FAILURE(finish(w));
    const auto after = *w.server->player(lobbytest::kUuid);
    EXPECT_EQ(after.lose, before.lose + 1);
    // The ante went with the open bet; the fold, settled once, takes nothing more.
    EXPECT_EQ(after.coin, before.coin);
    expectFooterIsTheServer(w);
}

bool played(Battle& w, const std::string& effect) {
    for (const auto& play : w.h->sound().plays())
        if (play->soundName() == effect) return true;
    return false;
}

// Both hands a pair of aces with king, queen and five: the showdown is a draw.
gs::DealFix tiedDeal() {
    gs::DealFix fix = winningDeal();
    fix.playerCards = {card(12, 0), card(12, 1), card(11, 0), card(10, 0), card(3, 2)};
    fix.enemyCards = {card(12, 2), card(12, 3), card(11, 1), card(10, 1), card(3, 3)};
    fix.enemyPick = std::vector<int>{card(12, 2), card(12, 3)};
    return fix;
}

TEST(Duel, OutcomesFollowTheSettlingReply) {
    enum class Play {
        OpponentFoldsFirst,  // its cap of 0 in round one
        ScriptedZero,        // the second bet answers a winlose of 0 to a won showdown
        TiedHands,           // the server finds a draw at the showdown
    };
    struct Case {
        const char* name;
        Play play;
        const char* status;
        const char* effect;
        // The server's coins after the match less those after the ante; none when the reply
        // was changed on the way, so the server and the client differ.
        std::optional<std::int64_t> gain;
    };
    const Case cases[] = {
        // The player's ante back and the opponent's less the 5% commission: less than one
        // ante won, so no chip flies.
        {"the opponent folds in round one", Play::OpponentFoldsFirst, EnumS::STATUS_PLAYER_WIN,
         "win", 100 + 95},
        {"a winlose of 0 at the showdown", Play::ScriptedZero, EnumS::STATUS_PLAYER_LOSE, "lose",
         std::nullopt},
        // Each side's own pile back: the ante and both rounds' bets.
        {"a drawn showdown", Play::TiedHands, EnumS::STATUS_PLAYER_LOSE, "lose", 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Battle w;
        auto fix = c.play == Play::TiedHands ? tiedDeal() : winningDeal();
        if (c.play == Play::OpponentFoldsFirst) {
            fix.enemyMaxMultiple1 = 0;
            fix.whosTurn1 = 1;
        }
        w.enterMatch(fix);
        const auto before = *w.server->player(lobbytest::kUuid);
        if (c.play == Play::OpponentFoldsFirst) {
            ASSERT_TRUE(w.runUntil([&] { return w.requestCount(gs::GAME_FIRST_BET) == 1; }));
            expectReport(w, gs::GAME_FIRST_BET, {"fold"}, 0, 0, 1);
        } else {
            if (c.play == Play::ScriptedZero) {
                gs::ReplyScript zero;
                zero.setKeys["winlose"] = 0;
                w.server->script(gs::GAME_SECOND_BET, zero);
            }
            call(w);
            call(w);
            exchange(w, {});
            ASSERT_NO_FATAL_FAILURE(callRoundTwo(w));
        }
        ASSERT_TRUE(w.runUntil([&] { return w.status() == c.status; }));
        ASSERT_TRUE(w.runUntilStatus(EnumS::STATUS_SHOW_RESULT_PANEL));
        EXPECT_TRUE(played(w, c.effect));
        toResult(w);
        if (!c.gain) continue;
        const auto after = *w.server->player(lobbytest::kUuid);
        EXPECT_EQ(after.coin - before.coin, *c.gain);
        EXPECT_EQ(after.win + after.lose,
                  before.win + before.lose + (c.play == Play::TiedHands ? 0 : 1));
        expectFooterIsTheServer(w);
    }
}

// The pool a reply carries is taken only when it is a number; otherwise the client keeps
// the pool it had.
TEST(Duel, ACoinBackPoolIsTakenOnlyWhenTheReplyCarriesANumber) {
    constexpr std::int64_t kPool = 1234;
    struct Case {
        const char* name;
        int route;  // the settling reply: the first bet after the player's fold, or the second
        std::optional<gs::ReplyScript> script;
        // The pool the client holds after the reply; none: the server's own.
        std::optional<double> pool;
    };
    const auto set = [](nlohmann::json value) {
        gs::ReplyScript s;
        s.setKeys["coin_back_pool"] = std::move(value);
        return std::optional<gs::ReplyScript>(s);
    };
    gs::ReplyScript drop;
    drop.dropKeys = {"coin_back_pool"};
    std::vector<Case> cases;
    for (const int route : {gs::GAME_FIRST_BET, gs::GAME_SECOND_BET}) {
        const std::vector<Case> ofRoute = {
            {"as sent", route, std::nullopt, std::nullopt},
            {"another number", route, set(4321), 4321},
            {"none", route, drop, kPool},
            {"null", route, set(nullptr), kPool},
            {"a text of digits", route, set("4321"), kPool},
            {"a text", route, set("many"), kPool},
        };
        cases.insert(cases.end(), ofRoute.begin(), ofRoute.end());
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at route " + std::to_string(c.route));
        Battle w;
        w.server->updatePlayer(lobbytest::kUuid,
                               [&](gs::PlayerState& p) { p.coinBackPool = kPool; });
        // A lost match: the server adds the loser's share to the pool.
        w.enterMatch(losingDeal());
        ASSERT_EQ(GameConfig::game_playerInfo->coin_back_pool(), static_cast<double>(kPool));
        if (c.script) w.server->script(c.route, *c.script);
        if (c.route == gs::GAME_FIRST_BET) {
            fold(w);
        } else {
            call(w);
            call(w);
            exchange(w, {});
            call(w);
            call(w);
        }
        ASSERT_TRUE(w.runUntilStatus(EnumS::STATUS_SHOW_RESULT_PANEL));
        EXPECT_EQ(w.requestCount(c.route), 1u);
        const auto stored = w.server->player(lobbytest::kUuid)->coinBackPool;
        ASSERT_GT(stored, kPool) << "the loss added to the pool";
        EXPECT_EQ(GameConfig::game_playerInfo->coin_back_pool(),
                  c.pool.value_or(static_cast<double>(stored)));
    }
}

}  // namespace
