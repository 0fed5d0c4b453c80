// The battle screen around the duel: the background, giving up, bad replies, what the
// screen leaves behind when it goes and its columns in a wide or narrow window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleWorld.h"
#include "Protocol.h"
#include "e2e/TooDeepReply.h"
#include "item/BtnCall.h"
#include "item/BtnFold.h"
#include "item/DecisionTiemr.h"
#include "item/Loading.h"
#include "item/Poker.h"
#include "lib/QuenboCoin.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenService.h"
#include "ui/PlayerPorkerAll.h"
#include "util/EventManager.h"

using battletest::Battle;
using battletest::card;
using battletest::winningDeal;
using EnumS = EnumStatus;

namespace {

std::shared_ptr<DecisionTiemr> countdown(Battle& w) {
    return w.part<DecisionTiemr>("timer");
}

void pauseFor(Battle& w, std::int64_t ms) {
    w.h->backend().deactivate();
    w.h->advanceFrames(1);
    w.h->advanceMs(ms);
    w.h->backend().activate();
    w.h->advanceFrames(1);
}

TEST(BattleLifecycle, PauseOfFiveSecondsShiftsTheDecisionCountdown) {
    Battle w;
    w.enterMatch(winningDeal());
    ASSERT_TRUE(w.runUntil([&] { return playerTurn(w); }));
    const std::int64_t start = w.now();
    w.h->advanceMs(3000);
    const int shown = countdown(w)->m_nCountTime;
    pauseFor(w, 5000);
    EXPECT_EQ(countdown(w)->m_nCountTime, shown) << "the count stands still in the background";
    EXPECT_EQ(w.h->currentScreen(), EnumSection::SECTION_BATTLE);
    ASSERT_TRUE(w.runUntil([&] { return !w.battle()->actionQueue().empty(); }, 30000));
    // 11 s of countdown, 5 s away, and the second under way counted again in full.
    EXPECT_GE(w.now() - start, 16000);
    EXPECT_LE(w.now() - start, 17100);
    EXPECT_EQ(w.battle()->actionQueue(), (std::vector<std::string>{"call"}));
    // The duel goes on: the opponent answers and the round reaches the server.
    ASSERT_TRUE(w.runUntil([&] { return w.requestCount(gs::GAME_FIRST_BET) == 1; }));
}

TEST(BattleLifecycle, PauseInsideTheActionGapDelaysTheNextTurnByAFullGap) {
    Battle w;
    w.enterMatch(winningDeal());
    ASSERT_TRUE(w.runUntil([&] { return playerTurn(w); }));
    ASSERT_TRUE(w.tapObject(w.bar()->callButton()));
    const std::int64_t called = w.now();
    w.h->advanceMs(400);
    pauseFor(w, 5000);
    const std::int64_t resumed = w.now();
    ASSERT_TRUE(w.runUntil([&] { return w.enemy()->turnSign()->visible(); }, 5000));
    EXPECT_GE(w.now() - resumed, 1000 - 20);
    EXPECT_LE(w.now() - resumed, 1000 + 40);
    EXPECT_GT(w.now() - called, 6000);
}

TEST(BattleLifecycle, PauseOfTwentyOneSecondsGivesUpSignsInAndShowsTheLobby) {
    Battle w;
    w.enterMatch(winningDeal());
    ASSERT_TRUE(w.runUntil([&] { return playerTurn(w); }));
    const auto signins = w.requestCount(gs::USER_SIGNIN);
    const long lobbyObjects = w.lobbyObjects;
    pauseFor(w, 21000);
    EXPECT_EQ(w.h->currentScreen(), EnumSection::SECTION_LOBBY);
    EXPECT_TRUE(w.shows("message"));
    EXPECT_EQ(w.text("message/panel/txt_msg"), "\n比賽中斷\n\n離開超過20秒視同放棄!");
    w.h->advanceFrames(3);
    EXPECT_EQ(w.requestCount(gs::USER_SIGNIN), signins + 1);
    EXPECT_EQ(w.requestCount(gs::GAME_FIRST_BET), 0u) << "nothing more is sent for the match";
    // The given-up match was settled at that sign-in, as a loss.
    const auto p = *w.server->player(lobbytest::kUuid);
    EXPECT_EQ(GameConfig::game_playerInfo->coin(), static_cast<double>(p.coin));
    EXPECT_EQ(GameConfig::game_playerRecord()->lose, p.lose);
    ASSERT_TRUE(w.h->tap("message/panel/btn_ok"));
    w.h->advanceMs(5000);
    EXPECT_EQ(w.h->currentScreen(), EnumSection::SECTION_LOBBY);
    EXPECT_EQ(w.h->liveObjectsBesideTopBar(), lobbyObjects);
}

TEST(BattleLifecycle, AnActivateWithoutADeactivateGivesNothingUp) {
    Battle w;
    w.enterMatch(winningDeal());
    ASSERT_TRUE(w.runUntil([&] { return playerTurn(w); }));
    pauseFor(w, 3000);
    // Much later, a resume that no pause came before.
    w.h->advanceMs(30000);
    w.h->backend().activate();
    w.h->advanceFrames(1);
    EXPECT_EQ(w.h->currentScreen(), EnumSection::SECTION_BATTLE);
}

// A reply of a duel route changed on the way; the match stops at that step with its text.
struct BadReply {
    std::string name;
    int route;
    gs::ReplyScript script;
    const char* text;  // the start of the error panel's text
    // The player folds at the first turn, so that the first bet's reply is the one that
    // settles (result 2).
    bool fold = false;
    // The broken reply settled the match on the server.
    bool settles() const { return fold || route == gs::GAME_SECOND_BET; }
};

gs::ReplyScript setKey(const std::string& key, nlohmann::json value) {
    gs::ReplyScript s;
    s.setKeys[key] = std::move(value);
    return s;
}
gs::ReplyScript dropKey(const std::string& key) {
    gs::ReplyScript s;
    s.dropKeys = {key};
    return s;
}

gs::ReplyScript tooDeep() {
    gs::ReplyScript s;
    s.rawBody = e2e::tooDeepReplyBody();
    return s;
}

// A round's first mover and the opponent's cap: read loosely, a missing or text value would
// be 0 (the sides swapped, or an opponent folding four aces).
std::vector<BadReply> badRoundFields() {
    const std::vector<std::pair<const char*, nlohmann::json>> values = {
        {"text", "1"},
        {"null", nullptr},
        {"a fraction", 0.5},
        {"negative", -1},
        {"past any table", 2147483647}};
    std::vector<BadReply> out;
    for (const auto& [route, text] :
         {std::pair{gs::GAME_PICK, "onPick "}, std::pair{gs::GAME_BUYING, "onBuying "}}) {
        for (const char* key : {"whos_turn", "enemy_max_multiple"}) {
            const std::string where =
                std::string(route == gs::GAME_PICK ? "pick" : "buying") + ": " + key + " ";
            out.push_back({where + "missing", route, dropKey(key), text});
            for (const auto& [what, value] : values)
                out.push_back({where + what, route, setKey(key, value), text});
        }
    }
    // One past the table's ratio caps (3 in round one, 6 in round two), and two past.
    out.push_back({"pick: a cap past the table's", gs::GAME_PICK, setKey("enemy_max_multiple", 4),
                   "onPick "});
    out.push_back({"buying: a cap past the table's", gs::GAME_BUYING,
                   setKey("enemy_max_multiple", 7), "onBuying "});
    out.push_back(
        {"buying: the opponent first as 2", gs::GAME_BUYING, setKey("whos_turn", 2), "onBuying "});
    return out;
}

std::vector<BadReply> badReplies() {
    return {
        {"pick: one shown card", gs::GAME_PICK, setKey("enemy_pick", {3}), "onPick "},
        {"pick: a card out of range", gs::GAME_PICK, setKey("enemy_pick", {3, 99}), "onPick "},
        {"pick: no shown cards", gs::GAME_PICK, dropKey("enemy_pick"), "onPick "},
        {"first bet: no coins", gs::GAME_FIRST_BET, dropKey("player_coin"), "FirstBet 1"},
        {"first bet: no exchange count", gs::GAME_FIRST_BET, dropKey("enemy_buying_amount"),
         "FirstBet 1"},
        {"first bet after a fold: no outcome", gs::GAME_FIRST_BET, dropKey("winlose"), "FirstBet 2",
         true},
        {"first bet after a fold: no coins", gs::GAME_FIRST_BET, dropKey("player_coin"),
         "FirstBet 2", true},
        {"first bet after a fold: no level", gs::GAME_FIRST_BET, dropKey("level"), "FirstBet 2",
         true},
        {"first bet after a fold: no record", gs::GAME_FIRST_BET, dropKey("player_record"),
         "FirstBet 2", true},
        {"first bet after a fold: experience as text", gs::GAME_FIRST_BET, setKey("exp", "many"),
         "FirstBet 2", true},
        {"buying: too few new cards", gs::GAME_BUYING,
         setKey("player_replace_cards", nlohmann::json::array()), "onBuying "},
        {"buying: a card out of range", gs::GAME_BUYING, setKey("/player_cards/0", -1),
         "onBuying "},
        {"buying: no hand", gs::GAME_BUYING, dropKey("player_cards"), "onBuying "},
        {"second bet: four cards", gs::GAME_SECOND_BET, setKey("enemy_cards", {1, 2, 3, 4}),
         "SecondBet1"},
        {"second bet: a card out of range", gs::GAME_SECOND_BET, setKey("/enemy_cards/0", 53),
         "SecondBet1"},
        {"second bet: no outcome", gs::GAME_SECOND_BET, dropKey("winlose"), "SecondBet1"},
        // Ante 100 and ratio caps 3 and 6: no match at the table moves 10,000 antes.
        {"second bet: an outcome no table reaches", gs::GAME_SECOND_BET, setKey("winlose", 1000000),
         "SecondBet1"},
        {"second bet: a loss no table reaches", gs::GAME_SECOND_BET, setKey("winlose", -1e300),
         "SecondBet1"},
        {"first bet after a fold: an outcome no table reaches", gs::GAME_FIRST_BET,
         setKey("winlose", 10000000), "FirstBet 2", true},
        // Nested far too deep: the code can't be read, so it is no code the step handles.
        {"first bet: nested too deep", gs::GAME_FIRST_BET, tooDeep(), "FirstBet 0"},
        {"second bet: nested too deep", gs::GAME_SECOND_BET, tooDeep(), "SecondBet0"},
    };
}

void foldWhenAsked(Battle& w) {
    if (playerTurn(w)) w.tapObject(w.bar()->foldButton());
}

void callWhenAsked(Battle& w) {
    if (playerTurn(w)) w.tapObject(w.bar()->callButton());
    auto ok = w.bar() ? w.bar()->okButton() : nullptr;
    if (w.status() == EnumS::STATUS_BUYING && ok && ok->visible() && w.bar()->visible()) {
        // One card exchanged, so that a reply can bring too few.
        w.tapObject(w.player()->row()->m_arCard.at(2));
        w.tapObject(ok);
    }
}

// The match stops at the broken reply's step with its text, sends nothing more, and the
// back key leaves it, settled once.
void stopsTheMatchThere(const BadReply& c) {
    SCOPED_TRACE(c.name);
    Battle w;
    w.enterMatch(winningDeal());
    const long lobbyObjects = w.lobbyObjects;
    const auto before = *w.server->player(lobbytest::kUuid);
    w.server->script(c.route, c.script);
    const auto sent = [&] { return w.requestCount(c.route); };
    ASSERT_TRUE(w.runUntil(
        [&] {
            if (c.fold) {
                foldWhenAsked(w);
            } else {
                callWhenAsked(w);
            }
            return sent() == 1 && w.shows("error");
        },
        90000));
    if (c.fold) {
        EXPECT_EQ(w.lastRequest(gs::GAME_FIRST_BET)["fold"], 0);
    }
    EXPECT_EQ(w.text("error/panel/txt_msg").rfind(c.text, 0), 0u) << w.text("error/panel/txt_msg");
    const std::string stopped = w.status();
    // The mailbox's poll of every minute goes on; the match sends nothing more.
    const auto matchCalls = [&] {
        return w.server->requests().size() - w.requestCount(gs::PRIZE_AMOUNT);
    };
    const auto requests = matchCalls();
    w.h->advanceMs(30000);
    EXPECT_EQ(w.status(), stopped);
    EXPECT_EQ(matchCalls(), requests) << "nothing more is sent";
    const auto settled = *w.server->player(lobbytest::kUuid);
    if (c.settles()) {
        EXPECT_EQ(settled.win + settled.lose, before.win + before.lose + 1);
    }

    // The back key leaves the stopped match: sign-in, then the lobby.
    ASSERT_TRUE(w.h->tap("error/panel/btn_ok"));
    w.h->backKey();
    EXPECT_EQ(w.h->currentScreen(), EnumSection::SECTION_LOBBY);
    w.h->advanceMs(1000);
    const auto after = *w.server->player(lobbytest::kUuid);
    EXPECT_EQ(GameConfig::game_playerInfo->coin(), static_cast<double>(after.coin));
    // Settled once: by the report that settles, or else as given up at the sign-in.
    EXPECT_EQ(after.win + after.lose, before.win + before.lose + 1);
    if (c.settles()) {
        // The sign-in settles nothing again.
        EXPECT_EQ(after.coin, settled.coin);
        EXPECT_EQ(after.win + after.lose, settled.win + settled.lose);
    }
    EXPECT_EQ(w.h->liveObjectsBesideTopBar(), lobbyObjects);
}

TEST(BattleLifecycle, BadRepliesAtEachRouteStopTheMatchAndTheBackKeyLeaves) {
    for (const auto& c : badReplies()) stopsTheMatchThere(c);
}

TEST(BattleLifecycle, ARoundsFirstMoverOrCapThatIsNoWholeNumberOfTheTableStopsTheMatch) {
    for (const auto& c : badRoundFields()) stopsTheMatchThere(c);
}

// The fold reply's hand is not used by the client: a broken one neither stops the match
// nor is read as card indexes.
TEST(BattleLifecycle, AFoldReplysHandIsNotReadSoABrokenOneEndsTheMatchAsUsual) {
    const std::vector<std::pair<const char*, gs::ReplyScript>> cases = {
        {"too few cards", setKey("player_cards", {1, 2})},
        {"a card out of range", setKey("/player_cards/0", 99)},
        {"no hand", dropKey("player_cards")},
    };
    for (const auto& [name, script] : cases) {
        SCOPED_TRACE(name);
        Battle w;
        w.enterMatch(winningDeal());
        const auto before = *w.server->player(lobbytest::kUuid);
        w.server->script(gs::GAME_FIRST_BET, script);
        ASSERT_TRUE(w.runUntil(
            [&] {
                foldWhenAsked(w);
                return w.status() == EnumS::STATUS_SHOW_RESULT_PANEL;
            },
            60000));
        w.h->advanceMs(4000);
        EXPECT_FALSE(w.shows("error"));
        EXPECT_TRUE(w.result()->visible());
        const auto after = *w.server->player(lobbytest::kUuid);
        EXPECT_EQ(after.lose, before.lose + 1);
        EXPECT_EQ(GameConfig::game_playerInfo->coin(), static_cast<double>(after.coin));
        EXPECT_EQ(w.footer()->coin()->m_nCoinValue, static_cast<double>(after.coin));
    }
}

TEST(BattleLifecycle, BackKeyDuringPlayDoesNothing) {
    Battle w;
    w.enterMatch(winningDeal());
    ASSERT_TRUE(w.runUntil([&] { return playerTurn(w); }));
    w.h->backKey();
    EXPECT_EQ(w.h->currentScreen(), EnumSection::SECTION_BATTLE);
}

TEST(BattleLifecycle, LeavingByTheResultPanelsLobbyButtonFreesTheScreen) {
    Battle w;
    w.enterMatch(winningDeal());
    const long lobbyObjects = w.lobbyObjects;
    ASSERT_TRUE(w.runUntil(
        [&] {
            callWhenAsked(w);
            return w.result() && w.result()->visible() && w.result()->m_mcLobby &&
                   !w.result()->m_mcMask->visible();
        },
        120000));
    ASSERT_TRUE(w.tapObject(w.result()->m_mcLobby));
    EXPECT_EQ(w.h->currentScreen(), EnumSection::SECTION_LOBBY);
    w.h->advanceMs(5000);
    EXPECT_EQ(w.h->liveObjectsBesideTopBar(), lobbyObjects);
}

TEST(BattleLifecycle, AReportRepliedAfterTheGiveUpChangesNothingAndItsRetryIsGone) {
    Battle w;
    w.enterMatch(winningDeal());
    gs::ReplyScript late;
    late.delayMs = 25000;
    w.server->script(gs::GAME_FIRST_BET, late);
    ASSERT_TRUE(w.runUntil([&] { return playerTurn(w); }));
    ASSERT_TRUE(w.tapObject(w.bar()->foldButton()));
    ASSERT_EQ(w.requestCount(gs::GAME_FIRST_BET), 1u);
    auto& bus = EventManager::instance();
    EXPECT_EQ(bus.count(GameEvent::GAME_RECONNECT_EVENT), 1u) << "the report's retry";
    pauseFor(w, 21000);
    ASSERT_EQ(w.h->currentScreen(), EnumSection::SECTION_LOBBY);
    EXPECT_EQ(bus.count(GameEvent::GAME_RECONNECT_EVENT), 1u) << "only the sign-in's";
    // The report's reply arrives, then the sign-in's: the given-up match stores nothing.
    w.h->advanceMs(6000);
    EXPECT_FALSE(GameConfig::game_1stBetInfo2);
    EXPECT_FALSE(GameConfig::game_1stBetInfo1);
    EXPECT_EQ(bus.count(GameEvent::GAME_RECONNECT_EVENT), 0u);
    EXPECT_EQ(w.h->currentScreen(), EnumSection::SECTION_LOBBY);
    EXPECT_FALSE(w.shows("error"));
    const auto p = *w.server->player(lobbytest::kUuid);
    EXPECT_EQ(GameConfig::game_playerInfo->coin(), static_cast<double>(p.coin));
}

TEST(BattleLifecycle, TheExitStopsOnlyItsOwnTweens) {
    Battle w;
    w.enterMatch(winningDeal());
    ASSERT_TRUE(w.runUntil([&] { return playerTurn(w); }));
    auto loading = std::dynamic_pointer_cast<Loading>(w.h->find("loading"));
    ASSERT_TRUE(loading);
    auto& tweens = *w.h->backend().tweens();
    ASSERT_TRUE(tweens.isTweening(loading->coin().get()));
    pauseFor(w, 21000);
    ASSERT_EQ(w.h->currentScreen(), EnumSection::SECTION_LOBBY);
    EXPECT_TRUE(tweens.isTweening(loading->coin().get())) << "the loading coin bobs on";
    w.h->advanceMs(3000);
    EXPECT_TRUE(tweens.isTweening(loading->coin().get()));
}

TEST(BattleLifecycle, ARematchLeavesNothingOfTheOldScreenBehind) {
    Battle w;
    w.server->fixNextDeal(winningDeal());
    w.startUp();
    ASSERT_TRUE(w.h->tap(battletest::row(Battle::kTable)));
    ASSERT_TRUE(
        w.runUntil([&] { return w.h->currentScreen() == EnumSection::SECTION_CONNECTING; }, 1000));
    const long connecting = w.h->liveObjectsBesideTopBar();
    ASSERT_TRUE(w.runUntil(
        [&] {
            callWhenAsked(w);
            return w.result() && w.result()->visible() && !w.result()->m_mcMask->visible();
        },
        120000));
    GameConfig::change_enemy_remind = 5;
    ASSERT_TRUE(w.tapObject(w.result()->m_mcAgain));
    ASSERT_EQ(w.h->currentScreen(), EnumSection::SECTION_CONNECTING);
    EXPECT_EQ(w.h->liveObjectsBesideTopBar(), connecting);
}

TEST(BattleLifecycle, PauseDuringTheOpponentsDelayWaitsTheWholeDelayAgain) {
    Battle w;
    w.enterMatch(winningDeal());
    ASSERT_TRUE(w.runUntil([&] { return playerTurn(w); }));
    ASSERT_TRUE(w.tapObject(w.bar()->callButton()));
    ASSERT_TRUE(w.runUntil([&] { return w.enemy()->turnSign()->visible(); }, 3000));
    // Round one's 10 s with r 0.5: the opponent waits 5000 ms.
    w.h->advanceMs(2000);
    pauseFor(w, 5000);
    const std::int64_t resumed = w.now();
    ASSERT_TRUE(w.runUntil([&] { return w.battle()->actionQueue().size() == 2; }, 10000));
    EXPECT_NEAR(static_cast<double>(w.now() - resumed), 5000, 40);
}

TEST(BattleLifecycle, AGiveUpOnTheResultPanelLeavesWithoutTheMessage) {
    Battle w;
    w.enterMatch(winningDeal());
    ASSERT_TRUE(w.runUntil(
        [&] {
            callWhenAsked(w);
            return w.result() && w.result()->visible();
        },
        120000));
    const long lobbyObjects = w.lobbyObjects;
    pauseFor(w, 20001);
    EXPECT_EQ(w.h->currentScreen(), EnumSection::SECTION_LOBBY);
    EXPECT_FALSE(w.shows("message"));
    w.h->advanceMs(5000);
    EXPECT_EQ(w.h->liveObjectsBesideTopBar(), lobbyObjects);
}

// The columns of the battle screen in a window wider or narrower than the design's 720:
// centred parts at 360 + d, the left-aligned ones at d and the countdown at 580 + d, d being
// the window's offset, on entering the screen and after a resize while it is up.
TEST(BattleLifecycle, ColumnsFollowTheWindowsOffset) {
    struct Size {
        double width, height;
        double offset;  // the offset that window gives
    };
    struct Case {
        Size start;
        Size resized;
    };
    const std::vector<Case> cases = {
        {{720, 1280, 0}, {960, 1280, 120}},
        {{960, 1280, 120}, {1200, 1280, 240}},
        {{540, 640, 180}, {720, 1280, 0}},
        {{360, 1280, -180}, {540, 640, 180}},
    };
    const std::vector<std::pair<const char*, double>> columns = {
        {"bg", 360},   {"status", 360}, {"cover", 360},   {"marquee", 360}, {"result", 360},
        {"player", 0}, {"enemy", 0},    {"actionBar", 0}, {"footer", 0},    {"timer", 580},
    };
    const auto expectColumns = [&](Battle& w, double d) {
        ASSERT_DOUBLE_EQ(GameConfig::object_adjuct_position_x, d);
        for (const auto& [name, x] : columns) {
            SCOPED_TRACE(name);
            auto part = w.h->find(battletest::kBattle + name);
            ASSERT_TRUE(part);
            EXPECT_DOUBLE_EQ(part->x(), x + d);
        }
        // Only across: the countdown and the result panel keep their heights.
        EXPECT_DOUBLE_EQ(w.h->find(battletest::kBattle + "timer")->y(), 540);
        EXPECT_DOUBLE_EQ(w.h->find(battletest::kBattle + "result")->y(), 500);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start.width) + "x" + std::to_string(c.start.height));
        auto options = battletest::withRandom(0.5);
        options.headless.stageWidth = c.start.width;
        options.headless.stageHeight = c.start.height;
        Battle w(options);
        w.enterMatch(winningDeal());
        ASSERT_TRUE(w.runUntil([&] { return playerTurn(w); }));
        expectColumns(w, c.start.offset);
        w.h->backend().resize(c.resized.width, c.resized.height);
        w.h->advanceFrames(1);
        expectColumns(w, c.resized.offset);
    }
}

}  // namespace
