#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "../ScreenReads.h"
#include "Enum/EnumSection.h"
#include "GameConfig.h"
#include "event/GameEvent.h"
#include "gameserver/GameServer.h"
#include "item/CoinIAP.h"
#include "item/GameTopBar.h"
#include "model/PlayerInfo.h"
#include "platform/display/DisplayTree.h"
#include "platform/display/TextField.h"
#include "section/SectionAll.h"
#include "support/AppHarness.h"
#include "util/EventManager.h"

// The app against the local game server, with one account that has played before.
namespace lobbytest {

inline constexpr const char* kUuid = "0123456789ABCDEF";  // the development build's too
inline const std::string kRows = "screens/lobby/tableList/scrollArea/content/rows/";
inline const std::string kPhaseText = "screens/connecting/phase/txt_connecting";

inline std::string row(int id) {
    return kRows + "table_" + std::to_string(id);
}

struct World {
    std::shared_ptr<gs::GameServer> server = std::make_shared<gs::GameServer>();
    std::unique_ptr<testing_support::AppHarness> h;

    explicit World(std::int64_t coins = 50000, testing_support::AppOptions o = {}) {
        server->addPlayer(kUuid, "Tester");
        setServerCoins(coins);
        o.server = server;
        o.storedTexts = {{"FIRST_SIGN_IN", "FIRST_SIGN_IN"}, {"UUID", kUuid}};
        h = std::make_unique<testing_support::AppHarness>(o);
    }

    void setServerCoins(std::int64_t coins) {
        server->updatePlayer(kUuid, [&](gs::PlayerState& p) { p.coin = coins; });
    }
    std::int64_t serverCoins() { return server->player(kUuid)->coin; }
    double clientCoins() { return GameConfig::game_playerInfo->coin(); }

    // Start-up as the player meets it: splash, sign-in and tables, then a tap on the opening
    // screen shows the menu, from which the battle box leads to the lobby.
    void startUp() {
        for (int i = 0; i < 1200 && !GameConfig::game_iapKey; ++i) h->advanceFrames(1);
        ASSERT_TRUE(GameConfig::game_tableList);
        ASSERT_TRUE(GameConfig::game_playerInfo);
        // The top bar's coin figure rolls up to the signed-in balance first.
        for (int i = 0; i < 120 && h->sectionAll()->topBar()->coinIAP()->rolling(); ++i)
            h->advanceFrames(1);
        ASSERT_TRUE(h->tap("screens/*/bg"));
        ASSERT_EQ(h->currentScreen(), EnumSection::SECTION_MENU);
        next(EnumSection::SECTION_LOBBY);
        ASSERT_EQ(h->currentScreen(), EnumSection::SECTION_LOBBY);
    }

    // A screen's own request to move on, as its buttons make it.
    void next(const std::string& target = "") {
        GameEvent e(GameEvent::GAME_EVENT, GameEvent::GAME_NEXT_SECTION_EVENT);
        if (!target.empty()) e.m_eventArgs = target;
        h->sectionAll()->currentScreen()->dispatchEvent(e);
        h->advanceFrames(1);
    }

    void advanceTo(std::int64_t ms) { h->advanceMs(ms - h->backend().nowMs()); }
    std::int64_t now() { return h->backend().nowMs(); }

    // Shown with every ancestor, on the stage.
    bool shows(const std::string& path) { return e2etest::shows(*h, path); }
    std::string text(const std::string& path) { return e2etest::text(*h, path); }
    std::size_t openBets() { return server->requestsTo(gs::GAME_OPEN_BET).size(); }
    nlohmann::json lastOpenBet() { return server->requestsTo(gs::GAME_OPEN_BET).back().fields; }
};

}  // namespace lobbytest
