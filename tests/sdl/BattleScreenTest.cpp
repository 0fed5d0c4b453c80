// The battle screen drawn by the desktop backend into a PNG, in the middle of a duel: the
// table, both card rows, the piles, the action bar and the footer.
#include <gtest/gtest.h>

#include <string>

#include "Enum/EnumSection.h"
#include "GameFixture.h"
#include "event/GameEvent.h"
#include "gameserver/DuelRoutes.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/display/DisplayTree.h"
#include "section/SectionAll.h"
#include "ui/PlayerActionAll.h"

namespace sdltest {
namespace {

constexpr const char* kUuid = "0123456789ABCDEF";

class BattleScreenTest : public GameFixture {
  protected:
    void SetUp() override {
        server->addPlayer(kUuid, "Painter");
        server->updatePlayer(kUuid, [](gs::PlayerState& p) { p.coin = 50000; });
        gs::DealFix fix;
        fix.playerCards = {0, 17, 30, 47, 52};  // a two, a six, a nine, a queen and the joker
        fix.whosTurn1 = 0;
        server->fixNextDeal(fix);
        rememberAccount(kUuid);
        GameFixture::SetUp();
    }
    void TearDown() override {
        // Leave the duel as the switcher would, so its running timers stop.
        if (game && game->sectionAll()) {
            game->sectionAll()->fnExit();
            runFrames(1);
        }
        GameFixture::TearDown();
    }
    void next() {
        GameEvent e(GameEvent::GAME_EVENT, GameEvent::GAME_NEXT_SECTION_EVENT);
        game->sectionAll()->currentScreen()->dispatchEvent(e);
        runFrames(1);
    }

    void click(const plat::DisplayObject& node) {
        pressCentre(node);
        runFrames(3);
    }
};

TEST_F(BattleScreenTest, ADuelInRoundOneDrawsTheTableBothRowsAndTheActionBar) {
    launch();
    startedUp(1200);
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
