#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

inline constexpr const char* kUuid = "0123456789ABCDEF";
inline constexpr std::int64_t kEpoch = 1'800'000'000;
inline const std::string kMenu = "screens/menu/";

struct World {
    std::string dbPath = (std::filesystem::temp_directory_path() /
                          ("economy-e2e-" + std::to_string(::getpid()) + ".db"))
                             .string();
    bool cleared = (removeDb(), true);
    std::shared_ptr<gs::GameServer> server =
        std::make_shared<gs::GameServer>(gs::ServerConfig{}, dbPath);
    std::unique_ptr<testing_support::AppHarness> h;

    using Change = std::function<void(gs::PlayerState&)>;

    explicit World(const Change& change = {}, testing_support::AppOptions o = {}) {
        server->setClock([this] { return kEpoch + (h ? h->backend().nowMs() / 1000 : 0); });
        server->addPlayer(kUuid, "Tester");
        if (change) server->updatePlayer(kUuid, change);
        o.server = server;
        if (o.storedTexts.empty())
            o.storedTexts = {{"FIRST_SIGN_IN", "FIRST_SIGN_IN"}, {"UUID", kUuid}};
        h = std::make_unique<testing_support::AppHarness>(o);
    }
    ~World() {
        h.reset();
        server.reset();
        removeDb();
    }
    void removeDb() {
        for (const char* end : {"", "-journal", "-wal", "-shm"})
            std::filesystem::remove(dbPath + end);
    }

    // Start-up as a returning player meets it, then the menu.
    void startUp() {
        for (int i = 0; i < 1200 && !GameConfig::game_iapKey; ++i) h->advanceFrames(1);
        ASSERT_TRUE(GameConfig::game_playerInfo);
        settle();
        ASSERT_TRUE(h->tap("screens/*/bg"));
        ASSERT_EQ(h->currentScreen(), EnumSection::SECTION_MENU);
    }
    // Lets queued calls and the coin roll finish.
    void settle(int frames = 30) {
        h->advanceFrames(frames);
        for (int i = 0; i < 200 && topBar()->coinIAP()->rolling(); ++i) h->advanceFrames(1);
    }

    std::shared_ptr<GameTopBar> topBar() { return h->sectionAll()->topBar(); }
    gs::PlayerState serverPlayer() { return *server->player(kUuid); }
    std::size_t sent(int route) { return server->requestsTo(route).size(); }
    const std::string& token() { return *GameConfig::game_playerInfo->token(); }

    bool shows(const std::string& path) {
        auto node = h->find(path);
        return node && plat::isShowing(*node);
    }
    std::string text(const std::string& path) {
        auto field = std::dynamic_pointer_cast<plat::TextField>(h->find(path));
        return field ? field->text() : "<no field at " + path + ">";
    }
    std::vector<std::string> effects() {
        std::vector<std::string> out;
        for (const auto& play : h->sound().plays()) out.push_back(play->soundName());
        return out;
    }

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
