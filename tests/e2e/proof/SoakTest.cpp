// Many duels in a row against the local game server with fixed deals and fixed dice: after
// every duel the coins and diamonds the client shows are what the server's ledger says, and
// after the last the live display objects and the resident memory are within 5% of what they
// were after duel 10. Double-ups and bank collects come between the duels. CI runs 50
// duels; scripts/soak sets QUENBO_SOAK_DUELS=500.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include "DuelDriver.h"
#include "lib/QuenboCoin.h"
#include "platform/backend/headless/RecordingAdsService.h"
#include "platform/backend/headless/RecordingAnalytics.h"
#include "platform/backend/headless/RecordingSound.h"
#include "platform/core/Trace.h"
#include "platform/display/Container.h"
#include "platform/display/Stage.h"
#include "ui/PlayerStatusFooter.h"

namespace {

using battletest::card;
using proof::Driver;

constexpr int kBaseline = 10;
constexpr int kCollectEvery = 7;  // duels between two bank collects

// Under the address sanitizer a duel costs some thirty times as much, and freed memory is
// held back on purpose: CI's sanitizer build plays a few duels past the baseline for the
// lifetimes and the balances, and leaves the resident memory to the normal build.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kCiDuels = kBaseline + 2;
constexpr bool kMeasureMemory = false;
#else
constexpr int kCiDuels = 50;
constexpr bool kMeasureMemory = true;
#endif

int duels() {
    const char* n = std::getenv("QUENBO_SOAK_DUELS");
    const int v = n ? std::atoi(n) : 0;
    return v > kBaseline ? v : kCiDuels;
}

long residentKb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmRSS:", 0) != 0) continue;
        std::istringstream s(line.substr(6));
        long kb = -1;
        s >> kb;
        return kb;
    }
    return -1;
}

// The balance the ledger leaves: the last row's "after" of that balance; the stored one when
// the ledger has no row of it (a test set it directly).
std::int64_t ledgerBalance(gs::GameServer& server, const std::string& balance,
                           std::int64_t stored) {
    std::int64_t value = stored;
    for (const auto& e : server.ledger(lobbytest::kUuid))
        if (e.balance == balance) value = e.after;
    return value;
}

// A scratch folder of this process, removed at its end.
const std::string& dir() {
    static const std::string path = [] {
        std::string t = (std::filesystem::temp_directory_path() / "soak-XXXXXX").string();
        if (!::mkdtemp(t.data())) throw std::runtime_error("no scratch folder");
        return t;
    }();
    return path;
}

// The heap in use less the SQLite of the in-process server, in kB.
long appHeap() {
    const auto m = mallinfo2();
    const auto sqlite = static_cast<std::size_t>(sqlite3_memory_used());
    return m.uordblks > sqlite ? static_cast<long>((m.uordblks - sqlite) / 1024) : 0;
}

double growth(double from, double to) {
    return from > 0 ? (to - from) / from : 0;
}

