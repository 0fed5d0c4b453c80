#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "MenuWorld.h"
#include "Refill/RefillBar.h"
#include "Refill/RefillView.h"
#include "event/ZoBasicEvent.h"
#include "gameserver/RefillRoutes.h"
#include "lib/TxtLangTransfer.h"
#include "util/LocalSaver.h"

using menutest::kBar;
using menutest::kMenu;
using menutest::World;

namespace {

// The player's first skills at level 1: the bank fills in 60 minutes at 50 coins a minute.
constexpr double kFull = 3600;
const std::string kFullCoins = "3000";

std::size_t collects(World& w) {
    return w.server->requestsTo(gs::USER_REFILL).size();
}
std::size_t syncs(World& w) {
    return w.server->requestsTo(gs::REFILL_TIMESTAMP).size();
}
double slice(World& w) {
    auto node = w.h->find(kBar + "slice");
    return node ? node->width() : -1;
}
std::string status(World& w) {
    return w.text(kMenu + "bank/refillView/statusMsg");
}

void raiseSkill(int index) {
    ZoBasicEvent raise(GameEvent::GAME_SKILL_RAISE);
    raise.m_eventArgs = std::int32_t(index);
    EventManager::instance().trigger(raise);
}

// The bank emptied on the server at a whole second, then read again by the client (as
// after a raise of the capacity skill): the countdown starts from the full capacity.
void emptyAndSync(World& w, std::int64_t passedSeconds = 0) {
    w.h->advanceMs(1100 - w.h->backend().nowMs() % 1000);
    w.server->updatePlayer(menutest::kUuid,
                           [&](gs::PlayerState& p) { p.refillAt = w.serverNow() - passedSeconds; });
    const auto before = syncs(w);
    raiseSkill(0);
    for (int i = 0; i < 30 && syncs(w) == before; ++i) w.h->advanceFrames(1);
    w.h->advanceFrames(2);
    ASSERT_DOUBLE_EQ(w.bank()->left(), std::max<double>(0, kFull - double(passedSeconds)));
}

// Taps the bank box and waits for the collect's reply; returns the coins the server paid.
std::int64_t collect(World& w) {
    const auto before = w.serverPlayer().coin;
    const auto sent = collects(w);
    EXPECT_TRUE(w.h->tap(kMenu + "bank/EN"));
    for (int i = 0; i < 30 && collects(w) == sent; ++i) w.h->advanceFrames(1);
    w.h->advanceFrames(2);
    EXPECT_EQ(collects(w), sent + 1);
    return w.serverPlayer().coin - before;
}

TEST(RefillBank, AccruesOnTheServersClockAndEachCollectPaysWhatTheServerPays) {
    World w;
    w.startUp();
    emptyAndSync(w);
    EXPECT_EQ(w.text(kBar + "txt_time"), "01:00:00");
    EXPECT_EQ(w.text(kBar + "txt_coin"), "0 / " + kFullCoins);
    EXPECT_DOUBLE_EQ(slice(w), 0);

    // Less than a minute's coins: refused on the device, nothing sent.
    ASSERT_TRUE(w.h->tap(kMenu + "bank/EN"));
    EXPECT_EQ(status(w), TxtLangTransfer::BANK_CANNOT_DRAW());
    EXPECT_EQ(collects(w), 0u);
    w.h->advanceMs(2000);
    EXPECT_EQ(status(w), "");

    // The coins step up one second after each whole minute.
    w.h->advanceMs(60000 - 2000);
    EXPECT_EQ(w.text(kBar + "txt_time"), "00:59:00");
    EXPECT_EQ(w.text(kBar + "txt_coin"), "0 / " + kFullCoins);
    w.h->advanceMs(1000);
    EXPECT_EQ(w.text(kBar + "txt_time"), "00:58:59");
    EXPECT_EQ(w.text(kBar + "txt_coin"), "50 / " + kFullCoins);
    EXPECT_DOUBLE_EQ(slice(w), 2);

    struct Step {
        std::int64_t waitMs;  // after the last collect; -1: the server says hours have passed
        std::int64_t paid;
    };
    std::int64_t collectedAt = w.h->backend().nowMs();
    for (const Step s : {Step{0, 50}, Step{601000, 500}, Step{-1, 3000}}) {
        SCOPED_TRACE(s.paid);
        if (s.waitMs < 0) {
            emptyAndSync(w, 5 * 3600);
            EXPECT_EQ(w.text(kBar + "txt_time"), "00:00:00");
            EXPECT_EQ(w.text(kBar + "txt_coin"), kFullCoins + " / " + kFullCoins);
            EXPECT_DOUBLE_EQ(slice(w), RefillBar::kSliceWidth);
            EXPECT_FALSE(w.bank()->counting()) << "a full bank counts nothing";
        } else {
            w.h->advanceMs(collectedAt + s.waitMs - w.h->backend().nowMs());
            EXPECT_EQ(w.text(kBar + "txt_coin"), std::to_string(s.paid) + " / " + kFullCoins);
        }
        w.h->sound().clearPlays();
        EXPECT_EQ(collect(w), s.paid);
        collectedAt = w.h->backend().nowMs();
        EXPECT_DOUBLE_EQ(GameConfig::game_playerInfo->coin(), double(w.serverPlayer().coin));
        // Paid through the server's ledger, whose balance the client now shows.
        const auto rows = w.server->ledger(menutest::kUuid);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.back().reason, gs::kRefillReason);
        EXPECT_EQ(rows.back().amount, s.paid);
        EXPECT_DOUBLE_EQ(GameConfig::game_playerInfo->coin(), double(rows.back().after));
        EXPECT_EQ(w.effects(), (std::vector<std::string>{"000", "coin"}));
        EXPECT_FALSE(w.shows("loading"));
        EXPECT_EQ(RefillView::fnGetInstance()->popups()->numChildren(), 1);
        // Full capacity again, counting down.
        EXPECT_EQ(w.text(kBar + "txt_time"), "01:00:00");
        EXPECT_EQ(w.text(kBar + "txt_coin"), "0 / " + kFullCoins);
        EXPECT_TRUE(w.bank()->counting());
        // The popup rises and fades after 2 s and is gone after 3 s.
        w.h->advanceMs(3100);
        EXPECT_EQ(RefillView::fnGetInstance()->popups()->numChildren(), 0);
        w.settleCoins();
        EXPECT_DOUBLE_EQ(w.topBar()->coinIAP()->m_nCurrentCoin, double(w.serverPlayer().coin));
    }
}

