// The money ranking from the local server: its order, pages, the player's own row.
#include "e2e/social/SocialWorld.h"
#include "platform/backend/headless/RecordingPictureLoader.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/TextField.h"

namespace socialtest {
namespace {

const std::string kRank = "screens/rank/";

std::string field(const std::shared_ptr<RankItem>& row, const char* name) {
    auto f = row->art()->getChildByNameAs<plat::TextField>(name);
    return f ? f->text() : "<none>";
}

// Returns with the request still unanswered; the tests advance frames before they read rows.
void openRank(World& w) {
    w.startUp();
    ASSERT_TRUE(w.h->tap(menutest::kMenu + "rank/EN"));
    ASSERT_EQ(w.h->currentScreen(), EnumSection::SECTION_RANK);
}

// `count` richer accounts than the player (coins 100000 down), the first with a Facebook id.
void richer(World& w, int count) {
    // Coins fall by 1,000 a step, so creation order is also rank order: Rich0 has 100,000 and
    // Rich6 has 94,000.
    for (int i = 0; i < count; ++i) {
        // Room for "C", fifteen digits and the closing zero: 17 characters.
        char uuid[17];
        std::snprintf(uuid, sizeof uuid, "C%015d", i);
        w.server->addPlayer(uuid, "Rich" + std::to_string(i));
        w.server->updatePlayer(uuid, [&](gs::PlayerState& p) {
            p.coin = 100000 - i * 1000;
            if (i == 0) p.fbId = "100002";
        });
    }
}

TEST_F(SocialTest, TheRankingShowsTheServersOrderAndThePlayersOwnRow) {
    World w([](gs::PlayerState& p) { p.coin = 1234567; }, {});
    // The player's 1,234,567 coins beat them all here, so Tester is first and Rich0 to Rich6 take
    // places 2 to 8. At six rows a page that makes two pages.
    richer(w, 7);  // with the player: eight entries, two pages
    // Done step by step instead of through openRank(), because the live objects must be counted on
    // the menu, before the ranking exists.
    w.startUp();
    const auto before = plat::DisplayObject::liveCount();
    ASSERT_TRUE(w.h->tap(menutest::kMenu + "rank/EN"));
    EXPECT_TRUE(w.shows("loading"));
    w.h->advanceFrames(10);
    EXPECT_FALSE(w.shows("loading"));
    const auto asked = w.server->requestsTo(gs::MONEY_RANK);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].fields["token"], GameConfig::game_playerInfo->token().value_or(""));

    auto screen = rankScreen(w);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->entries(), 8);
    EXPECT_EQ(screen->pages(), 2);
    auto rows = rankRows(w);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(field(rows[0], "txt_rank"), "1");
    EXPECT_EQ(field(rows[0], "txt_name"), "Tester");
    EXPECT_EQ(field(rows[0], "txt_coin"), "1,234,567");
    EXPECT_EQ(field(rows[1], "txt_name"), "Rich0");
    EXPECT_EQ(field(rows[5], "txt_rank"), "6");
    // The first row is the player's entry, yet the "self" mark stays hidden in the list; only the
    // separate own row shows it.
    EXPECT_FALSE(rows[0]->art()->getChildByName("self")->visible());
    // Only the entry with a Facebook id asks for its picture.
    EXPECT_EQ(w.h->pictures().requested(),
              std::vector<std::string>{
                  "http://127.0.0.1:8787/graph/100002/picture?width=120&height=120"});

    auto own = screen->selfRow();
    ASSERT_TRUE(own);
    EXPECT_TRUE(plat::isShowing(*own));
    EXPECT_TRUE(own->art()->getChildByName("self")->visible());
    EXPECT_EQ(field(own, "txt_rank"), "1");
    EXPECT_EQ(field(own, "txt_name"), "Tester");
    EXPECT_EQ(field(own, "txt_coin"), "1,234,567");

    // Page 2 holds the last two; turning back loads page 1's picture again.
    w.h->sound().clearPlays();
    ASSERT_TRUE(w.h->tap(kRank + "next"));
    EXPECT_EQ(w.effects(), std::vector<std::string>{"page"});
    rows = rankRows(w);
    ASSERT_EQ(rows.size(), 2u);
    // Page 2 starts at place 7, so its second row is place 8.
    EXPECT_EQ(field(rows[1], "txt_rank"), "8");
    EXPECT_EQ(field(rows[1], "txt_name"), "Rich6");
    w.h->sound().clearPlays();
    ASSERT_TRUE(w.h->tap(kRank + "next"));
    EXPECT_TRUE(w.effects().empty());
    ASSERT_TRUE(w.h->tap(kRank + "previous"));
    EXPECT_EQ(w.h->pictures().requested().size(), 2u);

    // The test's own pointers to the screen, its own row and the list rows must all be dropped
    // before leaving. Any one of them would keep objects alive, and the live count would not
    // return to its start value.
    std::weak_ptr<SectionRank> gone = screen;
    screen.reset();
    own.reset();
    rows.clear();
    ASSERT_TRUE(w.h->tap("topBar/back"));
    EXPECT_EQ(w.h->currentScreen(), EnumSection::SECTION_MENU);
    w.h->advanceFrames(2);
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(plat::DisplayObject::liveCount(), before);
}

