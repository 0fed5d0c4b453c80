// The friends screen on the flow's list: the four orders, pages, pictures, the invitation.
#include "e2e/social/SocialWorld.h"
#include "platform/backend/headless/RecordingPictureLoader.h"
#include "platform/backend/headless/RecordingShareSheet.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"

namespace socialtest {
namespace {

using S = EnumSection;

// Ann's friends with game accounts (Eve and Henry have none: no record, a rate that is no
// number). Rates 1, 5/6, 1/2, 1/3, 1/4 and the player's 0.
void friendsWithAccounts(World& w) {
    // Each account is tied to its Graph friend by the Facebook id alone, so the game names here
    // never appear in the rows. The ids skip 100005 and 100008, which leaves two friends without a
    // record. The figures make the four orders differ: Dan has the most wins (30) and the top
    // level (9) but few coins (100) and a rate of 30/90, while Cathy has the most coins and a
    // perfect rate from a single win.
    account(w, "B000000000000002", "BobGame", "100002",
            [](gs::PlayerState& p) { p.coin = 5000, p.level = 3, p.win = 10, p.lose = 10; });
    account(w, "B000000000000003", "CathyGame", "100003",
            [](gs::PlayerState& p) { p.coin = 9000, p.level = 4, p.win = 1, p.lose = 0; });
    account(w, "B000000000000004", "DanGame", "100004",
            [](gs::PlayerState& p) { p.coin = 100, p.level = 9, p.win = 30, p.lose = 60; });
    account(w, "B000000000000006", "FrankGame", "100006",
            [](gs::PlayerState& p) { p.coin = 3000, p.level = 5, p.win = 5, p.lose = 1; });
    account(w, "B000000000000007", "GraceGame", "100007",
            [](gs::PlayerState& p) { p.coin = 1, p.level = 2, p.win = 2, p.lose = 6; });
}

// 4,000 puts Ann between Bob's 5,000 and Frank's 3,000, so the player's own entry has to be sorted
// in among the friends, not pinned to an end.
World::Change selfWith4000 = [](gs::PlayerState& p) { p.coin = 4000; };

// Only begins the login: the rows come later, so the tests call settle() before they look at the
// list. A failed ASSERT leaves this helper but not the test, so a test that uses the screen
// pointer checks it first.
void openFriends(World& w) {
    w.startUp();
    ASSERT_TRUE(w.h->tap(menutest::kMenu + "friends/EN"));
    ASSERT_TRUE(w.h->tap(kFriends + "facebook"));
}

// Covers two kinds of page: the Graph's, which the client must follow to the end, and the screen's
// own, which hold seven rows.
TEST_F(SocialTest, FriendsOverThreeGraphPagesSortEachWayWithNoNumberLast) {
    Options o = graphOptions();
    o.developmentBuild = true;  // the service's own logging is on: it must not leak either
    World w(selfWith4000, o);
    // Has to be set before the friends are fetched. Seven friends at three a page arrive as 3 + 3
    // + 1, hence the three calls expected below.
    w.server->setGraphPageSize(3);
    friendsWithAccounts(w);
    openFriends(w);
    SocialTest::settle(w);
    ASSERT_EQ(graphCalls(w, "/me/friends"), 3u);
    auto screen = friendsScreen(w);
    ASSERT_TRUE(screen);
    // Seven friends and the player make eight entries: seven on the first page, one on the second.
    EXPECT_EQ(screen->entries(), 8);
    EXPECT_EQ(screen->pages(), 2);

    struct Case {
        const char* button;
        std::vector<std::string> firstSix;  // the last two have no number for rates
    };
    // Worked from the accounts above: coins run 9000, 5000, 4000, 3000, 100, 1, and rates 1/1,
    // 5/6, 10/20, 30/90, 2/8, 0. The win order names only five people, those with 30, 10, 5, 2 and
    // 1 wins; the places after them are left open.
    const Case cases[] = {
        {"sortCoin", {"Cathy Wu", "Bob Chen", "Ann Lee", "Frank Wang", "Dan Lin", "Grace Tsai"}},
        {"sortLevel", {"Dan Lin", "Frank Wang", "Cathy Wu", "Bob Chen", "Grace Tsai", "Ann Lee"}},
        {"sortWin", {"Dan Lin", "Bob Chen", "Frank Wang", "Grace Tsai", "Cathy Wu"}},
        {"sortRate", {"Cathy Wu", "Frank Wang", "Bob Chen", "Dan Lin", "Grace Tsai", "Ann Lee"}},
    };
    // The list arrives in the coin order.
    auto rows = friendRows(w);
    // The seventh row is one of the two friends without a record. Which of them comes first is not
    // fixed here, so only six names are compared.
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 6), cases[0].firstSix);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Without this the effects of earlier taps would still be in the list, and the exact
        // comparison with one "000" would fail.
        w.h->sound().clearPlays();
        ASSERT_TRUE(w.h->tap(kFriends + c.button));
        EXPECT_EQ(w.effects(), std::vector<std::string>{"000"});
        EXPECT_EQ(screen->currentPage(), 1);
        rows = friendRows(w);
        ASSERT_EQ(rows.size(), 7u);
        // The length follows the case, so the win order is compared over five rows and the others
        // over six.
        EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + c.firstSix.size()),
                  c.firstSix);
        // The chosen order looks dark, the others active.
        for (const char* other : {"sortCoin", "sortLevel", "sortWin", "sortRate"}) {
            auto clip = std::dynamic_pointer_cast<plat::Clip>(w.h->find(kFriends + other));
            ASSERT_TRUE(clip);
            // The std::string matters: comparing two const char* would compare addresses, not the
            // button names.
            EXPECT_EQ(clip->currentFrame(), std::string(other) == c.button ? 4 : 1) << other;
        }
    }
    // In the rate order the two without a record close the list, over both pages.
    ASSERT_TRUE(w.h->tap(kFriends + "next"));
    // The loop ended on sortRate and turning the page keeps the order, so this page holds the last
    // entry by rate.
    EXPECT_EQ(screen->currentPage(), 2);
    rows = friendRows(w);
    ASSERT_EQ(rows.size(), 1u);
    auto rank = FacebookController::instance()->rank();
    ASSERT_EQ(rank.size(), 8u);
    // NaN is unequal even to itself, so an equality check could not confirm it. Index 7 is the
    // eighth entry, the one that falls on page 2.
    EXPECT_TRUE(std::isnan(rank[6]->rate()));
    EXPECT_TRUE(std::isnan(rank[7]->rate()));
    EXPECT_EQ(rows[0], rank[7]->name);
}

