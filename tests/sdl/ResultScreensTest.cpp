// The result panel and the double-up view drawn by the desktop backend into PNG files, over
// a match won on the local game server.
#include <gtest/gtest.h>

#include "Double/DoubleView.h"
#include "GameConfig.h"
#include "GameFixture.h"
#include "gameserver/DuelRoutes.h"
#include "gameserver/ServerCall.h"
#include "lib/ResultPanelCoin.h"
#include "model/GameTable.h"
#include "model/OpenBetInfo.h"
#include "model/PlayerInfo.h"
#include "model/PlayerRecord.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/display/Clip.h"
#include "platform/display/DisplayTree.h"
#include "platform/display/TextField.h"
#include "section/SectionAll.h"
#include "ui/ResultPanel.h"

namespace sdltest {
namespace {

// Wins one match against the local game server, copies the server's replies into the global
// GameConfig, and then judges the result panel and the double-up view by the pixels of a
// screenshot. SetUp() plays the match and leaves its settled reply in the fixture. Each test
// begins with showResult(), which builds the panel from that reply, and the double-up test goes on
// from there by pressing the panel's double button. The order of account, launch, match and panel
// matters, since each step reads what the one before it left behind.
constexpr const char* kUuid = "0123456789ABCDEF";

class ResultScreensTest : public GameFixture {
  protected:
    ResultScreensTest() { artLabels = true; }  // the checks read the name labels
    void SetUp() override {
        server->addPlayer(kUuid, "Tester");
        server->updatePlayer(kUuid, [](gs::PlayerState& p) { p.coin = 50000; });
        rememberAccount(kUuid);
        // Stored before launch() so that the game finds it there. Its four colon-separated entries
        // are the four cards the double-up test counts in the strip.
        storage->store("LocalSave")->set("DOUBLE_RECORD", "3:17:52:40");
        GameFixture::SetUp();
        launch();
        startedUp();
        // playWonMatch() dereferences this pointer at once. A failed assertion returns from
        // SetUp() here, and gtest then skips the test body.
        ASSERT_TRUE(GameConfig::game_playerInfo);
        playWonMatch();
    }
    void TearDown() override {
        // Null when a test stopped before showResult(). Otherwise the panel is taken down while
        // the game and the backend it is drawn by are still there.
        if (panel) panel->fnDestory();
        panel.reset();
        GameFixture::TearDown();
    }

    // A match of table 1 won in the first round on the server, as the duel reports it.
    void playWonMatch() {
        const std::string token = *GameConfig::game_playerInfo->token();
        gs::DealFix fix;
        fix.whosTurn1 = 0;
        // Has to come before open_bet, which is the call that deals.
        server->fixNextDeal(fix);
        const auto open =
            gstest::call(*server, "/game/open_bet",
                         {{"token", token}, {"table_id", 1}, {"assign", ""}, {"exclude", ""}});
        const auto cards = open["player_cards"].get<std::vector<int>>();
        gstest::call(*server, "/game/pick",
                     {{"token", token},
                      {"game_id", open["game_id"]},
                      {"player_pick", {cards[0], cards[1]}}});
        settled = gstest::call(*server, "/game/first_bet",
                               {{"token", token},
                                {"game_id", open["game_id"]},
                                {"actions", {"raise", "fold"}},
                                {"player_mutiple", 1},
                                {"enemy_mutiple", 0},
                                {"fold", 1}});
        ASSERT_EQ(settled["result"], 2);
        GameConfig::game_openBetInfo = std::make_shared<OpenBetInfo>(JsonValue(open.dump()));
        GameConfig::game_table = (*GameConfig::game_tableList)[0];
        GameConfig::game_playerInfo->coin(settled["player_coin"].get<double>());
    }

    void showResult() {
        panel = plat::create<ResultPanel>();
        panel->setPosition(360, 500);
        ASSERT_TRUE(game->sectionAll());
        auto screens = std::dynamic_pointer_cast<plat::Container>(
            game->sectionAll()->getChildByName("screens"));
        ASSERT_TRUE(screens);
        screens->addChild(panel);
        panel->fnDisplayPanel(settled["winlose"].get<double>(), 10, settled["level"], 0, 0, 0);
        GameConfig::game_playerRecord(
            std::make_shared<PlayerRecord>(JsonValue(settled["player_record"].dump())));
        // Virtual time, not a real wait: 700 * 60 / 1000 + 1 = 43 frames, about 717 ms on the
        // fixture's clock.
        runMs(700);
    }

