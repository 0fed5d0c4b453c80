// The whole game on the desktop backend in English, against the local game server in this
// process on the virtual clock.
#pragma once
#include <memory>
#include <string>

#include "GameConfig.h"
#include "Quenbo_Tarnex.h"
#include "SdlFixture.h"
#include "gameserver/GameServer.h"
#include "platform/backend/headless/InProcessHttpClient.h"
#include "platform/display/DisplayTree.h"
#include "platform/display/Stage.h"
#include "section/SectionAll.h"
#include "support/AppHarness.h"

namespace sdltest {

class GameFixture : public SdlFixture {
  protected:
    void SetUp() override {
        testing_support::resetGameSingletons();
        SdlFixture::SetUp();
        backend->platform().http = std::make_shared<plat::InProcessHttpClient>(
            [this](const plat::HttpRequest& r) { return server->handle(r); },
            backend->platform().scheduler);
    }
    void TearDown() override {
        game.reset();
        SdlFixture::TearDown();
        testing_support::resetGameSingletons();
    }
    void configure(plat::SdlBackendOptions& o) override {
        o.facts = englishDesktopFacts();
        o.artLabels = artLabels;
    }

    // The device remembers an account that signed up before.
    void rememberAccount(const std::string& uuid) {
        storage->store("LocalSave")->set("UUID", uuid);
        storage->store("LocalSave")->set("FIRST_SIGN_IN", std::string("FIRST_SIGN_IN"));
    }
    void launch() { game = plat::create<Quenbo_Tarnex>(backend->stage()); }
    // Runs frames, at most `maxFrames`, until start-up has fetched the store's key.
    bool startedUp(int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !GameConfig::game_iapKey; ++i) runFrames(1);
        return GameConfig::game_iapKey != nullptr;
    }
    // The start tap on the opening screen's background.
    void pressStart() {
        auto bg = plat::findByPath(game->sectionAll()->currentScreen(), "bg");
        ASSERT_TRUE(bg);
        pressCentre(*bg);
    }
    // Presses the centre of the node at `path` below the switcher; false where there is none.
    bool pressPath(const std::string& path) {
        auto node = plat::findByPath(game->sectionAll(), path);
        if (!node) return false;
        pressCentre(*node);
        return true;
    }

    // Tests that read the art's name labels ask for them before this SetUp runs.
    bool artLabels = false;
    // A test may put a server of its own here before this SetUp runs.
    std::unique_ptr<gs::GameServer> server = std::make_unique<gs::GameServer>();
    std::shared_ptr<Quenbo_Tarnex> game;
};

}  // namespace sdltest