TEST_F(SocialTest, TheRowsShowTheRecordsAndThePagesTurnOnlyWhereThereIsAPage) {
    World w(selfWith4000, graphOptions());
    friendsWithAccounts(w);
    openFriends(w);
    SocialTest::settle(w);
    auto screen = friendsScreen(w);
    ASSERT_TRUE(screen);
    // Frank: 5 wins, 1 loss; level 5; 3,000 coins.
    auto row = std::find_if(screen->rows()->children().begin(), screen->rows()->children().end(),
                            [](const plat::DisplayObjectPtr& r) {
                                auto item = std::dynamic_pointer_cast<FriendItem>(r);
                                return item && item->record()->id == "100006";
                            });
    // Guards the dereference below: the search gives end() if Frank has no row on the first page.
    ASSERT_NE(row, screen->rows()->children().end());
    const std::string path =
        kFriends + "rows/" + std::to_string(row - screen->rows()->children().begin());
    auto item = std::dynamic_pointer_cast<FriendItem>(*row);
    auto text = [&](const char* name) {
        auto f = item->art()->getChildByNameAs<plat::TextField>(name);
        return f ? f->text() : std::string("<none>");
    };
    EXPECT_EQ(text("txt_name"), "Frank Wang");
    EXPECT_EQ(text("txt_level"), "LV 5");
    EXPECT_EQ(text("txt_win_lose"), "5W  1L");
    // 5 wins in 6 games is 0.8333, shown as a percentage with two decimals.
    EXPECT_EQ(text("txt_rate"), "Rate: 83.33%");
    EXPECT_EQ(text("txt_coin"), "3,000");

    // Page 1 of 2: previous does nothing and plays nothing; next turns with the page effect.
    EXPECT_TRUE(w.shows(kFriends + "slash"));
    w.h->sound().clearPlays();
    ASSERT_TRUE(w.h->tap(kFriends + "previous"));
    EXPECT_EQ(screen->currentPage(), 1);
    EXPECT_TRUE(w.effects().empty());
    ASSERT_TRUE(w.h->tap(kFriends + "next"));
    EXPECT_EQ(screen->currentPage(), 2);
    EXPECT_EQ(w.effects(), std::vector<std::string>{"page"});
    EXPECT_EQ(friendRows(w).size(), 1u);
    // Drops the "page" effect of the turn just made, so the silence checked next belongs to the
    // tap on the last page.
    w.h->sound().clearPlays();
    ASSERT_TRUE(w.h->tap(kFriends + "next"));
    EXPECT_EQ(screen->currentPage(), 2);
    EXPECT_TRUE(w.effects().empty());
    // A new order goes back to page 1.
    ASSERT_TRUE(w.h->tap(kFriends + "sortWin"));
    // This shows something only because the screen was on page 2 when the order changed.
    EXPECT_EQ(screen->currentPage(), 1);
}