TEST_F(SocialTest, TheOwnRowOfAPlayerWithoutCoinsOrPlaceShowsBlanks) {
    World w([](gs::PlayerState& p) { p.coin = 0; }, {});
    // Five accounts and the player fill one page of six exactly, so no page buttons are expected.
    richer(w, 5);
    gs::ReplyScript noPlace;
    // Overrides the place in the server's reply; it has to be scripted before the screen opens and
    // sends its request.
    noPlace.setKeys["self_rank"] = 0;
    w.server->script(gs::MONEY_RANK, noPlace);
    openRank(w);
    w.h->advanceFrames(10);
    auto screen = rankScreen(w);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->entries(), 6);
    EXPECT_EQ(screen->pages(), 1);
    EXPECT_FALSE(w.shows(kRank + "next"));
    EXPECT_FALSE(w.shows(kRank + "slash"));
    auto own = screen->selfRow();
    ASSERT_TRUE(own);
    // Place 0 is shown as a dash, while 0 coins give an empty text and not "0".
    EXPECT_EQ(field(own, "txt_rank"), "-");
    EXPECT_EQ(field(own, "txt_coin"), "");
}

TEST_F(SocialTest, TheFixedPhraseAsAWholeNameIsHidden) {
    // Only a name equal to the whole phrase is replaced. One extra letter in front leaves it as it
    // is, and no name at all becomes an empty text.
    EXPECT_EQ(RankItem::fnNameText(std::string(RankItem::OBSCENE_NAME)), "不雅ID");
    EXPECT_EQ(RankItem::fnNameText("a" + std::string(RankItem::OBSCENE_NAME)),
              "a" + std::string(RankItem::OBSCENE_NAME));
    EXPECT_EQ(RankItem::fnNameText(std::nullopt), "");
    World w({}, {});
    // The nickname is set before the screen opens, so it comes back in the reply. No other
    // accounts are added, which makes row 0 the player's.
    w.server->updatePlayer(menutest::kUuid,
                           [](gs::PlayerState& p) { p.nickname = RankItem::OBSCENE_NAME; });
    openRank(w);
    w.h->advanceFrames(10);
    auto rows = rankRows(w);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(field(rows[0], "txt_name"), "不雅ID");
}

TEST_F(SocialTest, ARankingRefusedOrLostEndsInTheErrorOrTheRetry) {
    World w({}, {});
    // Two failures are set up in advance and met in turn: the first visit gets the result -1, the
    // second loses its connection, and the retry after that gets a normal reply.
    w.server->forceResult(gs::MONEY_RANK, -1);
    gs::ReplyScript lost;
    lost.ioError = true;
    w.server->script(gs::MONEY_RANK, lost);
    openRank(w);
    w.h->advanceFrames(10);
    EXPECT_TRUE(w.h->showsText("onSignin -1"));
    EXPECT_TRUE(rankRows(w).empty());
    // A refused ranking leaves the screen open but without list rows or an own row, so callers of
    // selfRow() must expect null.
    EXPECT_FALSE(rankScreen(w)->selfRow());
    ASSERT_TRUE(w.h->tap("error/panel/btn_ok"));
    EXPECT_FALSE(w.shows("error"));
    // Another visit: the transport fails, the reconnect panel's retry asks again.
    ASSERT_TRUE(w.h->tap("topBar/back"));
    w.h->advanceFrames(2);
    ASSERT_TRUE(w.h->tap(menutest::kMenu + "rank/EN"));
    w.h->advanceFrames(10);
    ASSERT_TRUE(w.shows("reconnect"));
    ASSERT_TRUE(w.h->tap("reconnect/panel/btn_reconnect"));
    w.h->advanceFrames(10);
    // One refused request, one lost and one retry make three. The last is answered with the player
    // as the only entry.
    EXPECT_EQ(w.server->requestsTo(gs::MONEY_RANK).size(), 3u);
    EXPECT_EQ(rankRows(w).size(), 1u);
}

}  // namespace
}  // namespace socialtest
