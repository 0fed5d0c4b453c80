#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Enum/EnumSection.h"
#include "GameConfig.h"
#include "ScreenReads.h"
#include "gameserver/GameServer.h"
#include "item/GameTopBar.h"
#include "model/PlayerInfo.h"
#include "platform/backend/headless/RecordingSound.h"
#include "platform/display/DisplayTree.h"
#include "platform/display/TextField.h"
#include "section/SectionAll.h"
#include "support/AppHarness.h"

// The app against a local game server whose clock runs on the app's virtual clock, with one
// account that has played before.
namespace e2etest {

inline constexpr const char* kUuid = "0123456789ABCDEF";
inline constexpr std::int64_t kEpoch = 1'800'000'000;  // the server's clock at the start
inline const std::string kMenu = "screens/menu/";

struct ClockedWorld {
    std::shared_ptr<gs::GameServer> server;
    std::unique_ptr<testing_support::AppHarness> h;

    using Change = std::function<void(gs::PlayerState&)>;

    // The account is added to the server and changed by `change` before the app starts.
    ClockedWorld(std::shared_ptr<gs::GameServer> s, const Change& change,
                 testing_support::AppOptions o)
        : server(std::move(s)) {
        server->setClock([this] { return kEpoch + (h ? h->backend().nowMs() / 1000 : 0); });
        server->addPlayer(kUuid, "Tester");
        if (change) server->updatePlayer(kUuid, change);
        o.server = server;
        if (o.storedTexts.empty())
            o.storedTexts = {{"FIRST_SIGN_IN", "FIRST_SIGN_IN"}, {"UUID", kUuid}};
        h = std::make_unique<testing_support::AppHarness>(o);
    }

    // Start-up as a returning player meets it: sign-in and tables, `settle` to let the top
    // bar's coins roll up, then a tap on the opening screen shows the menu.
    void startUpWith(const std::function<void()>& settle) {
        for (int i = 0; i < 1200 && !GameConfig::game_iapKey; ++i) h->advanceFrames(1);
        ASSERT_TRUE(GameConfig::game_playerInfo);
        settle();
        ASSERT_TRUE(h->tap("screens/*/bg"));
        ASSERT_EQ(h->currentScreen(), EnumSection::SECTION_MENU);
    }

    std::shared_ptr<GameTopBar> topBar() { return h->sectionAll()->topBar(); }
    gs::PlayerState serverPlayer() { return *server->player(kUuid); }

    bool shows(const std::string& path) { return e2etest::shows(*h, path); }
    std::string text(const std::string& path) { return e2etest::text(*h, path); }
    std::vector<std::string> effects() {
        std::vector<std::string> out;
        for (const auto& play : h->sound().plays()) out.push_back(play->soundName());
        return out;
    }
};

}  // namespace e2etest
