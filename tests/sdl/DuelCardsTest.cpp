/*
 * Draws both card rows of a duel in a window and checks the pixels of a screenshot. The rows sit
 * in a container scaled to the window, get their hands, and run for a few seconds before the
 * picture is taken. Points on a card are turned into window pixels through the card itself, so the
 * checks follow wherever the row has placed it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "SdlFixture.h"
#include "item/Poker.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/display/Rect.h"
#include "platform/display/Stage.h"
#include "support/AppHarness.h"
#include "ui/EnemyPorkerAll.h"
#include "ui/PlayerPorkerAll.h"

namespace sdltest {
namespace {

class DuelCardsTest : public SdlFixture {
  protected:
    void SetUp() override {
        // Done before the base fixture starts and again after it has ended, so no game state
        // passes from one test to another.
        testing_support::resetGameSingletons();
        SdlFixture::SetUp();
    }
    void TearDown() override {
        SdlFixture::TearDown();
        testing_support::resetGameSingletons();
    }
};

TEST_F(DuelCardsTest, RowsDrawFacesWithRankAndSuitAndTheOpponentsBacks) {
    auto& stage = *backend->stage();
    stage.addChild(plat::create<plat::Rect>(450, 800, 0x0b5a2a));
    // The design column at the window's scale (720 wide in 450).
    auto table = plat::create<plat::Container>();
    // 450 / 720 = 0.625, so the rows keep their design coordinates: x = 350 lands at 218.75 in the
    // window.
    table->setScaleX(0.625);
    table->setScaleY(0.625);
    stage.addChild(table);
    auto enemy = plat::create<EnemyPorkerAll>();
    enemy->setPosition(350, 212.35);
    table->addChild(enemy);
    auto player = plat::create<PlayerPorkerAll>();
    player->setPosition(350, 852);
    table->addChild(player);
    enemy->fnDeal({16, 2, 9, 0, 5});
    player->fnDeal({51, 0, 22, 52, 37}, true);
    runMs(3500);
    player->fnPickCard();
    runFrames(2);
    const Image img = shot("duel-card-rows");
    ASSERT_TRUE(img.valid());
    // Sorted 0 22 37 51 52: the first card's face is pale paper with ink in its middle, the
    // opponent's cards show the back's dark paper.
    auto at = [&](const plat::DisplayObjectPtr& node, double dx, double dy) {
        // The offsets are in the card's own units, so the table's scale applies to them too: 50
        // units are about 31 pixels. The cast drops the fraction.
        auto p = node->localToGlobal({dx, dy});
        return img.at(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // The row sorts its hand, so the first card is 0, although 51 was dealt first.
    const auto& first = player->m_arCard[0];
    EXPECT_TRUE(Image::near(at(first, -50, 70), 0xfafaf4, 8));
    auto centre = first->localToGlobal({0, 0});
    // A box of about 50 by 24 pixels around the card's middle must hold more than 30 that are
    // clearly not paper, so a blank face fails.
    EXPECT_GT(img.countOther(static_cast<int>(centre.x) - 25, static_cast<int>(centre.y) - 12,
                             static_cast<int>(centre.x) + 25, static_cast<int>(centre.y) + 12,
                             0xfafaf4, 60),
              30);
    // The same spot on the opponent's cards must match the back's paper colour, so a card shown
    // face up would fail.
    for (const auto& card : enemy->m_arCard)
        EXPECT_TRUE(Image::near(at(card, -50, 70), plat::cardBack().paper, 8));
}

}  // namespace
}  // namespace sdltest
