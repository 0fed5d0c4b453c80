/*
 * Tests the two parts that set the duel's pace: the countdown, which shows the seconds and reports
 * when they run out, and the phase banner, which slides in for a status and reports when its gap
 * has passed. Each test has its own World, puts the part on the stage or in a scope of its own,
 * and moves the virtual clock to either side of an expected moment. World stores every event with
 * its time, so both the number of reports and their timing can be checked. The two parts treat a
 * pause differently: the countdown stops for it, while the banner's gap runs on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "DuelCardsWorld.h"
#include "Enum/EnumStatus.h"
#include "item/DecisionTiemr.h"
#include "item/MsgGameStatus.h"
#include "lib/TxtLangTransfer.h"
#include "platform/core/Object.h"
#include "platform/display/TextField.h"

namespace duelcards {
namespace {

// Tells a hidden clock from one that shows zero. A missing text field reads as "<hidden>" as well.
std::string shown(const std::shared_ptr<DecisionTiemr>& t) {
    auto field = t->clock()->getChildByNameAs<plat::TextField>("Txt_Timer");
    return t->clock()->visible() && field ? field->text() : "<hidden>";
}

// --- countdown ----------------------------------------------------------------------------

TEST(DecisionTiemr, ShowsEachSecondDownToZeroAndReportsOneSecondAfterZero) {
    World w;
    auto timer = w.place(plat::create<DecisionTiemr>(), 580, 540);
    w.listen(timer);
    EXPECT_EQ(shown(timer), "<hidden>");
    const auto t0 = w.now();
    timer->fnStartDecision(3);
    std::vector<std::string> seen{shown(timer)};
    for (int s = 1; s <= 3; ++s) {
        // Five milliseconds past each full second, so the tick of that second has been handled
        // before the text is read.
        w.advanceTo(t0 + s * 1000 + 5);
        seen.push_back(shown(timer));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"3", "2", "1", "0"}));
    w.advanceTo(t0 + 3990);
    EXPECT_TRUE(w.events.empty());
    // Zero stays on the clock for a full second of its own, so a start from 3 reports after 3 + 1
    // = 4 seconds.
    w.advanceTo(t0 + 4010);
    EXPECT_EQ(w.details(), std::vector<std::string>{GameEvent::GAME_TIME_FINISH});
    EXPECT_EQ(shown(timer), "<hidden>");
    w.advance(5000);
    EXPECT_EQ(w.events.size(), 1u) << "the ticks stop with the report";
}

TEST(DecisionTiemr, StartsFromTheTablesTimesAsWholeSeconds) {
    World w;
    auto timer = w.place(plat::create<DecisionTiemr>());
    struct Case {
        const char* what;
        void (*start)(DecisionTiemr&);
        std::string shows;
    };
    // The first three rows take their seconds from the table that World sets up. The others show
    // the rounding: 4.9 is cut to 4, and NaN or a negative value becomes 0.
    const Case cases[] = {
        {"pick", [](DecisionTiemr& t) { t.fnStartPcik(); }, "5"},
        {"buying", [](DecisionTiemr& t) { t.fnStartBuying(); }, "7"},
        {"result", [](DecisionTiemr& t) { t.fnStartResultTime(); }, "9"},
        {"fraction", [](DecisionTiemr& t) { t.fnStartDecision(4.9); }, "4"},
        {"NaN", [](DecisionTiemr& t) { t.fnStartDecision(std::nan("")); }, "0"},
        {"negative", [](DecisionTiemr& t) { t.fnStartDecision(-3); }, "0"},
    };
    for (const auto& c : cases) {
        // One timer serves all rows and is never stopped in between, so each start must also
        // replace the running countdown.
        c.start(*timer);
        EXPECT_EQ(shown(timer), c.shows) << c.what;
        EXPECT_TRUE(timer->ticking()) << c.what;
    }
    // NaN from the table is handled like NaN given directly.
    GameConfig::game_table->time_pick = std::numeric_limits<double>::quiet_NaN();
    timer->fnStartPcik();
    EXPECT_EQ(shown(timer), "0");
}

TEST(DecisionTiemr, ZeroSecondsShowsZeroAndReportsAfterOneSecond) {
    World w;
    auto timer = w.place(plat::create<DecisionTiemr>());
    w.listen(timer);
    const auto t0 = w.now();
    timer->fnStartDecision(0);
    EXPECT_EQ(shown(timer), "0");
    // Zero seconds is no special case: the clock shows 0 for one second and reports after that.
    w.advanceTo(t0 + 990);
    EXPECT_TRUE(w.events.empty());
    w.advanceTo(t0 + 1010);
    EXPECT_EQ(w.events.size(), 1u);
}

TEST(DecisionTiemr, TwoStartsInARowGiveOneReportAfterTheSecond) {
    World w;
    auto timer = w.place(plat::create<DecisionTiemr>());
    w.listen(timer);
    timer->fnStartDecision(5);
    w.advance(2500);
    const auto t1 = w.now();
    // The first countdown would have reported 6000 ms after its own start, which is 3500 ms after
    // this one. The long advance at the end passes that moment, so ticks left over from it would
    // show up as a second event.
    timer->fnStartDecision(2);
    EXPECT_EQ(shown(timer), "2");
    w.advanceTo(t1 + 2990);
    EXPECT_TRUE(w.events.empty());
    w.advanceTo(t1 + 3010);
    w.advance(6000);
    EXPECT_EQ(w.events.size(), 1u);
}

TEST(DecisionTiemr, APauseInTheLastSecondGivesThatSecondAgainInFull) {
    World w;
    auto timer = w.place(plat::create<DecisionTiemr>());
    w.listen(timer);
    const auto t0 = w.now();
    timer->fnStartDecision(1);
    // Halfway through the second in which the clock shows 0. After the resume the report takes a
    // full 1000 ms, not the 500 that were left.
    w.advanceTo(t0 + 1500);
    EXPECT_EQ(shown(timer), "0");
    timer->fnPause();
    w.advance(5000);
    EXPECT_TRUE(w.events.empty()) << "paused ticks report nothing";
    EXPECT_EQ(shown(timer), "0");
    const auto t1 = w.now();
    timer->fnResume();
    w.advanceTo(t1 + 990);
    EXPECT_TRUE(w.events.empty());
    w.advanceTo(t1 + 1010);
    EXPECT_EQ(w.events.size(), 1u);
}

TEST(DecisionTiemr, AStoppedCountdownDoesNotStartOnResume) {
    World w;
    auto timer = w.place(plat::create<DecisionTiemr>());
    w.listen(timer);
    timer->fnStartDecision(2);
    w.advance(500);
    timer->fnCountDownStop();
    EXPECT_EQ(shown(timer), "<hidden>");
    // A resume continues only a paused countdown; one that was stopped stays hidden and still.
    timer->fnResume();
    EXPECT_FALSE(timer->ticking());
    w.advance(10000);
    EXPECT_TRUE(w.events.empty());
}

TEST(DecisionTiemr, StartedWhileThePlayerIsAwayWaitsForTheResume) {
    World w;
    auto timer = w.place(plat::create<DecisionTiemr>());
    w.listen(timer);
    GameConfig::appPause = true;
    timer->fnStartDecision(2);
    // The seconds are shown at once even though the ticks wait, so the player comes back to a
    // clock with its full time.
    EXPECT_EQ(shown(timer), "2");
    EXPECT_FALSE(timer->ticking());
    w.advance(10000);
    EXPECT_TRUE(w.events.empty());
    GameConfig::appPause = false;
    const auto t1 = w.now();
    timer->fnResume();
    // Counting begins at the resume: two seconds down to 0 and one more for the report, 3000 ms in
    // all.
    w.advanceTo(t1 + 2990);
    EXPECT_TRUE(w.events.empty());
    EXPECT_EQ(shown(timer), "0");
    w.advanceTo(t1 + 3010);
    EXPECT_EQ(w.events.size(), 1u);
}

TEST(DecisionTiemr, DestroyedItReportsNothing) {
    World w;
    auto timer = w.place(plat::create<DecisionTiemr>());
    w.listen(timer);
    timer->fnStartDecision(1);
    timer->fnDestory();
    // A resume after the destroy must not start the ticks again.
    timer->fnResume();
    w.advance(5000);
    EXPECT_TRUE(w.events.empty());
}

TEST(DecisionTiemr, ACountdownDroppedWhileTickingIsFreed) {
    World w;
    const long before = plat::DisplayObject::liveCount();
    int reports = 0;
    {
        auto timer = plat::create<DecisionTiemr>();
        // The listener captures only the counter. Capturing the timer would keep it alive and
        // spoil the check that it is freed.
        timer->addEventListener(GameEvent::GAME_EVENT,
                                plat::Listener::fn([&](plat::Event&) { ++reports; }));
        timer->fnStartDecision(2);
        w.advance(1500);
    }
    // The local pointer was the only owner, as the timer was never put on the stage. The count is
    // read before the clock moves on, so the waiting tick itself must not keep the timer alive.
    EXPECT_EQ(plat::DisplayObject::liveCount(), before);
    w.advance(5000);
    EXPECT_EQ(reports, 0);
}

// --- phase banner -------------------------------------------------------------------------

std::string none() {
    return "";
}

// One status and what it must do to a banner that already stands on frame 3 with its strip shown.
// The zero, minus one and null values mean different things from field to field, as noted beside
// each.
struct BannerCase {
    const char* status;
    int frame;              // 0: unchanged from the frame before (3)
    int strip;              // 1 shown, 0 hidden, -1 unchanged (shown before)
    std::string (*text)();  // null: the text stays
    std::int64_t gap;       // ms
    std::int64_t hide;      // -1 none, 0 at once, else ms after the step
};

// The bet row, for example, expects frame 1 with the strip and a text, the gap report after 2000
// ms and the slide out after 3000 ms, so a banner can still be on show after its gap was reported.
// A row with hide 0 brings no new text and only sends away what an earlier status left.
const BannerCase kBanner[] = {
    {EnumStatus::STATUS_BET, 1, 1, &TxtLangTransfer::OPEN_BET, 2000, 3000},
    {EnumStatus::STATUS_DEAL, 0, -1, nullptr, 2000, -1},
    {EnumStatus::STATUS_DEAL_FINISH, 0, -1, nullptr, 1000, 0},
    {EnumStatus::STATUS_PICK, 2, 1, &TxtLangTransfer::PICK_TIME, 2000, -1},
    {EnumStatus::STATUS_PICK_FINISH, 0, -1, nullptr, 1000, 0},
    {EnumStatus::STATUS_1STBET, 3, 1, &TxtLangTransfer::FIRST_SECOND_BET_TIME, 2000, 2000},
    {EnumStatus::STATUS_CALL_DEAL, 0, -1, nullptr, 1000, -1},
    {EnumStatus::STATUS_BUYING, 4, 1, &TxtLangTransfer::BUYING, 2000, 3000},
    {EnumStatus::STATUS_2NDBET, 5, 1, &TxtLangTransfer::FIRST_SECOND_BET_TIME, 2000, 2000},
    {EnumStatus::STATUS_CALL_DEAL2, 0, -1, nullptr, 1000, -1},
    {EnumStatus::STATUS_OPEN_CARD, 0, -1, nullptr, 1000, 0},
    {EnumStatus::STATUS_PLAYER_WIN, 7, 0, &none, 10, -1},
    {EnumStatus::STATUS_PLAYER_LOSE, 8, 0, &none, 10, -1},
    {EnumStatus::STATUS_SHOW_RESULT_PANEL, 0, -1, nullptr, 2000, -1},
};

TEST(MsgGameStatus, EachStatusShowsItsBannerAndReportsItsGapOnce) {
    for (const auto& c : kBanner) {
        // A new World for each row keeps gaps and slides of one status out of the next.
        World w;
        auto banner = w.place(plat::create<MsgGameStatus>(), 360, 0);
        w.listen(banner);
        auto txt = banner->strip()->getChildByNameAs<plat::TextField>("txt");
        ASSERT_TRUE(txt);
        // A banner in the middle of a match: frame 3 shown with its strip and text.
        banner->banner()->gotoAndStop(3);
        txt->setText("before");
        const auto t0 = w.now();
        banner->m_strGameStatus(c.status);
        EXPECT_EQ(banner->m_strGameStatus(), c.status);
        EXPECT_EQ(banner->banner()->currentFrame(), c.frame ? c.frame : 3) << c.status;
        // Both 1 and -1 expect a visible strip, since -1 leaves it as it was.
        EXPECT_EQ(banner->strip()->visible(), c.strip != 0) << c.status;
        if (c.text) {
            EXPECT_EQ(txt->text(), c.text()) << c.status;
            // A status with a text puts the banner at -800 first, and the slide to 0 starts from
            // there, whatever place it had before.
            EXPECT_DOUBLE_EQ(banner->banner()->x(), -800) << c.status;
            EXPECT_TRUE(banner->effect()->visible()) << c.status;
            EXPECT_EQ(banner->effect()->currentFrame(), 2) << c.status;
        } else {
            EXPECT_EQ(txt->text(), "before") << c.status;
        }
        if (c.text && c.hide != 0) {
            w.advanceTo(t0 + 400);
            EXPECT_DOUBLE_EQ(banner->banner()->x(), 0) << c.status;
            EXPECT_DOUBLE_EQ(banner->strip()->x(), 0) << c.status << ": the strip follows";
        }
        // Checked 20 ms before the hide, when the banner must still stand at 0, and 300 ms after
        // it, when the slide out must be over.
        if (c.hide > 0) {
            w.advanceTo(t0 + c.hide - 20);
            EXPECT_DOUBLE_EQ(banner->banner()->x(), 0) << c.status;
            w.advanceTo(t0 + c.hide + 300);
        } else {
            w.advanceTo(t0 + 400);
        }
        if (c.hide >= 0) {
            // The two leave on opposite sides, the banner at 720 and the strip at -800.
            EXPECT_DOUBLE_EQ(banner->banner()->x(), 720) << c.status;
            EXPECT_DOUBLE_EQ(banner->strip()->x(), -800) << c.status;
        } else {
            // Together with the time already passed this goes beyond 3000 ms, the latest hide in
            // the table.
            w.advance(4000);
            EXPECT_NE(banner->banner()->x(), 720) << c.status << " is never hidden";
        }
        w.advance(5000);
        ASSERT_EQ(w.details(), std::vector<std::string>{PokerEvent::POKER_STATUS_GAP_TIME_EVENT})
            << c.status;
        // Events are stored as "detail@time", so the number after the sign is the moment of the
        // report.
        const auto at = std::stoll(w.events[0].substr(w.events[0].find('@') + 1));
        EXPECT_GE(at, t0 + c.gap) << c.status;
        // The report may come no earlier than the gap and less than 17 ms late, about one frame at
        // 60 frames per second.
        EXPECT_LT(at, t0 + c.gap + 17) << c.status;
    }
}

TEST(MsgGameStatus, TheWinAndLoseEffectStandsLower) {
    World w;
    auto banner = w.place(plat::create<MsgGameStatus>(), 360, 0);
    EXPECT_DOUBLE_EQ(banner->effect()->x(), -217.5);
    EXPECT_DOUBLE_EQ(banner->effect()->y(), 520);
    EXPECT_FALSE(banner->effect()->visible());
    banner->m_strGameStatus(EnumStatus::STATUS_1STBET);
    // An ordinary phase keeps the effect at its first height of 520; only the result moves it down
    // to 600.
    EXPECT_DOUBLE_EQ(banner->effect()->y(), 520);
    banner->m_strGameStatus(EnumStatus::STATUS_PLAYER_LOSE);
    EXPECT_DOUBLE_EQ(banner->effect()->y(), 600);
    EXPECT_EQ(banner->effect()->currentFrame(), 2);
}

TEST(MsgGameStatus, AnUnknownStatusIsStoredWithoutAStepOrAGap) {
    World w;
    auto banner = w.place(plat::create<MsgGameStatus>(), 360, 0);
    w.listen(banner);
    banner->m_strGameStatus(EnumStatus::STATUS_END);
    EXPECT_EQ(banner->m_strGameStatus(), EnumStatus::STATUS_END);
    // Still at the resting places of a new banner. A status with a step would have put it at -800
    // or sent it out.
    EXPECT_DOUBLE_EQ(banner->banner()->x(), -720);
    EXPECT_DOUBLE_EQ(banner->strip()->x(), 720);
    w.advance(5000);
    EXPECT_TRUE(w.events.empty());
}

TEST(MsgGameStatus, ANewStatusDoesNotStopTheEarlierGap) {
    World w;
    auto banner = w.place(plat::create<MsgGameStatus>(), 360, 0);
    w.listen(banner);
    const auto t0 = w.now();
    banner->m_strGameStatus(EnumStatus::STATUS_BET);
    w.advanceTo(t0 + 500);
    // Set 500 ms after the first status with a gap of 1000, it is due at 1500, ahead of the first
    // gap at 2000. Both reports arrive, so a listener can't take a report to belong to the latest
    // status.
    banner->m_strGameStatus(EnumStatus::STATUS_CALL_DEAL);  // 1000 ms gap
    w.advance(3000);
    ASSERT_EQ(w.events.size(), 2u);
    // The later status's shorter gap ends first.
    const auto at = [&](std::size_t i) {
        return std::stoll(w.events[i].substr(w.events[i].find('@') + 1));
    };
    EXPECT_NEAR(at(0), t0 + 1500, 17);
    EXPECT_NEAR(at(1), t0 + 2000, 17);
}

TEST(MsgGameStatus, APauseOfTheAppStopsNoGap) {
    World w;
    auto banner = w.place(plat::create<MsgGameStatus>(), 360, 0);
    w.listen(banner);
    const auto t0 = w.now();
    banner->m_strGameStatus(EnumStatus::STATUS_DEAL);
    // The backend is deactivated right after the status is set, and the 2000 ms gap is still
    // reported on time.
    w.h->backend().deactivate();
    w.advanceTo(t0 + 2020);
    EXPECT_EQ(w.events.size(), 1u);
    w.h->backend().activate();
}

TEST(MsgGameStatus, DestroyedItReportsNoPendingGap) {
    World w;
    const long before = plat::DisplayObject::liveCount();
    {
        auto banner = w.place(plat::create<MsgGameStatus>(), 360, 0);
        w.listen(banner);
        banner->m_strGameStatus(EnumStatus::STATUS_BET);
        w.advance(100);
        // The destroy has to cancel the gap, which is still 1900 ms away, as well as release the
        // banner.
        banner->fnDestory();
        w.h->backend().stage()->removeChild(banner);
    }
    w.advance(5000);
    EXPECT_TRUE(w.events.empty());
    EXPECT_EQ(plat::DisplayObject::liveCount(), before);
}

TEST(MsgGameStatus, LeavingTheStageWithItsScreenEndsItsGaps) {
    World w;
    const long before = plat::DisplayObject::liveCount();
    {
        auto screen = w.place(plat::create<plat::Container>());
        auto banner = plat::create<MsgGameStatus>();
        screen->addChild(banner);
        w.listen(banner);
        banner->m_strGameStatus(EnumStatus::STATUS_BET);
        // Only the parent is removed and fnDestory is never called, so leaving the stage must be
        // enough to end the gap.
        w.h->backend().stage()->removeChild(screen);
    }
    // Read before the clock moves, so a pending gap must not hold on to the banner until it is
    // due.
    EXPECT_EQ(plat::DisplayObject::liveCount(), before);
    w.advance(5000);
    EXPECT_TRUE(w.events.empty());
}

}  // namespace
}  // namespace duelcards
