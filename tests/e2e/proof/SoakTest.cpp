// Many duels in a row against the local game server with fixed deals and fixed dice, by a
// player whose skills are raised: after every duel and every step on the menu the coins,
// diamonds, vault and experience are what the rules give for what the test saw (the piles
// on the table, the table, the skill ladders, the double-up's label, the exchange's strip),
// and the figures the player reads (the battle footer's, the top bar's on the menu), those
// the client holds and the server's ledger all say the same; after the last duel the live
// display objects and the resident memory are within 5% of what they were after duel 10.
// Double-ups, bank collects, coin-back withdrawals and diamond exchanges come between the
// duels. CI runs a few duels past the baseline; scripts/soak sets QUENBO_SOAK_DUELS=500.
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
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "CoinBack/CoinBackView.h"
#include "DuelDriver.h"
#include "item/DiamondIAP.h"
#include "item/MsgGainCoin.h"
#include "lib/QuenboCoin.h"
#include "lib/QuenboDiamond.h"
#include "platform/backend/headless/RecordingAdsService.h"
#include "platform/backend/headless/RecordingAnalytics.h"
#include "platform/backend/headless/RecordingSound.h"
#include "platform/core/Trace.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/display/DisplayTree.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "support/Amounts.h"
#include "ui/GainCoinPanel.h"
#include "ui/PlayerStatusFooter.h"

