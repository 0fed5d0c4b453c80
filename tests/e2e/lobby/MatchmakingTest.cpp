/*
 * Drives the app against the local game server through the matchmaking screen and checks what the
 * player sees, what is asked of the server and when the battle begins. Scenarios enter either from
 * a lobby table through fromTheLobby, or from a first battle through rematch, which itself begins
 * with fromTheLobby. Time is the harness's own clock, so changesAt can pin a transition to one
 * frame, and a scripted random source makes the drawn waits known beforehand. GameConfig and the
 * event bus are reached as globals, while each scenario builds its own World with its own server.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "LobbyWorld.h"
#include "handler/QXZMusicHandler.h"
#include "lib/TxtLangTransfer.h"
#include "model/OpenBetInfo.h"
#include "platform/backend/headless/RecordingAnalytics.h"
#include "platform/core/ScriptedRandom.h"
#include "platform/time/Scheduler.h"

using lobbytest::row;
using lobbytest::World;
using S = EnumSection;

namespace {

constexpr std::int64_t kFrame = 17;  // a frame follows within this many ms

// An empty answer means the phase text is not on stage, so comparing with "" checks that neither
// searching nor connecting shows.
std::string phase(World& w) {
    return w.shows("screens/connecting/phase") ? w.text(lobbytest::kPhaseText) : "";
}

// What `happened` says turns true at the first frame at or after `due`, not before.
void changesAt(World& w, std::int64_t due, const std::function<bool()>& happened) {
    // Due times must come in rising order, because the clock is moved by the difference from now.
    // A change due at 1000 is looked for at 999 and again at 1017.
    w.advanceTo(due - 1);
    EXPECT_FALSE(happened()) << "already at " << w.now() << ", due " << due;
    w.advanceTo(due + kFrame);
    EXPECT_TRUE(happened()) << "not yet at " << w.now() << ", due " << due;
}

// The check holds the World by reference and the text by copy, so it must not outlive the World.
auto phaseIs(World& w, std::string text) {
    return [&w, text] { return phase(w) == text; };
}
auto screenIs(World& w, std::string screen) {
    return [&w, screen] { return w.h->currentScreen() == screen; };
}

// A table picked in the lobby: the first entry of the matchmaking screen.
void fromTheLobby(World& w) {
    // A fatal assertion in here ends only this helper, not the test that called it, so a failed
    // start shows up as further failures in the caller.
    w.startUp();
    ASSERT_TRUE(w.h->tap(row(3)));
    w.h->advanceFrames(1);
    ASSERT_EQ(w.h->currentScreen(), S::SECTION_CONNECTING);
}

// From the battle screen, the result panel's again or other choice.
// A script, when given, shapes the reply to the rematch's request; remindLeft, when given,
// is the count of rematches the result panel left.
OpenBetInfo rematch(World& w, bool again, std::optional<gs::ReplyScript> script = {},
                    std::optional<int> remindLeft = {}) {
    fromTheLobby(w);
    // The longest draws are 2500 and 2000 ms, 4500 together, so 5000 reaches the battle whatever
    // was drawn.
    w.h->advanceMs(5000);
    EXPECT_EQ(w.h->currentScreen(), S::SECTION_BATTLE);
    // A copy, since the rematch's reply replaces the shared info and the tests compare the old
    // opponent and match with the new ones.
    OpenBetInfo last = *GameConfig::game_openBetInfo;
    w.server->updateMatch(last.game_id, [](gs::MatchState& m) { m.state = "settled"; });
    // Set only now, after the first entry has had its reply, so that the script meets the
    // rematch's request.
    if (script) w.server->script(gs::GAME_OPEN_BET, *script);
    // Written after the first entry drew its own count, which would otherwise overwrite it.
    if (remindLeft) GameConfig::change_enemy_remind = *remindLeft;
    GameConfig::bAgain = again;
    GameConfig::bOther = !again;
    // The event names no target, so the flags above decide where the battle screen leads. One
    // frame passes in here; with an unscripted reply the tests need one more for the answer.
    w.next();
    EXPECT_EQ(w.h->currentScreen(), S::SECTION_CONNECTING);
    return last;
}

testing_support::AppOptions withRandom(double r) {
    testing_support::AppOptions o;
    o.headless.random = std::make_shared<plat::ScriptedRandom>(std::vector<double>{r});
    return o;
}

// Every draw of the run gives r: the place round(r x (n - 1)) of each list.
struct Draw {
    double r;
    int remind;          // of 5..12
    std::int64_t wait1;  // searching, of 1000, 1500, 2000, 2500
    std::int64_t wait2;  // connecting, of 200, 400, 800, 1000, 1500, 2000
};
// Both ends and the middle of each list. For r = 0.5 the places are round(3.5) = 4, round(1.5) = 2
// and round(2.5) = 3, which give 9, 2000 and 1000.
const std::vector<Draw> kDraws = {
    {0.0, 5, 1000, 200}, {0.5, 9, 2000, 1000}, {0.99, 12, 2500, 2000}};

TEST(Matchmaking, FirstEntryDrawsTheCountAndHoldsBothPhases) {
    for (const auto& d : kDraws) {
        SCOPED_TRACE(d.r);
        World w(50000, withRandom(d.r));
        fromTheLobby(w);
        const std::int64_t t0 = w.now();
        EXPECT_EQ(GameConfig::change_enemy_remind, d.remind);
        EXPECT_EQ(phase(w), TxtLangTransfer::SEARCHING_ENEMY());
        EXPECT_TRUE(w.shows("screens/connecting/coin"));
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: the rest of the track's path is left open.
        EXPECT_EQ(QXZMusicHandler::fnGetInstance()->selectedPath().rfind("resource/music/0", 0),
                  0u);
        changesAt(w, t0 + d.wait1, phaseIs(w, TxtLangTransfer::CONNECTING()));
        // The connecting wait begins where the searching wait ends, so the two add up. With r =
        // 0.5 the battle is due 3000 ms after t0.
        changesAt(w, t0 + d.wait1 + d.wait2, screenIs(w, S::SECTION_BATTLE));
        EXPECT_EQ(w.openBets(), 1u);
    }
}

TEST(Matchmaking, AgainAsksForTheSameOpponentThenShowsOnlyConnecting) {
    for (const auto& d : kDraws) {
        SCOPED_TRACE(d.r);
        World w(50000, withRandom(d.r));  // a draw now would give d.remind
        // The count left over must differ from what a draw would give, or a wrongly drawn count
        // would go unnoticed; 3 lies outside 5..12.
        ASSERT_NE(d.remind, 3);
        const OpenBetInfo last = rematch(w, true, {}, 3);
        EXPECT_EQ(GameConfig::change_enemy_remind, 3) << "no new count drawn";
        ASSERT_EQ(w.openBets(), 2u);
        // The whole object is compared, so an extra or a missing field fails too.
        EXPECT_EQ(w.lastOpenBet(), (nlohmann::json{{"token", *GameConfig::game_playerInfo->token()},
                                                   {"table_id", 3},
                                                   {"assign", last.enemy_uuid},
                                                   {"exclude", ""}}));
        // Until the reply comes there is no phase, only the loading overlay.
        EXPECT_EQ(phase(w), "");
        EXPECT_TRUE(w.shows("loading"));

        w.h->advanceFrames(1);
        // The wait runs from the reply, not from the request, so the clock is read after the frame
        // that brings it.
        const std::int64_t replied = w.now();
        EXPECT_FALSE(w.shows("loading"));
        EXPECT_EQ(phase(w), TxtLangTransfer::CONNECTING());
        EXPECT_EQ(GameConfig::change_enemy_remind, 3);
        const auto& info = *GameConfig::game_openBetInfo;
        EXPECT_EQ(info.enemy_uuid, last.enemy_uuid);
        EXPECT_NE(info.game_id, last.game_id);
        // Each match takes an ante of 1000: the server goes from 50000 to 49000 and then 48000,
        // while the client still shows 49000 here.
        EXPECT_EQ(w.clientCoins(), info.player_coin + 1000) << "the balance before the ante";
        EXPECT_EQ(w.serverCoins(), info.player_coin);
        changesAt(w, replied + d.wait2, screenIs(w, S::SECTION_BATTLE));
    }
}

TEST(Matchmaking, OtherAsksForAnotherOpponentThenShowsBothPhases) {
    for (const auto& d : kDraws) {
        SCOPED_TRACE(d.r);
        World w(50000, withRandom(d.r));
        GameConfig::change_enemy_remind = 0;
        const OpenBetInfo last = rematch(w, false);
        EXPECT_EQ(GameConfig::change_enemy_remind, d.remind);
        // The mirror image of asking again: no opponent is assigned and the last one is ruled out.
        EXPECT_EQ(w.lastOpenBet()["assign"], "");
        EXPECT_EQ(w.lastOpenBet()["exclude"], last.enemy_uuid);
        EXPECT_EQ(phase(w), "");

        w.h->advanceFrames(1);
        const std::int64_t replied = w.now();
        EXPECT_EQ(phase(w), TxtLangTransfer::SEARCHING_ENEMY());
        EXPECT_NE(GameConfig::game_openBetInfo->enemy_uuid, last.enemy_uuid);
        // Unlike the same opponent, another one is searched for first, so both waits follow the
        // reply: for r = 0.99 at 2500 and 4500 ms.
        changesAt(w, replied + d.wait1, phaseIs(w, TxtLangTransfer::CONNECTING()));
        changesAt(w, replied + d.wait1 + d.wait2, screenIs(w, S::SECTION_BATTLE));
    }
}

// No random source is scripted here, as the waits are fixed. A first entry needs 200 ms for two
// phases, a rematch with the same opponent 100 ms for its single one.
TEST(Matchmaking, DevelopmentBuildWaits100MsForEachPhase) {
    {
        testing_support::AppOptions o;
        o.developmentBuild = true;
        World w(50000, o);
        fromTheLobby(w);
        const std::int64_t t0 = w.now();
        changesAt(w, t0 + 100, phaseIs(w, TxtLangTransfer::CONNECTING()));
        changesAt(w, t0 + 200, screenIs(w, S::SECTION_BATTLE));
    }
    {
        testing_support::AppOptions o;
        o.developmentBuild = true;
        World w(50000, o);
        rematch(w, true);
        w.h->advanceFrames(1);
        const std::int64_t replied = w.now();
        ASSERT_EQ(phase(w), TxtLangTransfer::CONNECTING());
        changesAt(w, replied + 100, screenIs(w, S::SECTION_BATTLE));
    }
}

TEST(Matchmaking, BackKeyDuringThePhasesLeadsToTheLobbyAndNoBattleFollows) {
    // With waits of 1000 and 200, connecting lasts from 1000 to 1200, so 1100 falls inside it.
    for (std::int64_t leaveAfter : {0, 1100}) {  // searching, then connecting
        SCOPED_TRACE(leaveAfter);
        World w(50000, withRandom(0.0));  // waits of 1000 and 200
        w.startUp();
        // Both baselines are taken in the lobby before the tap, so what the matchmaking screen
        // adds must be gone again after the back key.
        const long lobbyObjects = plat::DisplayObject::liveCount();
        const auto pendingCalls = w.h->backend().scheduler()->pendingCount();
        ASSERT_TRUE(w.h->tap(row(3)));
        w.h->advanceFrames(1);
        w.h->advanceMs(leaveAfter);
        ASSERT_EQ(w.h->currentScreen(), S::SECTION_CONNECTING);
        EXPECT_EQ(phase(w),
                  leaveAfter ? TxtLangTransfer::CONNECTING() : TxtLangTransfer::SEARCHING_ENEMY());
        w.h->backKey();
        EXPECT_EQ(w.h->currentScreen(), S::SECTION_LOBBY);
        EXPECT_EQ(w.h->backend().scheduler()->pendingCount(), pendingCalls)
            << "the wait is cancelled";
        const auto views = w.h->backend().analytics().screenViews();

        // Far beyond the 1200 ms of both waits, so a wait that survived the back key would have
        // opened the battle by now.
        w.h->advanceMs(10000);
        EXPECT_EQ(w.h->currentScreen(), S::SECTION_LOBBY);
        EXPECT_EQ(w.h->backend().analytics().screenViews(), views);
        EXPECT_EQ(plat::DisplayObject::liveCount(), lobbyObjects)
            << "the screen and its coin are gone";
    }
}

TEST(Matchmaking, RefusedRematchReturnsToTheLobbySilentlyAndOtherCodesShowTheError) {
    struct Case {
        int code;
        std::string screen;
    };
    // The codes -6 and -7 lead back to the lobby without a word, while 0 keeps the screen and
    // raises the error panel.
    for (const Case& c :
         {Case{-6, S::SECTION_LOBBY}, Case{-7, S::SECTION_LOBBY}, Case{0, S::SECTION_CONNECTING}}) {
        SCOPED_TRACE(c.code);
        World w(50000);
        gs::ReplyScript refuse;
        refuse.forceResult = c.code;
        rematch(w, true, refuse);
        w.h->advanceFrames(1);
        EXPECT_EQ(w.h->currentScreen(), c.screen);
        EXPECT_FALSE(w.shows("loading"));
        EXPECT_FALSE(w.shows("message"));
        EXPECT_EQ(w.shows("error"), c.code == 0);
        if (c.code == 0) {
            EXPECT_EQ(w.text("error/panel/txt_msg").rfind("onOpenBet 0\n", 0), 0u);
            EXPECT_EQ(phase(w), "");
            EXPECT_FALSE(w.shows("screens/connecting/coin"));
            w.h->advanceMs(10000);
            EXPECT_EQ(w.h->currentScreen(), S::SECTION_CONNECTING) << "only the back key leaves";
        }
        // No retry may stay registered after a refusal; a lost answer, by contrast, leaves one
        // until it is retried.
        EXPECT_EQ(EventManager::instance().count(GameEvent::GAME_RECONNECT_EVENT), 0u);
    }
}

TEST(Matchmaking, ARematchWhoseHandCantBeDealtShowsTheErrorAndStays) {
    World w(50000);
    gs::ReplyScript broken;
    // Only the cards are replaced, and the rest of the reply stays as the server made it. The
    // failure therefore comes from dealing the hand, not from a refusal.
    broken.setKeys = {{"player_cards", {1, 2, 3, 4, 60}}};
    const OpenBetInfo last = rematch(w, true, broken);
    w.h->advanceMs(10000);
    EXPECT_EQ(w.h->currentScreen(), S::SECTION_CONNECTING) << "only the back key leaves";
    EXPECT_TRUE(w.shows("error"));
    EXPECT_EQ(w.text("error/panel/txt_msg").rfind("onOpenBet 1\n", 0), 0u);
    // The broken hand was not kept.
    EXPECT_EQ(GameConfig::game_openBetInfo->game_id, last.game_id);
}

TEST(Matchmaking, RematchReplyAfterTheBackKeyChangesNothing) {
    World w(50000);
    gs::ReplyScript slow;
    slow.delayMs = 1000;
    rematch(w, true, slow);
    // The server has already counted the request although its reply is held back for 1000 ms, so
    // the back key falls between the two.
    ASSERT_EQ(w.openBets(), 2u);
    w.h->backKey();
    ASSERT_EQ(w.h->currentScreen(), S::SECTION_LOBBY);
    EXPECT_EQ(EventManager::instance().count(GameEvent::GAME_RECONNECT_EVENT), 0u);
    const double coins = w.clientCoins();

    // The reply's time passes well within these 3000 ms, so a late answer would have shown its
    // effect.
    w.h->advanceMs(3000);
    EXPECT_EQ(w.h->currentScreen(), S::SECTION_LOBBY);
    EXPECT_FALSE(w.shows("loading"));
    EXPECT_FALSE(w.shows("error"));
    EXPECT_FALSE(w.shows("message"));
    // Leaving drops the earlier match as well, and the late reply must not fill these in again.
    EXPECT_FALSE(GameConfig::game_openBetInfo);
    EXPECT_FALSE(GameConfig::game_table);
    EXPECT_EQ(w.clientCoins(), coins);
}

TEST(Matchmaking, RetryOfOtherDrawsTheCountAgainAndKeepsOneMatch) {
    // The test keeps its own handle on the random source to change the draws in the middle of the
    // run.
    auto random = std::make_shared<plat::ScriptedRandom>(std::vector<double>{0.0});
    testing_support::AppOptions o;
    o.headless.random = random;
    World w(50000, o);
    gs::ReplyScript lost;
    lost.ioError = true;  // the server opens the match, its answer is lost
    const OpenBetInfo last = rematch(w, false, lost);
    EXPECT_EQ(GameConfig::change_enemy_remind, 5);
    w.h->advanceFrames(1);
    ASSERT_TRUE(w.shows("reconnect"));
    EXPECT_EQ(EventManager::instance().count(GameEvent::GAME_RECONNECT_EVENT), 1u);

    // Changed just before the retry, so a count of 12 instead of 5 proves a fresh draw, made
    // within the tap itself.
    random->script({0.99});
    ASSERT_TRUE(w.h->tap("reconnect/panel/btn_reconnect"));
    EXPECT_EQ(GameConfig::change_enemy_remind, 12);
    EXPECT_EQ(w.lastOpenBet()["exclude"], last.enemy_uuid);
    w.h->advanceFrames(1);
    EXPECT_EQ(phase(w), TxtLangTransfer::SEARCHING_ENEMY());
    EXPECT_EQ(EventManager::instance().count(GameEvent::GAME_RECONNECT_EVENT), 0u);
    // Three requests were sent, but the retry gets the match the server had already opened: 50000
    // - 1000 - 1000 = 48000.
    EXPECT_EQ(w.serverCoins(), 50000 - 2 * 1000) << "two matches, each one ante";
}

}  // namespace