TEST(RefillBank, ACollectTheServerRefusesWithMinusFourShowsTheStatusAndChangesNothing) {
    World w;
    w.startUp();
    emptyAndSync(w);
    w.h->advanceMs(61000);
    // Emptied meanwhile elsewhere: the server has less than a minute's coins.
    w.server->updatePlayer(menutest::kUuid,
                           [&](gs::PlayerState& p) { p.refillAt = w.serverNow(); });
    const double coins = GameConfig::game_playerInfo->coin();
    const double left = w.bank()->left();
    EXPECT_EQ(collect(w), 0);
    EXPECT_EQ(status(w), TxtLangTransfer::BANK_CANNOT_DRAW());
    EXPECT_FALSE(w.shows("loading"));
    EXPECT_DOUBLE_EQ(GameConfig::game_playerInfo->coin(), coins);
    EXPECT_DOUBLE_EQ(w.bank()->left(), left);
    w.h->advanceMs(1000);
    EXPECT_DOUBLE_EQ(w.bank()->left(), left - 1) << "the countdown goes on";
    EXPECT_FALSE(EventManager::instance().count(GameEvent::GAME_RECONNECT_EVENT))
        << "nothing left to retry";
    w.h->advanceMs(2000);
    EXPECT_EQ(status(w), "");
}