TEST(Soak, DuelAfterDuelTheBalancesAgreeWithTheLedgerAndNothingGrows) {
    const int n = duels();
    // Trace lines of hundreds of duels say nothing a failure below would not.
    plat::setTraceSink([](const std::string&) {});
    // The server's store lives in this process: its page cache is held small, so that the
    // resident memory measured is the app's.
    const auto heapLimit = sqlite3_soft_heap_limit64(256 * 1024);
    int outOfPlace = 0, collects = 0, doubles = 0;
    long objects10 = 0, objectsLast = 0, rss10 = 0, rssLast = 0, heap10 = 0, heapLast = 0;
    {
        battletest::Battle w(30000);
        // The server on a file, so that its own store stays in its page cache instead of
        // growing in this process; a returning player whose double-up record is full, so
        // that the record strip is at its length from the start.
        w.h.reset();
        w.server = std::make_shared<gs::GameServer>(gs::ServerConfig{}, dir() + "/server.db", 19);
        w.server->addPlayer(lobbytest::kUuid, "Tester");
        // A seasoned player: counts, experience and coins whose figures keep their number of
        // digits for 500 duels, so that a longer figure is not taken for growth.
        w.server->updatePlayer(lobbytest::kUuid, [](gs::PlayerState& p) {
            p.coin = 30000;
            p.level = 30;
            p.exp = 10000;
            p.win = 10000;
            p.lose = 10000;
        });
        auto o = battletest::withRandom(0.5);
        o.server = w.server;
        o.storedTexts = {{"FIRST_SIGN_IN", "FIRST_SIGN_IN"},
                         {"UUID", lobbytest::kUuid},
                         {"DOUBLE_RECORD", "1:12:23:34:45:5:16"}};
        w.h = std::make_unique<testing_support::AppHarness>(o);
        Driver d{w};
        w.server->fixNextDeal(proof::winningDeal());
        ASSERT_TRUE(d.startUp() && d.toLobby());
        // A seasoned player is asked for a review once: not now.
        if (w.shows("message")) {
            ASSERT_TRUE(w.h->tap("message/panel/btn_no"));
        }
        ASSERT_TRUE(d.openTable());
        for (int i = 1; i <= n; ++i) {
            ASSERT_TRUE(d.playDuel()) << "duel " << i << " stopped at status " << w.status();
            const bool won = i % 2 == 1;
            if (won && i % 3 == 0) {
                ASSERT_TRUE(d.openDouble()) << "duel " << i;
                ++doubles;
                // Black wins the double-up, the joker loses it.
                ASSERT_TRUE(d.doubleUp(i % 4 == 1 ? card(5, 3) : battletest::kJoker))
                    << "duel " << i;
            }
            // The figures have rolled to their end once the footer's coin stands still.
            d.until([&] { return false; }, 500);
            const auto p = w.server->player(lobbytest::kUuid);
            const std::int64_t coin = ledgerBalance(*w.server, gs::balance::kCoin, p->coin);
            const std::int64_t diamond =
                ledgerBalance(*w.server, gs::balance::kDiamond, p->diamond);
            const double shownCoin = w.footer()->coin()->m_nCoinValue;
            const double clientCoin = w.clientCoins();
            const double clientDiamond = GameConfig::game_playerInfo->diamond();
            if (p->coin != coin || p->diamond != diamond ||
                shownCoin != static_cast<double>(coin) || clientCoin != static_cast<double>(coin) ||
                clientDiamond != static_cast<double>(diamond)) {
                ++outOfPlace;
                ADD_FAILURE() << "duel " << i << ": ledger " << coin << ", stored " << p->coin
                              << ", footer " << shownCoin << ", client " << clientCoin
                              << "; diamonds ledger " << diamond << ", client " << clientDiamond;
            }
            // What the server, the transport and the recording fakes log is the test's, not
            // the app's: checked for secrets, then let go.
            w.h->checkTraces();
            w.server->clearLog();
            w.h->http().clearRequests();
            w.h->sound().clearPlays();
            w.h->backend().analytics().clear();
            w.h->ads().calls.clear();
            if (i == kBaseline) {
                objects10 = plat::DisplayObject::liveCount();
                rss10 = residentKb();
                heap10 = appHeap();
            }
            objectsLast = plat::DisplayObject::liveCount();
            rssLast = residentKb();
            heapLast = appHeap();
            if (i == n) break;
            w.server->fixNextDeal(i % 2 == 0 ? proof::winningDeal() : proof::losingDeal());
            if (i % kCollectEvery == 0) {
                // Five minutes' coins in the bank, collected on the menu before the next duel.
                const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count();
                w.server->updatePlayer(lobbytest::kUuid,
                                       [&](gs::PlayerState& p) { p.refillAt = now - 300; });
                ASSERT_TRUE(d.collectBetweenDuels()) << "after duel " << i;
                ++collects;
            } else {
                ASSERT_TRUE(d.nextDuel()) << "after duel " << i;
            }
        }
    }
    plat::setTraceSink(nullptr);
    sqlite3_soft_heap_limit64(heapLimit);
    std::error_code ec;
    std::filesystem::remove_all(dir(), ec);
    const double objectGrowth = growth(static_cast<double>(objects10), objectsLast);
    const double rssGrowth = growth(static_cast<double>(rss10), rssLast);
    std::printf(
        "soak: %d duels (%d double-ups, %d bank collects), %d balances out of place, display "
        "objects %ld -> %ld (%+.1f%%), resident memory %ld -> %ld kB (%+.1f%%), heap %ld -> %ld "
        "kB, from duel %d to duel %d\n",
        n, doubles, collects, outOfPlace, objects10, objectsLast, 100 * objectGrowth, rss10,
        rssLast, 100 * rssGrowth, heap10, heapLast, kBaseline, n);
    EXPECT_EQ(outOfPlace, 0);
    EXPECT_LE(std::abs(objectGrowth), 0.05);
    if (kMeasureMemory) {
        EXPECT_LE(rssGrowth, 0.05);
    }
}

}  // namespace