TEST_F(SocialTest, SevenEntriesAreOnePageWithoutPageButtons) {
    World w({}, graphOptions());
    // Six friends and Ann fill one page exactly. It is the upper edge of a single page, since
    // eight entries already need two. No game accounts are added, so friends without a record
    // count as entries too.
    w.server->addGraphUser({"100001",
                            "Ann Lee",
                            kAnn,
                            "female",
                            21,
                            {"100002", "100003", "100004", "100005", "100006", "100007"}});
    openFriends(w);
    SocialTest::settle(w);
    auto screen = friendsScreen(w);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->entries(), 7);
    EXPECT_EQ(screen->pages(), 1);
    EXPECT_EQ(friendRows(w).size(), 7u);
    EXPECT_FALSE(w.shows(kFriends + "next"));
    EXPECT_FALSE(w.shows(kFriends + "previous"));
    EXPECT_FALSE(w.shows(kFriends + "slash"));
}

TEST_F(SocialTest, PicturesLoadOnceForDigitIdsAndNeverForAHostileId) {
    World w({}, graphOptions());
    // The middle id is no number. Put into a picture address, its "../" would change the path and
    // its "?" would start the query early. It stands between two digit ids to show that the entry
    // after it still gets its picture.
    w.server->addGraphUser(
        {"100001", "Ann Lee", kAnn, "female", 21, {"100002", "../x?y", "100003"}});
    openFriends(w);
    SocialTest::settle(w);
    // The person with the odd id keeps a row; only the picture request is left out.
    ASSERT_EQ(friendRows(w).size(), 4u);
    // A copy, not a reference, so its size is still the earlier count when the second round of
    // requests is compared with it.
    const auto asked = w.h->pictures().requested();
    const std::string graph = "http://127.0.0.1:8787/graph/";
    EXPECT_EQ(asked, (std::vector<std::string>{graph + "100001/picture?width=120&height=120",
                                               graph + "100002/picture?width=120&height=120",
                                               graph + "100003/picture?width=120&height=120"}))
        << "coin order: the player first, the friends with no account after in Graph order";
    for (const auto& url : asked) EXPECT_EQ(url.find("../"), std::string::npos) << url;

    // A loaded picture is kept with the person: later rows show it without a load.
    ASSERT_TRUE(w.h->pictures().complete(graph + "100002/picture?width=120&height=120"));
    w.h->advanceFrames(1);
    auto bob = std::find_if(FacebookController::instance()->friends().begin(),
                            FacebookController::instance()->friends().end(),
                            [](const auto& f) { return f->id == "100002"; });
    ASSERT_NE(bob, FacebookController::instance()->friends().end());
    ASSERT_TRUE((*bob)->image);
    // The image belongs to the friend's record and not to a row, which is why it can outlive the
    // rows that a new order replaces.
    EXPECT_TRUE(plat::isShowing(*(*bob)->image));
    ASSERT_TRUE(w.h->tap(kFriends + "sortLevel"));
    // Three requests become five: Ann's and 100003's loads never completed, so their new rows ask
    // again, while Bob's uses the kept image.
    EXPECT_EQ(w.h->pictures().requested().size(), asked.size() + 2) << "all but Bob's again";
    EXPECT_TRUE(plat::isShowing(*(*bob)->image));
}