    void click(const plat::DisplayObject& node) {
        pressCentre(node);
        runFrames(2);
    }

    // Ink (pixels other than the background beneath) inside a text field that shows text.
    int inkOf(const Image& img, const std::shared_ptr<plat::TextField>& field) {
        const plat::Rectangle b = plat::globalBounds(*field);
        // The background is sampled one pixel up and left of the field's corner: a field at
        // (100.6, 40.2) takes pixel (99, 39). The clamp to 0 keeps a field at the window's edge
        // from reading outside the image.
        const std::uint32_t bg = img.at(std::max(0, int(b.x) - 1), std::max(0, int(b.y) - 1));
        return img.countOther(int(b.x), int(b.y), int(b.right()), int(b.bottom()), bg, 40);
    }
    // The art placeholders of the symbol were drawn with their name labels.
    bool drewLabelOf(const std::string& symbol) {
        for (const auto& d : backend->renderer().drawn()) {
            if (d.node && d.node->symbol() == symbol && !d.label.isEmpty()) return true;
        }
        return false;
    }

    std::shared_ptr<ResultPanel> panel;
    // The reply to first_bet, written by playWonMatch(). showResult() takes the winnings, the
    // level and the player record from it.
    nlohmann::json settled;
};

TEST_F(ResultScreensTest, TheResultPanelDrawsTheCoinsTheBarAndItsWaysOnReadably) {
    showResult();
    const Image img = shot("result-panel");
    ASSERT_TRUE(img.valid());
    EXPECT_TRUE(drewLabelOf("Poker_Result_Panel"));
    EXPECT_TRUE(drewLabelOf("Poker_Exp_Bar"));
    for (const char* b : {"btn_lobby", "btn_other", "btn_again", "btn_double"}) {
        auto label = std::dynamic_pointer_cast<plat::TextField>(
            plat::findByPath(panel->m_mcPanel, std::string(b) + "/EN/txt_label"));
        ASSERT_TRUE(label) << b;
        EXPECT_GT(inkOf(img, label), 20) << b;
    }
    EXPECT_GT(inkOf(img, panel->m_txtSyetemCommissionMsg), 20);
    // The coin result's digits lie on the panel.
    const plat::Rectangle coin = plat::globalBounds(*panel->m_mcCoin);
    EXPECT_GT(img.countOther(int(coin.x), int(coin.y), int(coin.right()), int(coin.bottom()),
                             img.at(int(coin.right()) + 4, int(coin.y + coin.height / 2)), 40),
              30);
}

TEST_F(ResultScreensTest, TheDoubleUpViewDrawsItsOptionsHistoryAndFooterReadably) {
    showResult();
    click(*panel->m_mcDouble);
    runMs(1200);
    auto view = panel->m_coDoublePanel;
    ASSERT_TRUE(view->visible());
    const Image img = shot("double-view");
    ASSERT_TRUE(img.valid());
    EXPECT_TRUE(drewLabelOf("Poker_Double"));
    for (const char* l : {"txt_joker", "txt_black", "txt_red", "txt_spade", "txt_heart",
                          "txt_diamond", "txt_club", "txt_bet"}) {
        auto field = view->m_mc->getChildByNameAs<plat::TextField>(l);
        ASSERT_TRUE(field) << l;
        EXPECT_FALSE(field->text().empty()) << l;
        EXPECT_GT(inkOf(img, field), 15) << l;
    }
    // The four stored cards face up in the strip, drawn as rank and suit.
    EXPECT_EQ(view->m_spRecord->numChildren(), 4);
    int cards = 0;
    for (const auto& d : backend->renderer().drawn())
        cards += d.node && d.node->symbol() == "Poker_Card";
    // A lower bound, because any other drawn node with this symbol is counted too.
    EXPECT_GE(cards, 4);
    const plat::Rectangle strip = plat::globalBounds(*view->m_spRecord->getChildAt(0));
    // Compared with a fixed colour instead of a sampled neighbour. Its channels are 20, 32 and 52,
    // so at tolerance 40 a pixel counts once red passes 60, green passes 72, or blue passes 92 or
    // falls below 12.
    EXPECT_GT(img.countOther(int(strip.x), int(strip.y), int(strip.right()), int(strip.bottom()),
                             0x142034, 40),
              100);
}

}  // namespace
}  // namespace sdltest
