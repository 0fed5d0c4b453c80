/*
 * Plays the app from start-up to the main menu and checks the menu's boxes, its once-only messages
 * and the top bar above it. The tests seed the server's player before start-up, then tap display
 * paths and compare the display tree, the sounds and the stored values with what is expected. The
 * top bar is mostly tested through the shared player info: a setter raises a change event, and the
 * bar redraws or rolls in answer. Several tests leave the menu and come back, since each visit
 * builds a new screen and only what is kept outside it can carry over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "MenuWorld.h"
#include "Refill/RefillView.h"
#include "lib/QuenboCoin.h"
#include "lib/QuenboDiamond.h"
#include "lib/QuenboExpSmall.h"
#include "lib/TxtLangTransfer.h"
#include "menu/MenuBank.h"
#include "menu/MenuCoinBack.h"
#include "platform/backend/headless/RecordingUrlOpener.h"
#include "platform/display/Clip.h"
#include "platform/storage/MemoryKeyValueStore.h"
#include "section/SectionMenu.h"
#include "ui/ExpBar.h"
#include "ui/UnCompletePanel.h"
#include "util/LocalSaver.h"
#include "util/Rating.h"

using menutest::kMenu;
using menutest::World;
using S = EnumSection;

namespace {

// Null when another screen is current. The pointer returned keeps the screen alive, so a test of
// its lifetime must not hold on to it.
std::shared_ptr<SectionMenu> menu(World& w) {
    return std::dynamic_pointer_cast<SectionMenu>(w.h->sectionAll()->currentScreen());
}

// Counts the triggers of a bus name.
struct BusProbe : plat::Object {
    int count = 0;
    void on(plat::Event&) { ++count; }
};

TEST(Menu, AReturningPlayersStartReachesTheMenuWithTheServersLevelCoinsAndDiamonds) {
    World w([](gs::PlayerState& p) {
        p.coin = 123456;
        p.diamond = 77;
        p.level = 12;
        p.exp = 1000;
    });
    w.startUp();
    // Read back after the start instead of reusing the seeded numbers, so anything sign-in changes
    // in the account is part of the comparison.
    const gs::PlayerState server = w.serverPlayer();
    auto bar = w.topBar();
    EXPECT_TRUE(w.shows("topBar"));
    EXPECT_FALSE(w.shows("topBar/back")) << "no back button on the menu";
    EXPECT_DOUBLE_EQ(bar->coinIAP()->figure()->m_nCoinValue, double(server.coin));
    EXPECT_DOUBLE_EQ(bar->diamondIAP()->figure()->m_nDiamond, double(server.diamond));
    auto expBar = bar->expBar();
    EXPECT_EQ(expBar->lv()->m_nExp, server.level);
    EXPECT_DOUBLE_EQ(expBar->lv()->x(), 125) << "a two-digit level ends at 125";
    EXPECT_EQ(expBar->exp()->m_nExp, 1000);
    EXPECT_EQ(expBar->expNext()->m_nExp, GameConfig::game_playerInfo->next_exp());
    auto fill = expBar->art()->getChildByNameAs<plat::Clip>("exp");
    ASSERT_TRUE(fill);
    // The fill's frame is the percentage of the way to the next level, with the fraction cut off.
    EXPECT_EQ(fill->currentFrame(), int(1000.0 / GameConfig::game_playerInfo->next_exp() * 100));
    EXPECT_EQ(w.text("topBar/expBar/art/txt_name"), "Tester");
    // The experience group ends at x 680 of the bar.
    const plat::Rectangle group = expBar->expGroup()->getBounds(expBar.get());
    // The group is measured in the bar's own coordinates. Its right edge is the fixed one, so
    // longer figures must grow to the left.
    EXPECT_NEAR(group.x + group.width, ExpBar::kExpGroupRight, 1e-6);
    // The six boxes show, each with the display language's art.
    for (const char* box : {"battle", "friends", "rank", "skill", "bank", "coinBack/art"}) {
        // Both halves matter: the art of the display language shows and that of the other language
        // stays hidden.
        EXPECT_TRUE(w.shows(kMenu + box + "/EN")) << box;
        EXPECT_FALSE(w.shows(kMenu + box + "/TW")) << box;
    }
}

TEST(Menu, TheBoxesLeadToTheirScreensAndTheBackButtonBackToTheMenu) {
    World w;
    w.startUp();
    struct Case {
        const char* box;
        const char* screen;
    };
    for (const Case c : {Case{"battle", S::SECTION_LOBBY}, Case{"friends", S::SECTION_FRIENDS},
                         Case{"rank", S::SECTION_RANK}, Case{"skill", S::SECTION_SKILL}}) {
        SCOPED_TRACE(c.box);
        // Cleared before each tap, so the list compared afterwards holds that tap's sound and
        // nothing from the start or the previous step.
        w.h->sound().clearPlays();
        ASSERT_TRUE(w.h->tap(kMenu + c.box + "/EN"));
        EXPECT_EQ(w.h->currentScreen(), c.screen);
        EXPECT_EQ(w.effects(), std::vector<std::string>{"000"});
        EXPECT_TRUE(w.shows("topBar/back"));
        w.h->advanceFrames(10);  // the rank screen's loading overlay covers the bar until its reply
        w.h->sound().clearPlays();
        ASSERT_TRUE(w.h->tap("topBar/back"));
        EXPECT_EQ(w.h->currentScreen(), S::SECTION_MENU);
        EXPECT_EQ(w.effects(), std::vector<std::string>{"000"});
        EXPECT_FALSE(w.shows("topBar/back"));
    }
}

TEST(Menu, TheBoxOfTheBankOrTheVaultTappedLastIsDrawnOnTop) {
    World w;
    w.startUp();
    auto m = menu(w);
    ASSERT_TRUE(m);
    auto coinBack = m->coinBack();
    // The vault's box sits inside a layer and not directly on the screen, so its drawing order is
    // that of the layer holding it. The result is -1 when no child holds the node.
    auto depth = [&](const plat::DisplayObjectPtr& node) {
        // Index among the screen's children of the child that holds the node.
        for (int i = 0; i < m->numChildren(); ++i) {
            auto child = std::dynamic_pointer_cast<plat::Container>(m->getChildAt(i));
            if (m->getChildAt(i) == node || (child && child->contains(node))) return i;
        }
        return -1;
    };
    EXPECT_LT(depth(coinBack), depth(m->bank())) << "starts below the bank";
    ASSERT_TRUE(w.h->tap(kMenu + "bank/EN"));
    // The box starts in the lower layer, so a tap on the bank leaves it where it is.
    EXPECT_EQ(coinBack->parent(), m->lowerLayer());
    // The path depends on the layer that holds the box. The second tap is tried only if the first
    // hits nothing, so the box is tapped once.
    ASSERT_TRUE(w.h->tap(kMenu + "upperLayer/coinBack/art/EN") ||
                w.h->tap(kMenu + "lowerLayer/coinBack/art/EN"));
    EXPECT_EQ(coinBack->parent(), m->upperLayer());
    EXPECT_GT(depth(coinBack), depth(m->bank()));
    ASSERT_TRUE(w.h->tap(kMenu + "bank/EN"));
    EXPECT_EQ(coinBack->parent(), m->lowerLayer());
    EXPECT_LT(depth(coinBack), depth(m->bank()));
    // The box keeps its place in either layer.
    EXPECT_DOUBLE_EQ(plat::globalBounds(*coinBack).x, 365);
}

TEST(Menu, AnUnfinishedMatchsResultShowsOnceOnTheMenu) {
    World w([](gs::PlayerState& p) {
        p.uncompleteGameId = 42;
        p.uncompleteWinlose = -5000;
        p.rewardCoin = 1000;
        p.rewardDiamond = 2;
    });
    w.startUp();
    EXPECT_TRUE(w.shows(kMenu + "unComplete/levelUp")) << "the rewards of the level it reached";
    // Showing the result clears the player's figure, which is why the new menu built on the next
    // visit has nothing left to show.
    EXPECT_EQ(GameConfig::game_playerInfo->uncomplete_winlose(), 0);
    // The sheet lies over the boxes until its OK.
    EXPECT_FALSE(w.h->tap(kMenu + "battle/EN"));
    ASSERT_TRUE(w.h->tap(kMenu + "unComplete/levelUp/panel/btn_ok"));
    ASSERT_TRUE(w.h->tap(kMenu + "battle/EN"));
    ASSERT_TRUE(w.h->tap("topBar/back"));
    ASSERT_EQ(w.h->currentScreen(), S::SECTION_MENU);
    EXPECT_FALSE(w.shows(kMenu + "unComplete/levelUp")) << "only once";
    EXPECT_FALSE(w.shows(kMenu + "unComplete"));
}

// Two wins ask nothing and three do. Each block is a run of its own, and only the store passed on
// links the second to the third.
TEST(Menu, TheRatingQuestionNeedsThreeWinsAndComesOnceAcrossRuns) {
    {
        World w([](gs::PlayerState& p) { p.win = 2; });
        w.startUp();
        EXPECT_FALSE(w.shows("message"));
        // The key must be absent, not merely false, because its mere presence counts as having
        // asked.
        EXPECT_FALSE(LocalSaver::instance().getValue("APP_RATE"));
    }
    // Declared outside the blocks so that the stored values outlive the World that wrote them.
    std::shared_ptr<plat::MemoryKeyValueStoreProvider> store;
    {
        World w([](gs::PlayerState& p) { p.win = 3; });
        w.startUp();
        ASSERT_TRUE(w.shows("message"));
        EXPECT_EQ(w.text("message/panel/txt_msg"), TxtLangTransfer::GIVE_RATE());
        // Stored before any answer.
        EXPECT_EQ(LocalSaver::instance().getFlag("APP_RATE"), true);
        ASSERT_TRUE(w.h->tap("message/panel/btn_yes"));
        const std::string page = Rating::ratePageUrl(GameConfig::APP_ID);
        // Without this, an empty address on both sides would pass the comparison below.
        EXPECT_FALSE(page.empty());
        EXPECT_EQ(w.h->urls().opened, std::vector<std::string>{page}) << "the rating page";
        // The next visit to the menu does not ask again.
        ASSERT_TRUE(w.h->tap(kMenu + "battle/EN"));
        ASSERT_TRUE(w.h->tap("topBar/back"));
        EXPECT_FALSE(w.shows("message"));
        store = w.h->storage();
    }
    {
        // The next run of the same installation.
        testing_support::AppOptions o;
        o.storage = store;
        // Five wins are above the threshold, so only the stored key can keep the question away.
        World w([](gs::PlayerState& p) { p.win = 5; }, o);
        w.startUp();
        EXPECT_FALSE(w.shows("message"));
    }
    {
        // Any value under the key counts as asked.
        testing_support::AppOptions o;
        o.storedTexts = {
            {"FIRST_SIGN_IN", "FIRST_SIGN_IN"}, {"UUID", menutest::kUuid}, {"APP_RATE", "no"}};
        World w([](gs::PlayerState& p) { p.win = 3; }, o);
        w.startUp();
        EXPECT_FALSE(w.shows("message"));
    }
}

TEST(Menu, LeavingTheMenuReturnsTheLiveDisplayObjects) {
    World w;
    w.startUp();
    ASSERT_TRUE(w.h->tap(kMenu + "battle/EN"));
    ASSERT_EQ(w.h->currentScreen(), S::SECTION_LOBBY);
    // The baseline is taken after the first departure from the menu, so it counts the lobby alone
    // and each later round must come back to it.
    const long inLobby = plat::DisplayObject::liveCount();
    // Weak, so that the test does not itself keep the first menu alive.
    std::weak_ptr<SectionMenu> first;
    // Several rounds, so that objects left behind by each visit would add up and show.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(w.h->tap("topBar/back"));
        ASSERT_EQ(w.h->currentScreen(), S::SECTION_MENU);
        if (i == 0) first = menu(w);
        // A bank tap too: its refusal shows a status text that clears itself.
        ASSERT_TRUE(w.h->tap(kMenu + "bank/EN"));
        ASSERT_TRUE(w.h->tap(kMenu + "battle/EN"));
        // Gives the bank's status text time to clear itself, or it could still be counted.
        w.h->advanceMs(2100);
        EXPECT_EQ(plat::DisplayObject::liveCount(), inLobby) << i;
    }
    EXPECT_TRUE(first.expired()) << "the screen itself is gone";
    EXPECT_FALSE(RefillView::fnGetInstance()->parent()) << "the bank's view left with its box";
}

TEST(Menu, TheTopBarsButtonsOpenTheExchangeAndTheStore) {
    World w;
    w.startUp();
    auto exchange = plat::create<BusProbe>();
    auto store = plat::create<BusProbe>();
    auto& bus = EventManager::instance();
    // The probes listen beside the app's own handlers, so the exchange panel still opens and has
    // to be closed.
    bus.register_(GameEvent::GAME_GAIN_COIN_EVENT, plat::bind(exchange.get(), &BusProbe::on));
    bus.register_(GameEvent::GAME_IAP_EVENT, plat::bind(store.get(), &BusProbe::on));
    w.h->sound().clearPlays();
    ASSERT_TRUE(w.h->tap("topBar/coinIAP/btn"));
    EXPECT_EQ(exchange->count, 1);
    EXPECT_EQ(store->count, 0);
    // The exchange panel covers the bar until it is closed.
    EXPECT_FALSE(w.h->tap("topBar/diamondIAP/btn"));
    ASSERT_TRUE(w.h->tap("gainCoin/panel/btn_close"));
    ASSERT_TRUE(w.h->tap("topBar/diamondIAP/btn"));
    EXPECT_EQ(store->count, 1);
    // One sound for each tap that landed: opening the exchange, closing its panel, opening the
    // store. The tap the panel blocked adds none.
    EXPECT_EQ(w.effects(), (std::vector<std::string>{"000", "003", "000"}));
}

TEST(Menu, TheCoinFigureRollsToEachNewBalance) {
    World w([](gs::PlayerState& p) { p.coin = 1000; });
    w.startUp();
    auto coin = w.topBar()->coinIAP();
    ASSERT_DOUBLE_EQ(coin->figure()->m_nCoinValue, 1000);
    struct Case {
        double to;
        double step;
    };
    // Each case starts from the figure the one before it ended on. From 1000 to 1234 in steps of 5
    // takes ceil(46.8) = 47 ticks, or 470 ms; the way back takes as many, and the last 30 go one
    // by one in 300 ms.
    for (const Case c : {Case{1234, 5}, Case{1000, -5}, Case{1030, 1}}) {
        SCOPED_TRACE(c.to);
        const double from = coin->figure()->m_nCoinValue;
        const std::int64_t start = w.h->backend().nowMs();
        GameConfig::game_playerInfo->coin(c.to);
        ASSERT_TRUE(coin->rolling());
        // A frame holds one or two 10 ms ticks: every figure drawn lies on the step's grid.
        std::vector<double> shown;
        // The bound of 200 frames turns a roll that never ends into a failure instead of a hang.
        for (int i = 0; i < 200 && coin->rolling(); ++i) {
            w.h->advanceFrames(1);
            shown.push_back(coin->figure()->m_nCoinValue);
        }
        ASSERT_FALSE(coin->rolling());
        ASSERT_GE(shown.size(), 3u);
        // The last figure is left out because it lands on the target, not on the grid: 1234 comes
        // after 1230, where a full step would give 1235.
        for (std::size_t i = 0; i + 1 < shown.size(); ++i) {
            const double steps = (shown[i] - from) / c.step;
            EXPECT_DOUBLE_EQ(steps, std::round(steps)) << shown[i];
            // Dividing by the signed step makes progress positive in both directions, so one check
            // serves rising and falling rolls.
            EXPECT_GT(steps, 0) << shown[i];
        }
        EXPECT_DOUBLE_EQ(shown.back(), c.to);
        const double ticks = std::ceil((c.to - from) / c.step);
        // The roll's end is only seen at a frame, hence the tolerance of 17 ms.
        EXPECT_NEAR(double(w.h->backend().nowMs() - start), ticks * 10, 17);
    }
    // A change during a roll rolls on from the figure shown.
    GameConfig::game_playerInfo->coin(6030);
    w.h->advanceFrames(6);
    const double midway = coin->figure()->m_nCoinValue;
    EXPECT_GT(midway, 1030);
    // Turning back in the middle must lower the figure at the very next frame, without first
    // finishing the way up to 6030.
    GameConfig::game_playerInfo->coin(1030);
    w.h->advanceFrames(1);
    EXPECT_LT(coin->figure()->m_nCoinValue, midway);
    w.h->advanceMs(2000);
    EXPECT_DOUBLE_EQ(coin->figure()->m_nCoinValue, 1030);
}

TEST(Menu, TheExperienceBarDrawsLevelFiguresAndFill) {
    World w;
    w.startUp();
    auto bar = w.topBar()->expBar();
    auto fill = bar->art()->getChildByNameAs<plat::Clip>("exp");
    ASSERT_TRUE(fill);
    auto& player = *GameConfig::game_playerInfo;
    // The level's place depends on its digits: 112 for one, 125 for two, 137 for three. The frame
    // is exp / next * 100 cut to a whole number and kept within the clip, so 199 of 200 gives 99,
    // 0 gives frame 1 and 500 of 200 gives the last frame.
    struct Case {
        double level, exp, next;
        double levelRight;
        int frame;
        int shownExp, shownNext;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Case c : {
             Case{9, 50, 200, 112, 25, 50, 200}, Case{10, 199, 200, 125, 99, 199, 200},
             Case{100, 0, 200, 137, 1, 0, 200},
             Case{5, 300, 0, 112, fill->totalFrames(), 0, 0},        // top mark: full
             Case{5, 500, 200, 112, fill->totalFrames(), 500, 200},  // past the mark
             Case{nan, nan, 200, 112, 1, 0, 200},                    // unreadable figures
         }) {
        SCOPED_TRACE(c.level);
        // The order matters: level and next mark are set first, because the experience setter's
        // event is what draws all three.
        player.level(c.level);
        player.next_exp(c.next);
        player.exp(c.exp);  // the change event redraws
        EXPECT_DOUBLE_EQ(bar->lv()->x(), c.levelRight);
        EXPECT_DOUBLE_EQ(bar->lv()->y(), ExpBar::kLevelY);
        EXPECT_EQ(fill->currentFrame(), c.frame);
        EXPECT_EQ(bar->exp()->m_nExp, c.shownExp);
        EXPECT_EQ(bar->expNext()->m_nExp, c.shownNext);
        EXPECT_EQ(bar->separator()->currentFrame(), ExpBar::kSeparatorFrame);
        EXPECT_DOUBLE_EQ(bar->expGroup()->y(), ExpBar::kExpGroupY);
    }
    // A new nickname redraws only the name.
    const int frame = fill->currentFrame();
    // Two digits would move the level to 125, so its staying at 112, left from the unreadable
    // case, shows that the nickname's event did not redraw it.
    player.level(42);
    player.nickname(std::string("Renamed"));
    EXPECT_EQ(w.text("topBar/expBar/art/txt_name"), "Renamed");
    EXPECT_DOUBLE_EQ(bar->lv()->x(), 112) << "the level waits for the next experience event";
    EXPECT_EQ(fill->currentFrame(), frame);
}

}  // namespace
