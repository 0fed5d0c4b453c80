/*
 * Drives the lobby end to end: which table rows a balance brings up, which are covered, and how a
 * tap ends in the connecting screen, a prompt, an error or a retry. Each World starts with a coin
 * balance, and startUp leads straight to the lobby, where rows are addressed by table id. The
 * server's coins and the client's can be set apart, which is how refusals are provoked. GameConfig
 * and EventManager are shared by the whole process, so several tests also check that flags are
 * cleared and listener counts return to where they were.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LobbyWorld.h"
#include "item/TableItemRenderer.h"
#include "lib/TxtLangTransfer.h"
#include "model/GameTable.h"
#include "model/OpenBetInfo.h"
#include "platform/backend/headless/RecordingAnalytics.h"
#include "platform/backend/headless/RecordingSound.h"
#include "platform/display/Clip.h"
#include "platform/display/DisplayTree.h"
#include "platform/display/TouchScroller.h"
#include "section/SectionLobby.h"
#include "ui/TableList.h"

using lobbytest::row;
using lobbytest::World;
using S = EnumSection;

namespace {

// Table ids in the order of the list's rows, from the top down. The result is empty when the
// current screen is not a lobby, so a comparison fails instead of crashing.
std::vector<int> rowIds(World& w) {
    auto lobby = std::dynamic_pointer_cast<SectionLobby>(w.h->sectionAll()->currentScreen());
    std::vector<int> ids;
    if (!lobby) return ids;
    for (const auto& r : lobby->tableList()->rows()) ids.push_back(r->m_nIndex());
    return ids;
}

// A covered row still takes taps, but answers with a prompt instead of opening its table.
bool masked(World& w, int id) {
    return w.shows(row(id) + "/art/table_mask");
}

// Names of the recorded sounds in the order they were played, start-up included, so callers look
// at the last one or compare sizes.
std::vector<std::string> effects(World& w) {
    std::vector<std::string> out;
    for (const auto& play : w.h->sound().plays()) out.push_back(play->soundName());
    return out;
}

// Tables of the local server, by their limits: 1 [1000, 60000], 2 [5000, 300000],
// 3 [10000, 600000] (ante 1000), 4 [60000, 3000000], 5 [100000, 6000000], 6 [500000, ...].
TEST(Lobby, StartUpLeadsToRowsForThePlayersCoins) {
    World w(50000);
    w.startUp();
    // 50000 lies within the limits of tables 1, 2 and 3. Table 4, which asks for 60000, is shown
    // as the next one up, but covered.
    EXPECT_EQ(rowIds(w), (std::vector<int>{4, 3, 2, 1}));
    EXPECT_TRUE(masked(w, 4));
    for (int id : {3, 2, 1}) EXPECT_FALSE(masked(w, id)) << id;
    // Stacked top to bottom from the list top, each row as high as its art plus the gap.
    double y = TableList::kListTop;
    for (int id : {4, 3, 2, 1}) {
        auto node = w.h->find(row(id));
        ASSERT_TRUE(node);
        EXPECT_DOUBLE_EQ(plat::globalBounds(*node).y, y) << id;
        y += node->height() + TableList::kGap;
    }
    EXPECT_EQ(w.text(row(3) + "/art/txt_bet"), TxtLangTransfer::BASE_BET() + "1,000");
    EXPECT_EQ(w.text(row(3) + "/art/txt_min"), TxtLangTransfer::MIN_LIMIT() + "10,000");
    EXPECT_EQ(w.text(row(3) + "/art/txt_max"), TxtLangTransfer::MAX_LIMIT() + "600,000");
    // Table 4's maximum of 3,000,000 is shortened to "3M", while table 3's 600,000 above is
    // written out.
    EXPECT_EQ(w.text(row(4) + "/art/txt_max"), TxtLangTransfer::MAX_LIMIT() + "3M");
    EXPECT_TRUE(w.shows(row(3) + "/art/city_EN"));
    EXPECT_FALSE(w.shows(row(3) + "/art/city_TW"));
    auto art = std::dynamic_pointer_cast<plat::Clip>(w.h->find(row(3) + "/art"));
    ASSERT_TRUE(art);
    EXPECT_EQ(art->currentFrame(), 3);
}

TEST(Lobby, ChineseRowsShowTheChineseNameAndUnitTexts) {
    testing_support::AppOptions o;
    o.language = "zh-TW";
    World w(50000, o);
    w.startUp();
    EXPECT_TRUE(w.shows(row(3) + "/art/city_TW"));
    EXPECT_FALSE(w.shows(row(3) + "/art/city_EN"));
    // 萬 is ten thousand, so 10000 reads "1萬" and 600000 reads "60萬". The ante of 1000 is below one
    // unit and stays plain, without the comma of the English text.
    EXPECT_EQ(w.text(row(3) + "/art/txt_min"), TxtLangTransfer::MIN_LIMIT() + "1萬");
    EXPECT_EQ(w.text(row(3) + "/art/txt_max"), TxtLangTransfer::MAX_LIMIT() + "60萬");
    EXPECT_EQ(w.text(row(3) + "/art/txt_bet"), TxtLangTransfer::BASE_BET() + "1000");
}

TEST(Lobby, TapOnAUsableRowOpensTheMatchAndLeadsThroughMatchmakingToTheBattle) {
    World w(50000);
    w.startUp();
    GameConfig::bAgain = true;  // left over from an earlier result: no effect here
    const auto viewsBefore = w.h->backend().analytics().screenViews().size();
    ASSERT_TRUE(w.h->tap(row(3)));

    ASSERT_EQ(w.openBets(), 1u);
    // Compares the whole body, so an extra or missing field fails as well as a wrong value.
    EXPECT_EQ(w.lastOpenBet(), (nlohmann::json{{"token", *GameConfig::game_playerInfo->token()},
                                               {"table_id", 3},
                                               {"assign", ""},
                                               {"exclude", ""}}));
    const auto views = w.h->backend().analytics().screenViews();
    ASSERT_EQ(views.size(), viewsBefore + 1);
    // The tap logs a view named after the table's ante of 1000, not after a screen.
    EXPECT_EQ(views.back(), "1000");
    EXPECT_EQ(effects(w).back(), "000");
    EXPECT_TRUE(w.shows("loading"));
    EXPECT_FALSE(GameConfig::bAgain);
    ASSERT_TRUE(GameConfig::game_table);
    EXPECT_EQ(GameConfig::game_table->id, 3);

    // The reply takes effect on the next frame; until then the lobby stays up under the loading
    // overlay.
    w.h->advanceFrames(1);
    EXPECT_EQ(w.h->currentScreen(), S::SECTION_CONNECTING);
    EXPECT_FALSE(w.shows("loading"));
    const auto match = w.server->openMatch(lobbytest::kUuid);
    ASSERT_TRUE(match);
    EXPECT_EQ(match->tableId, 3);
    ASSERT_TRUE(GameConfig::game_openBetInfo);
    EXPECT_EQ(GameConfig::game_openBetInfo->game_id, match->id);
    EXPECT_EQ(GameConfig::game_openBetInfo->player_cards, match->playerCards);
    // The server takes the ante when it opens the match: 50000 - 1000 = 49000.
    EXPECT_EQ(w.serverCoins(), 49000);
    EXPECT_EQ(w.clientCoins(), 50000) << "the battle screen takes the ante itself";

    w.h->advanceMs(5000);  // longer than both phases
    EXPECT_EQ(w.h->currentScreen(), S::SECTION_BATTLE);
    EXPECT_EQ(w.openBets(), 1u) << "the first entry sends no request of its own";
}

TEST(Lobby, RefusedOpenBetsKeepThePlayerInTheLobby) {
    struct Case {
        const char* what;
        std::int64_t serverCoins;  // the client still believes 50000
        int forced;                // a code forced on the reply, 1 for none
        std::string panel;         // "message" or "error"
        std::string text;
        bool yesNo;
    };
    // All three tap table 3, whose limits are 10000 to 600000. The server's 9000 falls below them
    // and its 700000 above, while the client's 50000 fits, so the row lets the tap through and the
    // refusal comes from the server.
    const std::vector<Case> cases = {
        {"-6: coins short", 9000, 1, "message", TxtLangTransfer::COIN_NOT_ENOUGH(), true},
        {"-7: coins above the limit", 700000, 1, "message", TxtLangTransfer::COIN_OVER_MAX_LIMIT(),
         false},
        {"0: not handled", 50000, 0, "error", "onOpenBet 0\nName :Tester\nUUID: ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World w(50000);
        w.startUp();
        // Changed only after sign-in, so the client doesn't learn of the new balance.
        w.setServerCoins(c.serverCoins);
        if (c.forced != 1) w.server->forceResult(gs::GAME_OPEN_BET, c.forced);
        // Set beforehand, so that the check below proves the flag is cleared and wasn't merely
        // false all along.
        GameConfig::bOther = true;
        ASSERT_TRUE(w.h->tap(row(3)));
        w.h->advanceFrames(1);

        EXPECT_EQ(w.h->currentScreen(), S::SECTION_LOBBY);
        EXPECT_FALSE(w.shows("loading"));
        ASSERT_TRUE(w.shows(c.panel));
        // rfind from position 0 finds the text only at the very start, so this tests a prefix. The
        // error text runs on after "UUID: ", and the table leaves that part out.
        EXPECT_EQ(w.text(c.panel + "/panel/txt_msg").rfind(c.text, 0), 0u)
            << w.text(c.panel + "/panel/txt_msg");
        if (c.panel == "message") {
            EXPECT_EQ(w.shows("message/panel/btn_yes"), c.yesNo);
            EXPECT_EQ(w.shows("message/panel/btn_ok"), !c.yesNo);
        }
        EXPECT_FALSE(w.server->openMatch(lobbytest::kUuid));
        EXPECT_EQ(w.serverCoins(), c.serverCoins);
        // The chosen table stays set after a refusal; only the match info remains empty.
        ASSERT_TRUE(GameConfig::game_table);
        EXPECT_EQ(GameConfig::game_table->id, 3);
        EXPECT_FALSE(GameConfig::game_openBetInfo);
        EXPECT_FALSE(GameConfig::bAgain || GameConfig::bOther);
        EXPECT_FALSE(masked(w, 3));
        // The listener for a retry exists while a request is open, so none may be left once the
        // reply has been handled.
        EXPECT_EQ(EventManager::instance().count(GameEvent::GAME_RECONNECT_EVENT), 0u);
    }
}

TEST(Lobby, CoveredRowsAnswerWithTheirOwnPrompt) {
    struct Case {
        // 64 bits wide, because the last case's 3,000,000,000 doesn't fit a 32-bit integer.
        std::int64_t coins;
        int tap;
        std::string text;
        bool yesNo;
    };
    // Coins that fit no table show tables 2 and 1, both covered.
    for (const Case& c : {Case{500, 1, TxtLangTransfer::COIN_NOT_ENOUGH(), true},
                          Case{500, 2, TxtLangTransfer::COIN_NOT_ENOUGH(), true},
                          Case{3000000000, 2, TxtLangTransfer::COIN_OVER_MAX_LIMIT(), false}}) {
        SCOPED_TRACE(std::to_string(c.coins) + " tap " + std::to_string(c.tap));
        World w(c.coins);
        w.startUp();
        // 500 is below every minimum and 3,000,000,000 above the maximum of both tables shown, so
        // the two extremes give the same rows and differ only in the prompt.
        EXPECT_EQ(rowIds(w), (std::vector<int>{2, 1}));
        EXPECT_TRUE(masked(w, 1));
        EXPECT_TRUE(masked(w, 2));
        // Start-up may already have played sounds, so only growth from here on counts.
        const auto effectsBefore = effects(w).size();
        ASSERT_TRUE(w.h->tap(row(c.tap)));
        EXPECT_EQ(w.text("message/panel/txt_msg"), c.text);
        EXPECT_EQ(w.shows("message/panel/btn_yes"), c.yesNo);
        EXPECT_EQ(w.openBets(), 0u);
        EXPECT_EQ(effects(w).size(), effectsBefore) << "the prompts play no effect";
    }
}

TEST(Lobby, ACoinChangeSwapsWhatARowsTapDoes) {
    World w(500);
    w.startUp();
    ASSERT_TRUE(masked(w, 1));
    // A claimed prize, say: the row becomes usable and opens its table.
    w.setServerCoins(2000);
    GameConfig::game_playerInfo->coin(2000);
    // No frame is advanced in between: the rows react to the coin change itself. 2000 reaches
    // table 1's minimum of 1000 but not table 2's 5000.
    EXPECT_FALSE(masked(w, 1));
    EXPECT_TRUE(masked(w, 2));
    ASSERT_TRUE(w.h->tap(row(1)));
    EXPECT_EQ(w.openBets(), 1u);
    EXPECT_FALSE(w.shows("message"));
    w.h->advanceFrames(1);
    ASSERT_EQ(w.h->currentScreen(), S::SECTION_CONNECTING);

    // Back in a new lobby, the coins drop below the minimum: the prompt, and no request.
    w.h->backKey();
    ASSERT_EQ(w.h->currentScreen(), S::SECTION_LOBBY);
    // Uncovers the row first, so that the drop to 100 below is a real change from usable to
    // covered.
    GameConfig::game_playerInfo->coin(2000);
    ASSERT_FALSE(masked(w, 1));
    GameConfig::game_playerInfo->coin(100);
    EXPECT_TRUE(masked(w, 1));
    ASSERT_TRUE(w.h->tap(row(1)));
    EXPECT_EQ(w.openBets(), 1u);
    EXPECT_EQ(w.text("message/panel/txt_msg"), TxtLangTransfer::COIN_NOT_ENOUGH());
    // Raised past table 1's maximum of 60000 while the first prompt is still open. The row stays
    // covered, but its next tap must give the other prompt.
    GameConfig::game_playerInfo->coin(90000000);
    ASSERT_TRUE(w.h->tap("message/panel/btn_no"));
    ASSERT_TRUE(w.h->tap(row(1)));
    EXPECT_EQ(w.text("message/panel/txt_msg"), TxtLangTransfer::COIN_OVER_MAX_LIMIT());
    EXPECT_EQ(w.openBets(), 1u);
}

TEST(Lobby, RefreshRebuildsTheLobbyOnceForTheNewCoins) {
    World w(50000);
    w.startUp();
    // A weak pointer, so the test doesn't keep the old lobby alive itself; expired() then shows
    // that the refresh really freed it.
    std::weak_ptr<QXZSectionBase> before = w.h->sectionAll()->currentScreen();
    const auto views = w.h->backend().analytics().screenViews().size();
    // The new lobby registers its listener and the old one removes its own, so the count must come
    // out unchanged; a higher one would mean that the next refresh runs more than once.
    const auto registered = EventManager::instance().count(GameEvent::GAME_SECTION_REFRESH);
    GameConfig::game_playerInfo->coin(700000);  // a purchase, say
    GameEvent refresh(GameEvent::GAME_SECTION_REFRESH);
    EventManager::instance().trigger(refresh);
    w.h->advanceFrames(1);

    EXPECT_TRUE(before.expired());
    EXPECT_EQ(w.h->currentScreen(), S::SECTION_LOBBY);
    EXPECT_EQ(w.h->sectionAll()->screenLayer()->numChildren(), 1);
    EXPECT_EQ(w.h->backend().analytics().screenViews().size(), views + 1);
    EXPECT_EQ(w.h->backend().analytics().screenViews().back(), S::SECTION_LOBBY);
    EXPECT_EQ(EventManager::instance().count(GameEvent::GAME_SECTION_REFRESH), registered);
    // 700000 fits tables 4, 5 and 6. Table 3, with its maximum of 600000, is the neighbour below,
    // and tables 1 and 2 drop out.
    EXPECT_EQ(rowIds(w), (std::vector<int>{6, 5, 4, 3}));
    // A refresh isn't a move to another screen: the previous section is still the menu and not the
    // lobby itself.
    EXPECT_EQ(w.h->sectionAll()->previousSection(), S::SECTION_MENU);
}

TEST(Lobby, LongListsScrollAndARefreshStartsAtTheTop) {
    World w(250000);  // fits tables 2 to 5: six rows, taller than the viewport
    w.startUp();
    ASSERT_EQ(rowIds(w), (std::vector<int>{6, 5, 4, 3, 2, 1}));
    auto lobby = std::dynamic_pointer_cast<SectionLobby>(w.h->sectionAll()->currentScreen());
    auto scroller = lobby->tableList()->scroller();
    ASSERT_TRUE(scroller);
    // tap returns false for a row outside the viewport, as it would be out of a finger's reach.
    EXPECT_FALSE(w.h->tap(row(1))) << "below the viewport";

    auto& input = w.h->backend();
    // Drags the list upwards by 300 in two moves, starting on top of the rows, so the release also
    // shows that a drag doesn't open a table.
    input.press(360, 900);
    input.move(360, 850);
    input.move(360, 600);
    input.release(360, 600);
    w.h->advanceFrames(1);
    EXPECT_DOUBLE_EQ(scroller->scrollPosition(), scroller->maxScroll());
    EXPECT_GT(scroller->scrollPosition(), 0);
    EXPECT_EQ(w.openBets(), 0u) << "a drag is no tap";
    EXPECT_FALSE(w.shows("message"));
    ASSERT_TRUE(w.h->tap(row(1))) << "scrolled into the viewport";
    // 250000 is above table 1's maximum of 60000, so the tap that now reaches the row gives the
    // prompt for too many coins.
    EXPECT_EQ(w.text("message/panel/txt_msg"), TxtLangTransfer::COIN_OVER_MAX_LIMIT());
    ASSERT_TRUE(w.h->tap("message/panel/btn_ok"));

    GameEvent refresh(GameEvent::GAME_SECTION_REFRESH);
    EventManager::instance().trigger(refresh);
    w.h->advanceFrames(1);
    // Fetched again because the refresh builds a new lobby; the old pointer would still show the
    // scrolled list.
    lobby = std::dynamic_pointer_cast<SectionLobby>(w.h->sectionAll()->currentScreen());
    ASSERT_TRUE(lobby && lobby->tableList()->scroller());
    EXPECT_EQ(lobby->tableList()->scroller()->scrollPosition(), 0);
    // Row 5 can be reached without scrolling, and 250000 fits its limits, so the tap opens a bet.
    EXPECT_TRUE(w.h->tap(row(5)));
    EXPECT_EQ(w.openBets(), 1u);
}

TEST(Lobby, AnEmptyTableListShowsNoRows) {
    World w(50000);
    w.startUp();
    // An empty list, not a null one. It takes effect only when the lobby is entered again on the
    // next line, since rows are built with the screen.
    GameConfig::game_tableList = std::make_shared<std::vector<std::shared_ptr<GameTable>>>();
    w.next(S::SECTION_LOBBY);
    auto lobby = std::dynamic_pointer_cast<SectionLobby>(w.h->sectionAll()->currentScreen());
    ASSERT_TRUE(lobby);
    EXPECT_TRUE(lobby->tableList()->rows().empty());
    EXPECT_FALSE(lobby->tableList()->scroller());
    EXPECT_EQ(lobby->tableList()->numChildren(), 0);
}

TEST(Lobby, TransportFailureOffersTheRetryWhichTakesOneAnte) {
    World w(50000);
    w.startUp();
    gs::ReplyScript lost;
    lost.ioError = true;  // the server opens the match, its answer is lost
    w.server->script(gs::GAME_OPEN_BET, lost);
    ASSERT_TRUE(w.h->tap(row(3)));
    w.h->advanceFrames(1);
    EXPECT_EQ(w.h->currentScreen(), S::SECTION_LOBBY);
    EXPECT_TRUE(w.shows("reconnect"));
    EXPECT_FALSE(w.shows("loading"));
    // One listener is still waiting: the one that sends the open bet again when the player chooses
    // to reconnect.
    EXPECT_EQ(EventManager::instance().count(GameEvent::GAME_RECONNECT_EVENT), 1u);

    ASSERT_TRUE(w.h->tap("reconnect/panel/btn_reconnect"));
    EXPECT_EQ(w.openBets(), 2u);
    EXPECT_EQ(w.lastOpenBet()["table_id"], 3);
    w.h->advanceFrames(1);
    EXPECT_EQ(w.h->currentScreen(), S::SECTION_CONNECTING);
    EXPECT_EQ(EventManager::instance().count(GameEvent::GAME_RECONNECT_EVENT), 0u);
    // Two requests but one ante: a second match would have left 48000.
    EXPECT_EQ(w.serverCoins(), 49000);
}

TEST(Lobby, LeavingTheLobbyDropsItsRowsRegistrationsAndLateReplies) {
    World w(50000);
    w.startUp();
    w.h->backKey();
    ASSERT_EQ(w.h->currentScreen(), S::SECTION_MENU);
    auto& bus = EventManager::instance();
    // Both baselines are taken on the menu after a first lobby visit, so what that visit leaves in
    // place isn't counted against the second.
    const auto coinListeners = bus.count(GameEvent::GAME_COIN_CHANGE_EVENT);
    const long objects = plat::DisplayObject::liveCount();

    // Leave while the open bet is on its way; its reply comes after the lobby has gone.
    w.next(S::SECTION_LOBBY);
    // One listener for each of the four rows that 50000 coins bring up.
    EXPECT_EQ(bus.count(GameEvent::GAME_COIN_CHANGE_EVENT), coinListeners + 4);
    gs::ReplyScript slow;
    // Still on its way when the back key is pressed, and delivered within the 1000 ms advanced
    // afterwards.
    slow.delayMs = 500;
    w.server->script(gs::GAME_OPEN_BET, slow);
    ASSERT_TRUE(w.h->tap(row(3)));
    EXPECT_EQ(bus.count(GameEvent::GAME_RECONNECT_EVENT), 1u);
    w.h->backKey();
    ASSERT_EQ(w.h->currentScreen(), S::SECTION_MENU);
    EXPECT_EQ(bus.count(GameEvent::GAME_COIN_CHANGE_EVENT), coinListeners);
    // Leaving the lobby also drops the retry listener, although its request hasn't been answered
    // yet.
    EXPECT_EQ(bus.count(GameEvent::GAME_RECONNECT_EVENT), 0u);

    w.h->advanceMs(1000);
    EXPECT_EQ(w.h->currentScreen(), S::SECTION_MENU);
    EXPECT_FALSE(w.shows("loading"));
    EXPECT_FALSE(w.shows("message"));
    EXPECT_FALSE(w.shows("error"));
    // The late reply carries a valid match, but with its lobby gone it must not be stored or lead
    // to another screen.
    EXPECT_FALSE(GameConfig::game_openBetInfo);
    EXPECT_EQ(plat::DisplayObject::liveCount(), objects);
}

// The open bet's cards become the battle screen's card indexes: a hand that can't be dealt
// stops in the lobby with the error, and no match starts.
TEST(Lobby, AnOpenBetWhoseHandCantBeDealtStopsInTheLobby) {
    // Each case breaks one rule: exactly five cards, none below 0, none above 52, no repeats, and
    // a list rather than a text.
    const struct {
        const char* what;
        nlohmann::json cards;
    } cases[] = {{"four cards", {1, 2, 3, 4}},
                 {"six cards", {1, 2, 3, 4, 5, 6}},
                 {"an index past the joker", {1, 2, 3, 4, 53}},
                 {"a negative index", {-1, 2, 3, 4, 5}},
                 {"a card twice", {7, 7, 3, 4, 5}},
                 {"no list", "12345"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World w(50000);
        w.startUp();
        gs::ReplyScript broken;
        // Replaces only the cards; the rest of the server's reply stays as it was.
        broken.setKeys = {{"player_cards", c.cards}};
        w.server->script(gs::GAME_OPEN_BET, broken);
        ASSERT_TRUE(w.h->tap(row(3)));
        w.h->advanceFrames(1);
        EXPECT_EQ(w.h->currentScreen(), S::SECTION_LOBBY);
        EXPECT_TRUE(w.shows("error"));
        // The 1 is the reply's own code, an accepted bet: it is the client that turns the hand
        // down.
        EXPECT_EQ(w.text("error/panel/txt_msg").rfind("onOpenBet 1\n", 0), 0u);
        EXPECT_FALSE(GameConfig::game_openBetInfo);
        EXPECT_FALSE(w.shows("loading"));
    }
}

}  // namespace