namespace {

namespace amounts = testing_support::amounts;
using battletest::card;
using e2etest::shownText;
using proof::Driver;

constexpr int kBaseline = 10;
constexpr int kCollectEvery = 7;  // duels between two bank collects
// Duels between two visits to the vault and the exchange: the vault is emptied when it holds
// its minimum, ten diamonds are exchanged while the player has them.
constexpr int kEconomyEvery = 5;
constexpr std::int64_t kVaultMinimum = 1000;
constexpr std::int64_t kVaultThrottleMs = 10000;
constexpr int kExchanged = 10;
// The table played: a lost duel there puts part of a pile of tens of thousands in the vault,
// so that it reaches its minimum every few duels, and the coins an exchange brings keep the
// player inside its limits for 500 duels; the first table's 60,000 would be passed after a
// few exchanges.
constexpr int kTable = 4;
// Every skill off its first level, where the experience, coin-back and commission skills
// are neutral; the critical's multiplier at its top. What the skills add keeps the coins
// below the table's limit of 3,000,000 for 500 duels from the 1,200,000 they start at.
constexpr amounts::Levels kSkills = {12, 9, 5, 20, 17, 5, 15};
constexpr std::int64_t kBankSeconds = 300;

// CI plays a few duels past the baseline, the long soak is scripts/soak's. The normal build
// plays enough for every kind of step between the duels and ends, as duel 10 does, on a
// lost duel (a won one may hold a double-up's view). Under the address sanitizer a duel
// costs some thirty times as much, and freed memory is held back on purpose: that build
// plays two for the lifetimes and the balances, and leaves the resident memory to the
// normal build.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kCiDuels = kBaseline + 2;
constexpr bool kMeasureMemory = false;
#else
constexpr int kCiDuels = kBaseline + 4;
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

// The balances the ledger leaves: each the last row's "after" of that balance; the stored
// one when the ledger has no row of it (a test set it directly).
struct Balances {
    std::int64_t coin = 0, diamond = 0, pool = 0;
};
Balances ledgerBalances(gs::GameServer& server, const gs::PlayerState& stored) {
    Balances b{stored.coin, stored.diamond, stored.coinBackPool};
    for (const auto& e : server.ledger(lobbytest::kUuid)) {
        if (e.balance == gs::balance::kCoin) b.coin = e.after;
        if (e.balance == gs::balance::kDiamond) b.diamond = e.after;
        if (e.balance == gs::balance::kCoinBackPool) b.pool = e.after;
    }
    return b;
}

// The whole number a figure's text reads as: one to three digits, then groups of three
// after commas; nothing for any other text.
std::optional<std::int64_t> readNumber(const std::string& text) {
    std::int64_t value = 0;
    std::size_t group = 0;
    bool first = true;
    for (char c : text) {
        if (c == ',') {
            if ((first && group == 0) || (!first && group != 3)) return std::nullopt;
            first = false;
            group = 0;
        } else if (c >= '0' && c <= '9') {
            if (++group > 3) return std::nullopt;
            value = value * 10 + (c - '0');
        } else {
            return std::nullopt;
        }
    }
    if (group == 0 || (!first && group != 3)) return std::nullopt;
    if (text.size() > 1 && text[0] == '0') return std::nullopt;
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

// The balances the rules leave, followed step by step from what the test saw.
struct Expected {
    std::int64_t coin = 0, diamond = 0, pool = 0, exp = 0;
    int level = 1;

    void gainExp(std::int64_t gained) {
        exp += gained;
        while (level < gs::catalogue::kMaxLevel && exp >= gs::catalogue::nextExp(level)) {
            exp -= gs::catalogue::nextExp(level);
            ++level;
            const auto reward = gs::catalogue::levelReward(level);
            coin += reward.coin;
            diamond += reward.diamond;
        }
    }
};

// The multiple a double-up label shows ("x2"); 0 for another text.
std::int64_t shownMultiple(const std::string& label) {
    if (label.size() < 2 || label[0] != 'x') return 0;
    std::int64_t m = 0;
    for (std::size_t i = 1; i < label.size(); ++i) {
        if (label[i] < '0' || label[i] > '9') return 0;
        m = m * 10 + (label[i] - '0');
    }
    return m;
}

TEST(Soak, DuelAfterDuelTheBalancesAreTheRulesAmountsAndNothingGrows) {
    const int n = duels();
    // Trace lines of hundreds of duels say nothing a failure below would not.
    plat::setTraceSink([](const std::string&) {});
    // The server's store lives in this process: its page cache is held small, so that the
    // resident memory measured is the app's.
    const auto heapLimit = sqlite3_soft_heap_limit64(256 * 1024);
    int outOfPlace = 0, checks = 0, collects = 0, doubles = 0, withdrawals = 0, exchanges = 0;
    int criticals = 0, wins = 0, losses = 0;
    long objects10 = 0, objectsLast = 0, rss10 = 0, rssLast = 0, heap10 = 0, heapLast = 0;
    {
        battletest::Battle w(30000);
        // The server on a file, so that its own store stays in its page cache instead of
        // growing in this process; a returning player whose double-up record is full, so
        // that the record strip is at its length from the start.
        w.h.reset();
        w.server = std::make_shared<gs::GameServer>(gs::ServerConfig{}, dir() + "/server.db", 19);
        w.server->addPlayer(lobbytest::kUuid, "Tester");
        // A seasoned player: counts, experience, coins and diamonds whose figures keep their
        // number of digits for 500 duels, so that a longer figure is not taken for growth;
        // diamonds for an exchange every few duels, and a vault that the first lost duel
        // fills to its minimum.
        Expected want;
        want.coin = 1200000;
        want.diamond = 5000;
        want.pool = 700;
        want.level = 30;
        want.exp = 10000;
        w.server->updatePlayer(lobbytest::kUuid, [&](gs::PlayerState& p) {
            p.coin = want.coin;
            p.diamond = want.diamond;
            p.coinBackPool = want.pool;
            p.level = want.level;
            p.exp = want.exp;
            p.win = 10000;
            p.lose = 10000;
            p.skills = kSkills;
        });
        const gs::catalogue::Table& table = *gs::catalogue::table(kTable);
        auto o = battletest::withRandom(0.5);
        o.server = w.server;
        o.storedTexts = {{"FIRST_SIGN_IN", "FIRST_SIGN_IN"},
                         {"UUID", lobbytest::kUuid},
                         {"DOUBLE_RECORD", "1:12:23:34:45:5:16"}};
        w.h = std::make_unique<testing_support::AppHarness>(o);
        Driver d{w};

        // The figures the player reads against the ledger, the stored balances and the
        // client's own; the vault's figure too where it shows.
        auto check = [&](const std::string& when, const std::shared_ptr<QuenboCoin>& coinFigure,
                         const std::shared_ptr<QuenboDiamond>& diamondFigure,
                         const std::shared_ptr<QuenboCoin>& poolFigure) {
            ++checks;
            const auto p = *w.server->player(lobbytest::kUuid);
            const Balances b = ledgerBalances(*w.server, p);
            const std::string coinText = shownText(coinFigure);
            const std::string diamondText = shownText(diamondFigure);
            const std::string poolText = poolFigure ? shownText(poolFigure) : "";
            const auto& info = *GameConfig::game_playerInfo;
            const bool ruled = p.coin == want.coin && p.diamond == want.diamond &&
                               p.coinBackPool == want.pool && p.exp == want.exp &&
                               p.level == want.level &&
                               info.exp() == static_cast<double>(want.exp) &&
                               info.level() == static_cast<double>(want.level);
            const bool agree = ruled && p.coin == b.coin && p.diamond == b.diamond &&
                               p.coinBackPool == b.pool && readNumber(coinText) == b.coin &&
                               readNumber(diamondText) == b.diamond &&
                               (!poolFigure || readNumber(poolText) == b.pool) &&
                               coinFigure->m_nCoinValue == static_cast<double>(b.coin) &&
                               info.coin() == static_cast<double>(b.coin) &&
                               info.diamond() == static_cast<double>(b.diamond) &&
                               info.coin_back_pool() == static_cast<double>(b.pool);
            if (agree) return;
            ++outOfPlace;
            ADD_FAILURE() << when << ": the rules give coins " << want.coin << ", diamonds "
                          << want.diamond << ", vault " << want.pool << ", level " << want.level
                          << " with " << want.exp << " experience; stored level " << p.level
                          << " with " << p.exp << ", client level " << info.level() << " with "
                          << info.exp() << "; coins ledger " << b.coin << ", stored " << p.coin
                          << ", shown \"" << coinText << "\" (figure " << coinFigure->m_nCoinValue
                          << "), client " << info.coin() << "; diamonds ledger " << b.diamond
                          << ", stored " << p.diamond << ", shown \"" << diamondText
                          << "\", client " << info.diamond() << "; vault ledger " << b.pool
                          << ", stored " << p.coinBackPool
                          << (poolFigure ? ", shown \"" + poolText + "\"" : std::string())
                          << ", client " << info.coin_back_pool();
            // Followed on from the server's, so that each wrong step is told once.
            want.coin = p.coin;
            want.diamond = p.diamond;
            want.pool = p.coinBackPool;
            want.exp = p.exp;
            want.level = p.level;
        };
        auto topBar = w.h->sectionAll()->topBar();
        auto onMenu = [&](const std::string& when) {
            check(when, topBar->coinIAP()->figure(), topBar->diamondIAP()->figure(),
                  CoinBackView::fnGetInstance()->pool());
        };

        w.server->fixNextDeal(proof::winningDeal());
        ASSERT_TRUE(d.startUp() && d.toLobby());
        // A seasoned player is asked for a review once: not now.
        if (w.shows("message")) {
            ASSERT_TRUE(w.h->tap("message/panel/btn_no"));
        }
        ASSERT_TRUE(d.openTable(kTable));
        std::int64_t withdrawnAt = -kVaultThrottleMs;
        for (int i = 1; i <= n; ++i) {
            ASSERT_TRUE(d.playDuel()) << "duel " << i << " stopped at status " << w.status();
            // The odd duels are dealt the winning hand; a fold decides before the hands do.
            const int fold = w.battle()->fold();
            const bool won = fold == 1 || (fold == -1 && i % 2 == 1);
            ++(won ? wins : losses);
            const auto settled =
                amounts::settle(won ? amounts::Outcome::Win : amounts::Outcome::Lose,
                                static_cast<std::int64_t>(w.player()->m_nCoin()),
                                static_cast<std::int64_t>(w.enemy()->m_nCoin()), table, kSkills);
            want.coin += settled.winlose;
            want.pool += settled.coinBack;
            want.gainExp(settled.exp);
            if (won && i % 3 == 0) {
                ASSERT_TRUE(d.openDouble()) << "duel " << i;
                ++doubles;
                // Black wins the double-up, the joker loses it; the stake is the winnings.
                const bool black = i % 4 == 1;
                ASSERT_TRUE(d.doubleUp(black ? card(5, 3) : battletest::kJoker)) << "duel " << i;
                const std::int64_t multiple =
                    shownMultiple(w.text(proof::kResult + "double/panel/txt_black"));
                ASSERT_GT(multiple, 0) << "duel " << i;
                want.coin += -settled.winlose + (black ? settled.winlose * multiple : 0);
            }
            // The figures have rolled to their end once the footer's coin stands still.
            d.until([&] { return false; }, 500);
            check("duel " + std::to_string(i), w.footer()->coin(), w.footer()->diamond(), nullptr);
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
            const bool collect = i % kCollectEvery == 0;
            const bool economy = i % kEconomyEvery == 0;
            if (!collect && !economy) {
                ASSERT_TRUE(d.nextDuel()) << "after duel " << i;
                continue;
            }
            const std::string after = " after duel " + std::to_string(i);
            ASSERT_TRUE(d.resultToMenu()) << after;
            onMenu("the menu" + after);
            if (collect) {
                // Five minutes' coins in the bank, collected before the next duel.
                const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count();
                w.server->updatePlayer(
                    lobbytest::kUuid, [&](gs::PlayerState& p) { p.refillAt = now - kBankSeconds; });
                ASSERT_TRUE(d.collectBank()) << after;
                ++collects;
                want.coin += amounts::bankCoins(kBankSeconds, kSkills);
                onMenu("the bank collect" + after);
            }
            if (economy && want.pool >= kVaultMinimum) {
                // The vault takes one request in ten seconds.
                ASSERT_TRUE(d.until([&] { return w.now() - withdrawnAt >= kVaultThrottleMs; },
                                    kVaultThrottleMs));
                withdrawnAt = w.now();
                ASSERT_TRUE(d.withdrawVault()) << after;
                ++withdrawals;
                want.coin += want.pool;
                want.pool = 0;
                onMenu("the vault withdrawal" + after);
            }
            if (economy && want.diamond >= kExchanged) {
                ASSERT_TRUE(d.exchange(kExchanged)) << after;
                ++exchanges;
                // The strip names the multiplier only when the critical hit.
                auto panel = std::dynamic_pointer_cast<GainCoinPanel>(w.h->find("gainCoin"));
                ASSERT_TRUE(panel) << after;
                auto rate = panel->strip()->art()->getChildByNameAs<plat::TextField>("txt_rate");
                ASSERT_TRUE(rate) << after;
                const bool critical = rate->visible();
                criticals += critical ? 1 : 0;
                const std::int64_t gained = amounts::exchangeCoins(kExchanged, critical, kSkills);
                EXPECT_EQ(panel->strip()->coin()->m_nCoinValue, static_cast<double>(gained))
                    << after;
                want.coin += gained;
                want.diamond -= kExchanged;
                onMenu("the exchange" + after);
            }
            ASSERT_TRUE(d.menuToTable(kTable)) << after;
        }
    }
    plat::setTraceSink(nullptr);
    sqlite3_soft_heap_limit64(heapLimit);
    std::error_code ec;
    std::filesystem::remove_all(dir(), ec);
    const double objectGrowth = growth(static_cast<double>(objects10), objectsLast);
    const double rssGrowth = growth(static_cast<double>(rss10), rssLast);
    std::printf(
        "soak: %d duels (%d won, %d lost, %d double-ups, %d bank collects, %d vault "
        "withdrawals, %d exchanges, %d critical), "
        "%d balances out of place (%d checks), display objects %ld -> %ld (%+.1f%%), resident "
        "memory %ld -> %ld kB (%+.1f%%), heap %ld -> %ld kB, from duel %d to duel %d\n",
        n, wins, losses, doubles, collects, withdrawals, exchanges, criticals, outOfPlace, checks,
        objects10, objectsLast, 100 * objectGrowth, rss10, rssLast, 100 * rssGrowth, heap10,
        heapLast, kBaseline, n);
    EXPECT_EQ(outOfPlace, 0);
    // Every kind of step came between the duels (n is more than 10).
    EXPECT_GT(wins, 0);
    EXPECT_GT(losses, 0);
    EXPECT_GT(doubles, 0);
    EXPECT_GT(collects, 0);
    EXPECT_GT(withdrawals, 0);
    EXPECT_GT(exchanges, 0);
    EXPECT_LE(std::abs(objectGrowth), 0.05);
    if (kMeasureMemory) {
        EXPECT_LE(rssGrowth, 0.05);
    }
}

}  // namespace
