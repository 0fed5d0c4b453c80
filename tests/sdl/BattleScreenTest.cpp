// The battle screen drawn by the desktop backend into a PNG, in the middle of a duel: the
// table, both card rows, the piles, the action bar and the footer.
#include <gtest/gtest.h>

#include <string>

#include "Enum/EnumSection.h"
#include "GameConfig.h"
#include "Quenbo_Tarnex.h"
#include "SdlFixture.h"
#include "event/GameEvent.h"
#include "gameserver/DuelRoutes.h"
#include "gameserver/GameServer.h"
#include "platform/backend/headless/InProcessHttpClient.h"
#include "platform/backend/headless/ScriptedRuntimeFacts.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/display/DisplayTree.h"
#include "platform/display/Stage.h"
#include "section/SectionAll.h"
#include "support/AppHarness.h"
#include "ui/PlayerActionAll.h"

namespace sdltest {
namespace {

constexpr const char* kUuid = "0123456789ABCDEF";

class BattleScreenTest : public SdlFixture {
  protected:
    void SetUp() override {
        testing_support::resetGameSingletons();
        server.addPlayer(kUuid, "Painter");
        server.updatePlayer(kUuid, [](gs::PlayerState& p) { p.coin = 50000; });
        gs::DealFix fix;
        fix.playerCards = {0, 17, 30, 47, 52};  // a two, a six, a nine, a queen and the joker
        fix.whosTurn1 = 0;
        server.fixNextDeal(fix);
        storage->store("LocalSave")->set("FIRST_SIGN_IN", std::string("FIRST_SIGN_IN"));
        storage->store("LocalSave")->set("UUID", std::string(kUuid));
        SdlFixture::SetUp();
        backend->platform().http = std::make_shared<plat::InProcessHttpClient>(
            [this](const plat::HttpRequest& r) { return server.handle(r); },
            backend->platform().scheduler);
    }
    void TearDown() override {
        // Leave the duel as the switcher would, so its running timers stop.
        if (game && game->sectionAll()) {
            game->sectionAll()->fnExit();
            runFrames(1);
        }
        game.reset();
        SdlFixture::TearDown();
        testing_support::resetGameSingletons();
    }
    void configure(plat::SdlBackendOptions& o) override {
        auto facts = std::make_shared<plat::ScriptedRuntimeFacts>();
        facts->languageCode = "en";
        facts->manufacturerText = "Linux desktop";
        o.facts = facts;
    }
    void next() {
        GameEvent e(GameEvent::GAME_EVENT, GameEvent::GAME_NEXT_SECTION_EVENT);
        game->sectionAll()->currentScreen()->dispatchEvent(e);
        runFrames(1);
    }

    void click(const plat::DisplayObject& node) {
        const plat::Rectangle b = plat::globalBounds(node);
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(b.x + b.width / 2);
        e.button.y = static_cast<int>(b.y + b.height / 2);
        backend->handleEvent(e);
        e.type = SDL_MOUSEBUTTONUP;
        backend->handleEvent(e);
        runFrames(3);
    }

    gs::GameServer server;
    std::shared_ptr<Quenbo_Tarnex> game;
};

TEST_F(BattleScreenTest, ADuelInRoundOneDrawsTheTableBothRowsAndTheActionBar) {
    game = plat::create<Quenbo_Tarnex>(backend->stage());
    for (int i = 0; i < 1200 && !GameConfig::game_iapKey; ++i) runFrames(1);
    next();  // the menu
    next();  // the lobby
    ASSERT_EQ(game->sectionAll()->currentSection(), EnumSection::SECTION_LOBBY);
    auto row = plat::findByPath(game->sectionAll(),
                                "screens/lobby/tableList/scrollArea/content/rows/table_1");
    ASSERT_TRUE(row);
    click(*row);
    ASSERT_EQ(game->sectionAll()->currentSection(), EnumSection::SECTION_CONNECTING);
    std::shared_ptr<PlayerActionAll> bar;
    for (int i = 0; i < 60 * 60 && !(bar && bar->visible() && bar->actions()->visible()); ++i) {
        runFrames(1);
        if (game->sectionAll()->currentSection() == EnumSection::SECTION_BATTLE)
            bar = std::dynamic_pointer_cast<PlayerActionAll>(
                plat::findByPath(game->sectionAll(), "screens/battle/actionBar"));
    }
    ASSERT_TRUE(bar && bar->visible()) << "the player's first decision";
    const Image img = shot("game-battle");
    ASSERT_TRUE(img.valid());
    EXPECT_GT(img.distinctColours(), 8u);
    int cards = 0, buttons = 0;
    for (const auto& d : backend->renderer().drawn()) {
        if (d.node->symbol() == "Poker_Card") ++cards;
        if (d.node->symbol() == "Poker_Btn_Raise_All") ++buttons;
    }
    EXPECT_GE(cards, 5) << "the player's five faces at least";
    EXPECT_GE(buttons, 1);
}

}  // namespace
}  // namespace sdltest