TEST(RefillBank, APauseStopsTheCountdownAndTheResumeTakesOffThePauseWhole) {
    World w;
    w.startUp();
    emptyAndSync(w);
    w.h->advanceMs(100000);
    ASSERT_DOUBLE_EQ(w.bank()->left(), kFull - 100);
    w.h->backend().deactivate();
    w.h->advanceFrames(1);
    EXPECT_TRUE(w.bank()->isPause());
    EXPECT_FALSE(w.bank()->counting());
    w.h->advanceMs(125000);
    EXPECT_DOUBLE_EQ(w.bank()->left(), kFull - 100) << "nothing counted while away";
    w.h->backend().activate();
    w.h->advanceFrames(1);
    EXPECT_DOUBLE_EQ(w.bank()->left(), kFull - 225);
    EXPECT_TRUE(w.bank()->counting());
    EXPECT_EQ(w.text(kBar + "txt_time"), "00:56:15");

    // Away for longer than the bank needs: full, and the server agrees.
    emptyAndSync(w, 3500);
    w.h->backend().deactivate();
    w.h->advanceFrames(1);
    w.h->advanceMs(125000);
    w.h->backend().activate();
    w.h->advanceFrames(1);
    EXPECT_EQ(w.text(kBar + "txt_time"), "00:00:00");
    EXPECT_EQ(w.text(kBar + "txt_coin"), kFullCoins + " / " + kFullCoins);
    EXPECT_FALSE(w.bank()->counting());
    EXPECT_EQ(collect(w), 3000);
}

TEST(RefillBank, AResumeWithoutAPauseChangesNothing) {
    World w;
    w.startUp();
    emptyAndSync(w);
    // A mark left by an earlier run would take the whole run's time off the bank.
    LocalSaver::instance().save("refill_pause_time", std::int64_t{0});
    w.h->advanceMs(30000);
    const double left = w.bank()->left();
    RefillView::fnGetInstance()->fnResume();
    EXPECT_DOUBLE_EQ(w.bank()->left(), left);
    EXPECT_TRUE(w.bank()->counting());
    // A second resume after one pause is also a stray one.
    w.h->backend().deactivate();
    w.h->advanceFrames(1);
    w.h->advanceMs(10000);
    w.h->backend().activate();
    w.h->advanceFrames(1);
    const double resumed = w.bank()->left();
    EXPECT_DOUBLE_EQ(resumed, left - 10);
    w.h->advanceMs(5000);
    RefillView::fnGetInstance()->fnResume();
    EXPECT_DOUBLE_EQ(w.bank()->left(), resumed - 5);
}

TEST(RefillBank, RepliesThatLandDuringAPauseCountThePauseFromThemAndStartNothing) {
    World w;
    w.startUp();
    emptyAndSync(w);
    w.h->advanceMs(20000);
    // A raise of another skill leaves the bank alone.
    const auto before = syncs(w);
    raiseSkill(2);
    w.h->advanceFrames(5);
    EXPECT_EQ(syncs(w), before);

    // A time reply while paused: the server's count, and the pause counted from the reply.
    w.h->backend().deactivate();
    w.h->advanceFrames(1);
    w.h->advanceMs(100000);
    raiseSkill(0);
    w.h->advanceFrames(5);
    EXPECT_EQ(syncs(w), before + 1);
    const double synced = w.bank()->left();
    EXPECT_NEAR(synced, kFull - 120, 1);
    EXPECT_FALSE(w.bank()->counting());
    w.h->advanceMs(50000);
    w.h->backend().activate();
    w.h->advanceFrames(1);
    EXPECT_DOUBLE_EQ(w.bank()->left(), synced - 50);
    EXPECT_TRUE(w.bank()->counting());

    // A collect reply while paused: full capacity, no countdown until the resume.
    w.h->advanceMs(61000);
    gs::ReplyScript late;
    late.delayMs = 500;
    w.server->script(gs::USER_REFILL, late);
    ASSERT_TRUE(w.h->tap(kMenu + "bank/EN"));
    w.h->backend().deactivate();
    w.h->advanceMs(1000);
    ASSERT_EQ(collects(w), 1u);
    EXPECT_DOUBLE_EQ(w.bank()->left(), kFull);
    EXPECT_FALSE(w.bank()->counting());
    w.h->advanceMs(30000);
    w.h->backend().activate();
    w.h->advanceFrames(1);
    EXPECT_DOUBLE_EQ(w.bank()->left(), kFull - 30);
    EXPECT_TRUE(w.bank()->counting());
}