TEST_F(SocialTest, TheInviteSharesTheTextWithTheStoreLink) {
    World w({}, graphOptions());
    w.server->addGraphUser({"100001", "Ann Lee", kAnn, "female", 21, {}});
    openFriends(w);
    SocialTest::settle(w);
    // No friends: the player's own row, and the invite still shows.
    EXPECT_EQ(friendRows(w), std::vector<std::string>{"Ann Lee"});
    // With no friend ids to look up, the game server is not asked for accounts at all.
    EXPECT_TRUE(w.server->requestsTo(gs::FACEBOOK).empty());
    w.h->sound().clearPlays();
    ASSERT_TRUE(w.h->tap(kFriends + "invite"));
    ASSERT_EQ(w.h->share().shares.size(), 1u);
    EXPECT_EQ(w.h->share().shares[0].first, "Tarnex");
    // The link is taken from the configuration, so the check follows a change of address, but the
    // wording must match exactly.
    EXPECT_EQ(w.h->share().shares[0].second,
              "快來Tarnex一起同樂吧！朋友越多獎金越多喔！" + GameConfig::APP_URL);
    // Unlike the sort buttons, the invite makes no sound.
    EXPECT_TRUE(w.effects().empty());
}

TEST_F(SocialTest, LeavingTheFriendsScreenFreesItAndHidesTheOverlay) {
    // With an empty e-mail the login is never confirmed, which holds the screen in its loading
    // state.
    World w({}, graphOptions(""));
    w.startUp();
    // Counted on the menu after start-up, so it compares like with like once the test is back
    // there. The test keeps no pointer to the friends screen, which would hold it alive.
    const auto before = plat::DisplayObject::liveCount();
    ASSERT_TRUE(w.h->tap(menutest::kMenu + "friends/EN"));
    ASSERT_TRUE(w.h->tap(kFriends + "facebook"));
    EXPECT_TRUE(w.shows("loading"));
    // The login waits for a confirmation that never comes. The loading overlay takes every
    // tap, the top bar's back included; the back key leaves anyway.
    auto back = w.h->find("topBar/back");
    ASSERT_TRUE(back && plat::isShowing(*back));
    // The bounds are taken in stage coordinates because the hit test works on the stage. The
    // centre of the back button must then resolve to something inside the overlay, not to the
    // button.
    const auto box = back->getBounds(w.h->backend().stage().get());
    const auto hit =
        w.h->backend().stage()->hitObjectAt(box.x + box.width / 2, box.y + box.height / 2);
    auto overlay = std::dynamic_pointer_cast<plat::Container>(w.h->find("loading"));
    ASSERT_TRUE(hit && overlay);
    EXPECT_TRUE(overlay->contains(hit));
    EXPECT_FALSE(w.h->tap("topBar/back"));
    EXPECT_EQ(w.h->currentScreen(), EnumSection::SECTION_FRIENDS);
    w.h->backKey();
    // The old screen is not expected to be gone at once; these frames let the change finish before
    // objects are counted.
    w.h->advanceFrames(2);
    EXPECT_EQ(w.h->currentScreen(), EnumSection::SECTION_MENU);
    EXPECT_FALSE(w.shows("loading"));
    EXPECT_EQ(plat::DisplayObject::liveCount(), before);
}

}  // namespace
}  // namespace socialtest
