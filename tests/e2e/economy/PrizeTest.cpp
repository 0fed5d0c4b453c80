/*
 * Follows prizes from a tester's grant to the player's balance: a poll once a minute learns that
 * prizes wait, the mailbox appears in the lobby, opening it fetches the list, and OK claims the
 * entries one by one from the last to the first. Each claim waits for the answer to the one
 * before, so a reply that matches nothing ends the chain. Most checks count requests at chosen run
 * times, which makes the order and size of the clock steps part of each test. The list and the
 * poll keep their own one-minute limits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EconomyWorld.h"
#include "Prize/Model/PrizeInfo.h"
#include "Prize/Model/PrizeList.h"
#include "Prize/PrizeController.h"
#include "Prize/PrizeItem.h"
#include "Prize/PrizePanel.h"
#include "gameserver/Catalogue.h"
#include "gameserver/PrizeRoutes.h"
#include "gameserver/RouteTable.h"
#include "platform/display/Clip.h"
#include "platform/display/TouchScroller.h"

using econtest::World;

namespace {

const std::string kRows = "prize/scrollLayer/scroll/content/rows/";

// A tester's grant through the server's admin command, on the server's own database.
void grant(World& w, std::vector<std::string> args) {
    // The fixed arguments go in before any pointer is taken, because an insertion moves the
    // strings and would leave earlier pointers dangling.
    args.insert(args.begin(), {"grant-prize", "--db", w.dbPath, "--uuid", econtest::kUuid});
    std::vector<char*> argv;
    // Taken by reference: the command gets pointers into these very strings, not into copies that
    // end with each pass.
    for (auto& a : args) argv.push_back(a.data());
    ASSERT_EQ(gs::grantPrizeCommand(static_cast<int>(argv.size()), argv.data()), 0);
}

std::shared_ptr<PrizePanel> panel(World& w) {
    return std::dynamic_pointer_cast<PrizePanel>(w.h->find("prize"));
}

void toLobby(World& w) {
    ASSERT_TRUE(w.h->tap(econtest::kMenu + "battle/EN"));
    ASSERT_EQ(w.h->currentScreen(), EnumSection::SECTION_LOBBY);
}

// Runs the clock to a run time, frame by frame as the app would.
void runTo(World& w, std::int64_t ms) {
    // The target counts from the start of the run, not from now, so successive calls must name
    // rising times. The two extra frames let work that fell due at the target run and be answered.
    w.h->advanceMs(ms - w.h->backend().nowMs());
    w.h->advanceFrames(2);
}

std::vector<std::int64_t> claimedIds(World& w) {
    std::vector<std::int64_t> ids;
    // In the order the server received them, which is what shows that claims run from the last
    // prize to the first.
    for (const auto& r : w.server->requestsTo(gs::PRIZE))
        ids.push_back(r.fields["prize_id"].get<std::int64_t>());
    return ids;
}

TEST(Prizes, AGrantedPrizeAlertsWithinAMinuteIsListedAndClaimedLastFirst) {
    World w([](gs::PlayerState& p) { p.coin = 1000; });
    w.startUp();
    // The counts below assume that start-up took less than a minute; otherwise a second poll would
    // already have gone out.
    ASSERT_LT(w.h->backend().nowMs(), 60000);
    EXPECT_EQ(w.sent(gs::PRIZE_AMOUNT), 1u) << "once as start-up completes";
    // The grants get ids 1, 2 and 3 in this order; the row names and the claim order below depend
    // on it.
    grant(w, {"--coin", "300"});
    grant(w, {"--coin", "200", "--kind", "0", "--friend", "Amy <b>bold</b>"});
    grant(w, {"--coin", "100", "--diamond", "2"});

    runTo(w, 59000);
    EXPECT_EQ(w.sent(gs::PRIZE_AMOUNT), 1u);
    EXPECT_FALSE(panel(w)->box()->visible());
    runTo(w, 60100);
    EXPECT_EQ(w.sent(gs::PRIZE_AMOUNT), 2u) << "the first frame past a minute of run time";
    // The box's own flag is already on in the menu, while the next check finds it not on show
    // until the lobby is entered.
    EXPECT_TRUE(panel(w)->box()->visible());
    EXPECT_FALSE(w.shows("prize/box")) << "the mailbox shows on the lobby only";
    toLobby(w);
    ASSERT_TRUE(w.shows("prize/box"));
    EXPECT_TRUE(w.shows("prize/box/new_prize"));

    w.h->sound().clearPlays();
    ASSERT_TRUE(w.h->tap("prize/box"));
    w.settle();
    EXPECT_EQ(w.sent(gs::PRIZE_LIST), 1u);
    ASSERT_EQ(panel(w)->rows().size(), 3u);
    EXPECT_TRUE(w.shows(kRows + "prize_1/art/base"));
    EXPECT_FALSE(w.shows(kRows + "prize_2/art/base")) << "even ids show no stripe";
    EXPECT_EQ(w.text(kRows + "prize_2/art/txt_type"), "物品:金幣");
    EXPECT_EQ(w.text(kRows + "prize_2/art/txt_amount"), "數量:200");
    // The friend's name carries markup on purpose: it has to appear letter for letter and not be
    // read as formatting.
    EXPECT_EQ(w.text(kRows + "prize_2/art/txt_msg"),
              "說明:FB好友Amy <b>bold</b>登入遊戲為您帶來了金幣獎勵");
    EXPECT_EQ(w.text(kRows + "prize_1/art/txt_msg"), "說明:Quenbo系統金幣獎勵");
    const std::string time = w.text(kRows + "prize_1/art/txt_time");
    EXPECT_EQ(time.rfind("時間:", 0), 0u) << time;
    // The grant's time is not fixed, so only the prefix and the length are checked; the sample
    // stands for month, day and time without the year.
    EXPECT_EQ(time.size(), std::string("時間:").size() + std::string("07-04 09:30:00").size())
        << time;
    EXPECT_TRUE(w.effects().empty()) << "the box plays nothing";

    // Polls wait while the mailbox is open.
    runTo(w, 125000);
    EXPECT_EQ(w.sent(gs::PRIZE_AMOUNT), 2u);

    // Kept to compare with the screen after the claims, as only a different object shows that the
    // lobby was rebuilt.
    const auto lobby = w.h->sectionAll()->currentScreen();
    ASSERT_TRUE(w.h->tap("prize/base/btn_ok"));
    // More frames than usual, since three claims go out one after the other.
    w.settle(60);
    EXPECT_EQ(claimedIds(w), (std::vector<std::int64_t>{3, 2, 1}));
    // 1000 + 300 + 200 + 100 = 1600 coins.
    EXPECT_EQ(w.serverPlayer().coin, 1600);
    EXPECT_EQ(w.serverPlayer().diamond, gs::catalogue::kStartDiamond + 2);
    EXPECT_EQ(w.effects(), (std::vector<std::string>{"coin", "coin", "coin"}));
    EXPECT_FALSE(panel(w)->box()->visible());
    EXPECT_NE(w.h->sectionAll()->currentScreen(), lobby) << "the lobby was rebuilt";
    EXPECT_TRUE(w.shows("prize/base"));
    w.h->advanceMs(2000);
    EXPECT_FALSE(w.shows("prize/base"));
    EXPECT_FALSE(panel(w)->open());
    EXPECT_DOUBLE_EQ(GameConfig::game_playerInfo->coin(), 1600);
    // A poll had been overdue since the mailbox was opened, so it goes out soon after the panel
    // closes.
    EXPECT_EQ(w.sent(gs::PRIZE_AMOUNT), 3u) << "the poll came back with the panel closed";
    // The prize's two diamonds reach the top bar as well as its coins.
    w.expectBarShowsLedger();
}

TEST(Prizes, AnEmptyListClosesOnOkAndIsKeptForAMinute) {
    World w;
    w.startUp();
    toLobby(w);
    gs::ReplyScript some;
    // The server has no prize at all; the scripted amount alone brings up the mailbox, so that an
    // empty list can be opened. Set after start-up, it answers the poll at one minute and not the
    // first one.
    some.setKeys["prize_amount"] = 1;
    w.server->script(gs::PRIZE_AMOUNT, some);
    runTo(w, 60100);
    ASSERT_TRUE(w.shows("prize/box"));
    ASSERT_TRUE(w.h->tap("prize/box"));
    w.settle();
    EXPECT_TRUE(panel(w)->rows().empty());
    ASSERT_TRUE(w.h->tap("prize/base/btn_ok"));
    EXPECT_FALSE(panel(w)->open());
    EXPECT_EQ(w.sent(gs::PRIZE), 0u);
    ASSERT_TRUE(w.h->tap("prize/box"));
    w.settle();
    EXPECT_EQ(w.sent(gs::PRIZE_LIST), 1u) << "the list of a minute ago is shown again";
    ASSERT_TRUE(w.h->tap("prize/base/btn_ok"));
    // The list was fetched just after 60100 ms, so at 125000 it is more than a minute old and has
    // to be fetched again.
    runTo(w, 125000);
    ASSERT_TRUE(w.h->tap("prize/box"));
    w.settle();
    EXPECT_EQ(w.sent(gs::PRIZE_LIST), 2u);
}

TEST(Prizes, AClaimAnsweredForAnUnknownIdTakesTheAskedOneAndWithNeitherTheChainStops) {
    World w;
    w.startUp();
    toLobby(w);
    for (const char* coin : {"10", "20", "30"}) grant(w, {"--coin", coin});
    runTo(w, 60100);
    ASSERT_TRUE(w.h->tap("prize/box"));
    w.settle();
    ASSERT_EQ(panel(w)->rows().size(), 3u);

    // The first answer names a prize nobody listed: the one asked for leaves the list.
    gs::ReplyScript unknown;
    unknown.setKeys["prize_id"] = 999;
    w.server->script(gs::PRIZE, unknown);
    // The second is late; meanwhile its prize leaves the list, so neither is there.
    gs::ReplyScript late;
    late.delayMs = 1000;
    late.setKeys["prize_id"] = 999;
    // Scripts for one route are used up in order: the first answers the claim for prize 3, this
    // one the claim for prize 2.
    w.server->script(gs::PRIZE, late);
    ASSERT_TRUE(w.h->tap("prize/base/btn_ok"));
    // Stops as soon as the second claim has arrived, while its answer is still a second away; the
    // list must be changed inside that gap.
    for (int i = 0; i < 60 && w.sent(gs::PRIZE) < 2; ++i) w.h->advanceFrames(1);
    ASSERT_EQ(claimedIds(w), (std::vector<std::int64_t>{3, 2}));
    // A reference to the controller's live list, not a copy: removing the last entry takes away
    // prize 2 while its claim is under way.
    auto& kept = w.h->sectionAll()->prizeController()->list()->prizes;
    ASSERT_EQ(kept.size(), 2u);
    kept.pop_back();
    // Longer than the delay of 1000 ms, so the late answer is in. It names 999, and prize 2 is
    // gone too, so prize 1 stays unclaimed.
    w.h->advanceMs(1500);
    w.settle(60);
    EXPECT_EQ(claimedIds(w), (std::vector<std::int64_t>{3, 2})) << "no claim after the lost match";
    EXPECT_FALSE(w.shows("loading"));
    EXPECT_TRUE(panel(w)->open());
    EXPECT_TRUE(w.shows("prize/base"));
    w.expectBarShowsLedger();
}

TEST(Prizes, ATimeTextThatIsNotADateIsShownAsItCame) {
    // A proper date loses its year; other text keeps its full length behind the same prefix.
    EXPECT_EQ(PrizeItem::fnTimeText("2027-07-04 09:30:00"), "時間:07-04 09:30:00");
    EXPECT_EQ(PrizeItem::fnTimeText("昨天下午"), "時間:昨天下午");
    EXPECT_EQ(PrizeItem::fnTimeText(""), "時間:");
}

TEST(Prizes, ThePollGoesOnAcrossTheFoldOfTheMillisecondCounter) {
    testing_support::AppOptions o;
    // The counter starts 90000 ms short of 2^31, the point where a signed 32-bit millisecond count
    // turns negative.
    o.headless.counterOriginMs = (std::int64_t(1) << 31) - 90000;  // folds 90 s into the run
    World w({}, o);
    w.startUp();
    // 110 seconds past the fold, so the polls counted from here on all depend on times taken after
    // it.
    runTo(w, 200000);
    const auto before = w.sent(gs::PRIZE_AMOUNT);
    runTo(w, 330000);
    // The window is 130 seconds long, which holds two or three polls a minute apart, depending on
    // where the first one falls. A poll stuck at the fold would give none, and one that fired on
    // every frame far more than three.
    EXPECT_GE(w.sent(gs::PRIZE_AMOUNT) - before, 2u) << "about one a minute after the fold";
    EXPECT_LE(w.sent(gs::PRIZE_AMOUNT) - before, 3u);
}

}  // namespace
