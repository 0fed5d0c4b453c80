#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../ClockedWorld.h"
#include "Enum/EnumSection.h"
#include "GameConfig.h"
#include "event/GameEvent.h"
#include "gameserver/GameServer.h"
#include "gameserver/Ledger.h"
#include "item/CoinIAP.h"
#include "item/DiamondIAP.h"
#include "item/GameTopBar.h"
#include "lib/QuenboCoin.h"
#include "lib/QuenboDiamond.h"
#include "model/PlayerInfo.h"
#include "platform/backend/headless/RecordingSound.h"
#include "platform/display/DisplayTree.h"
#include "platform/display/TextField.h"
#include "section/SectionAll.h"
#include "support/AppHarness.h"
#include "util/EventManager.h"

// The app against the local game server, whose clock runs on the app's virtual clock, with
// one account that has played before. The server keeps its state in a file of its own, so
// that the admin command of a tester can act on it.
namespace econtest {

using e2etest::kEpoch;
using e2etest::kMenu;
using e2etest::kUuid;

// The server's file, removed before the server opens it and after it has closed.
struct DbFile {
    std::string dbPath = (std::filesystem::temp_directory_path() /
                          ("economy-e2e-" + std::to_string(::getpid()) + ".db"))
                             .string();
    bool cleared = (removeDb(), true);

    DbFile() = default;
    DbFile(const DbFile&) = delete;
    DbFile& operator=(const DbFile&) = delete;
    ~DbFile() { removeDb(); }
    void removeDb() {
        for (const char* end : {"", "-journal", "-wal", "-shm"})
            std::filesystem::remove(dbPath + end);
    }
};

// The file comes first among the bases: it is there before the server opens it, and removed
// after the app and then the server have gone.
struct World : DbFile, e2etest::ClockedWorld {
    explicit World(const Change& change = {}, testing_support::AppOptions o = {})
        : ClockedWorld(std::make_shared<gs::GameServer>(gs::ServerConfig{}, dbPath), change,
                       std::move(o)) {}

    // Start-up as a returning player meets it, then the menu.
    void startUp() {
        startUpWith([this] { settle(); });
    }
    // Lets queued calls and the coin roll finish.
    void settle(int frames = 30) {
        h->advanceFrames(frames);
        for (int i = 0; i < 200 && topBar()->coinIAP()->rolling(); ++i) h->advanceFrames(1);
    }

    std::size_t sent(int route) { return server->requestsTo(route).size(); }
    const std::string& token() { return *GameConfig::game_playerInfo->token(); }

    // The top bar shows what the server's ledger holds: every coin and diamond row adds up
    // to the stored balances, and the bar's figures have rolled to them.
    void expectBarShowsLedger() {
        settle();
        const auto p = serverPlayer();
        std::int64_t coin = p.coin, diamond = p.diamond;
        for (const auto& row : server->ledger(kUuid)) {
            if (row.balance == gs::balance::kCoin) coin = row.after;
            if (row.balance == gs::balance::kDiamond) diamond = row.after;
        }
        EXPECT_EQ(coin, p.coin) << "the ledger's last coin row";
        EXPECT_EQ(diamond, p.diamond) << "the ledger's last diamond row";
        EXPECT_DOUBLE_EQ(topBar()->coinIAP()->figure()->m_nCoinValue, double(coin));
        EXPECT_DOUBLE_EQ(topBar()->diamondIAP()->figure()->m_nDiamond, double(diamond));
        EXPECT_DOUBLE_EQ(GameConfig::game_playerInfo->coin(), double(coin));
        EXPECT_DOUBLE_EQ(GameConfig::game_playerInfo->diamond(), double(diamond));
    }

    // Answers Yes on the message panel and waits for the call it starts.
    void yes() {
        ASSERT_TRUE(h->tap("message/panel/btn_yes"));
        settle();
    }
};

}  // namespace econtest