TEST(RefillBank, WithoutSkillsTheBankIsEmptyAndDividesByNothing) {
    World w;
    gs::ReplyScript noSkills;
    noSkills.dropKeys = {"skills", "skills_next"};
    noSkills.times = gs::ReplyScript::kAlways;
    w.server->script(gs::USER_SIGNIN, noSkills);
    w.startUp();
    w.h->advanceFrames(5);
    EXPECT_EQ(w.text(kBar + "txt_time"), "00:00:00");
    EXPECT_EQ(w.text(kBar + "txt_coin"), "0 / 0");
    EXPECT_DOUBLE_EQ(slice(w), 0);
    EXPECT_FALSE(w.bank()->counting());
}

// The sign-in reply's first two skills, the bank full on the server's clock: a capacity or
// pay below 0 gives the empty bank of a capacity of 0, which takes no collect.
TEST(RefillBank, ACapacityOfZeroOrLessIsAnEmptyBank) {
    const struct {
        double capacity, pay;
        const char* coins;
        double slice;
        bool collects;
    } cases[] = {
        {-300, 50, "0 / 0", 0, false},
        {-300, -50, "0 / 0", 0, false},
        {0, 50, "0 / 0", 0, false},
        {2, -50, "0 / 0", 0, true},
        {2, 50, "100 / 100", RefillBar::kSliceWidth, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.capacity)) + " minutes at " + std::to_string(int(c.pay)));
        World w([](gs::PlayerState& p) { p.refillAt = menutest::kEpoch - 10 * 3600; });
        gs::ReplyScript skills;
        skills.setKeys = {{"/skills/0/value", c.capacity}, {"/skills/1/value", c.pay}};
        skills.times = gs::ReplyScript::kAlways;
        w.server->script(gs::USER_SIGNIN, skills);
        w.startUp();
        w.h->advanceFrames(5);
        EXPECT_EQ(w.text(kBar + "txt_time"), "00:00:00");
        EXPECT_EQ(w.text(kBar + "txt_coin"), c.coins);
        EXPECT_DOUBLE_EQ(slice(w), c.slice);
        EXPECT_FALSE(w.bank()->counting());
        EXPECT_DOUBLE_EQ(w.bank()->left(), 0);
        ASSERT_TRUE(w.h->tap(kMenu + "bank/EN"));
        w.h->advanceFrames(5);
        EXPECT_EQ(collects(w), c.collects ? 1u : 0u);
        if (!c.collects) {
            EXPECT_EQ(status(w), TxtLangTransfer::BANK_CANNOT_DRAW());
        }
    }
}

TEST(RefillBank, ALostCollectShowsTheReconnectPanelWhoseButtonCollectsOnce) {
    World w;
    w.startUp();
    emptyAndSync(w);
    w.h->advanceMs(61000);
    gs::ReplyScript lost;
    lost.dropRequest = true;
    w.server->script(gs::USER_REFILL, lost);
    const auto before = w.serverPlayer().coin;
    ASSERT_TRUE(w.h->tap(kMenu + "bank/EN"));
    w.h->advanceFrames(3);
    ASSERT_TRUE(w.shows("reconnect"));
    EXPECT_EQ(w.serverPlayer().coin, before);
    ASSERT_TRUE(w.h->tap("reconnect/panel/btn_reconnect"));
    w.h->advanceFrames(3);
    EXPECT_EQ(w.serverPlayer().coin, before + 50);
    EXPECT_DOUBLE_EQ(GameConfig::game_playerInfo->coin(), double(w.serverPlayer().coin));
    EXPECT_FALSE(EventManager::instance().count(GameEvent::GAME_RECONNECT_EVENT));
    EXPECT_EQ(w.text(kBar + "txt_time"), "01:00:00");
}

TEST(RefillBank, ALostTimeRequestShowsNothing) {
    World w;
    w.startUp();
    gs::ReplyScript lost;
    lost.ioError = true;
    w.server->script(gs::REFILL_TIMESTAMP, lost);
    const std::string shown = w.text(kBar + "txt_time");
    raiseSkill(1);
    w.h->advanceFrames(3);
    EXPECT_FALSE(w.shows("reconnect"));
    EXPECT_FALSE(w.shows("loading"));
    EXPECT_FALSE(w.bank()->counting()) << "stopped until the next sync, collect or resume";
    EXPECT_EQ(w.text(kBar + "txt_time"), shown);
}

}  // namespace
