// The economy's screens on the desktop backend, drawn offscreen into PNG files: the skills
// screen, the exchange panel, the coin-back vault and the prize mailbox.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "gameserver/GameServer.h"
#include "gameserver/PrizeRoutes.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/display/DisplayTree.h"
#include "section/SectionAll.h"

namespace sdltest {
namespace {

// Seeds one player in a game server that keeps its state in a database file, walks the real client
// to a screen by tapping display paths, and checks the picture drawn there. SetUp puts the server
// in place before the base fixture boots the backend, and toMenu then launches the game and leaves
// it on the menu. A test may change the player or add prizes before toMenu, while the client has
// not started. Each picture is checked by readableLabels for placeholder names and by expectDrawn
// for single nodes.
constexpr const char* kUuid = "0123456789ABCDEF";

class EconomyScreensTest : public GameFixture {
  protected:
    // Set in the constructor because the base SetUp hands the flag to the backend's options; a
    // later change would come too late.
    EconomyScreensTest() { artLabels = true; }  // the checks read the name labels
    void SetUp() override {
        // The process id stays the same from one test to the next, so a file left by an aborted
        // run under this name has to go before the server opens it.
        std::filesystem::remove(dbPath);
        server = std::make_unique<gs::GameServer>(gs::ServerConfig{}, dbPath);
        GameFixture::SetUp();
        server->addPlayer(kUuid, "Tester");
        server->updatePlayer(kUuid, [](gs::PlayerState& p) {
            p.coin = 123456;
            p.diamond = 150;
            p.coinBackPool = 4321;
            p.skills = {3, 2, 4, 1, 5, 6, 20};
        });
        rememberAccount(kUuid);
    }
    void TearDown() override {
        // The game goes first, since its requests are answered by this server; the server goes
        // next, so that the database is closed before its files are deleted.
        GameFixture::TearDown();
        server.reset();
        // SQLite may leave a journal, a write-ahead log and a shared-memory file beside the
        // database, named by these suffixes.
        for (const char* end : {"", "-journal", "-wal", "-shm"})
            std::filesystem::remove(dbPath + end);
    }
    void toMenu() {
        launch();
        ASSERT_TRUE(startedUp());
        runMs(1500);
        pressStart();
        runMs(500);
        ASSERT_EQ(game->sectionAll()->currentSection(), "SECTION_MENU");
    }
    void tap(const std::string& path) {
        ASSERT_TRUE(pressPath(path)) << path;
        runMs(500);
    }
    // Something other than what lies just left of it is drawn inside the object's bounds.
    void expectDrawn(const Image& img, const std::string& path) {
        SCOPED_TRACE(path);
        auto node = plat::findByPath(game->sectionAll(), path);
        ASSERT_TRUE(node);
        ASSERT_TRUE(plat::isShowing(*node));
        const plat::Rectangle b = plat::globalBounds(*node);
        ASSERT_GT(b.width, 2);
        // The comparison needs pixels to the left of the node, so the node may not start at the
        // picture's edge.
        ASSERT_GE(b.x, 2);
        EXPECT_GT(img.inkOver(b), 6);
    }
    // Every drawn label of an art box that nothing later covers shows ink.
    int readableLabels(const Image& img) {
        const auto& items = backend->renderer().drawn();
        int checked = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            // A label partly off the picture counts with its visible part: one at x = -5 that is
            // 12 wide keeps 7 and is skipped as too narrow.
            const plat::Rectangle l =
                items[i].label.intersection({0, 0, double(img.width), double(img.height)});
            if (l.width < 8 || l.height < 6) continue;
            bool covered = false;
            // The list is in drawing order, so just the later items can cover this one. Any
            // overlap counts, even of a corner, which drops doubtful labels instead of failing on
            // them.
            for (std::size_t j = i + 1; j < items.size() && !covered; ++j)
                covered = !items[j].box.intersection(l).isEmpty();
            if (covered) continue;
            ++checked;
            EXPECT_GT(img.countOther(int(l.x), int(l.y), int(l.right()), int(l.bottom()),
                                     items[i].fill, 40),
                      10)
                << items[i].node->symbol();
        }
        return checked;
    }

    std::string dbPath = (std::filesystem::temp_directory_path() /
                          ("economy-sdl-" + std::to_string(::getpid()) + ".db"))
                             .string();
};

TEST_F(EconomyScreensTest, TheSkillsScreenDrawsItsRowsReadably) {
    toMenu();
    tap("screens/menu/skill/EN");
    ASSERT_EQ(game->sectionAll()->currentSection(), "SECTION_SKILL");
    const Image img = shot("economy-skills");
    EXPECT_GT(img.distinctColours(), 3u);
    // The top bar's coin icon is too small to carry a readable name label; the rows' are.
    EXPECT_GT(readableLabels(img), 1);
    const std::string rows = "screens/skill/skillView/scroll/content/content/";
    for (const char* row : {"skill_01", "skill_02", "skill_03"}) {
        for (const char* part :
             {"txt_description", "txt_current", "txt_next", "lv/level", "coin_price"})
            expectDrawn(img, rows + row + "/" + part);
    }
}

TEST_F(EconomyScreensTest, TheExchangePanelDrawsItsOffersSkillsAndResult) {
    toMenu();
    tap("topBar/coinIAP/btn");
    ASSERT_TRUE(plat::isShowing(*plat::findByPath(game->sectionAll(), "gainCoin")));
    tap("gainCoin/check/art");
    tap("gainCoin/offer_10/btn");
    // With the wait inside tap this makes a full second for the exchange to be answered, since the
    // result message is checked in the same picture.
    runMs(500);
    const Image img = shot("economy-exchange");
    EXPECT_GT(img.distinctColours(), 3u);
    EXPECT_GT(readableLabels(img), 2);
    for (const char* part :
         {"gainCoin/panel/txt_gain_coin/txt_2", "gainCoin/panel/txt_gain_coin/txt_4",
          "gainCoin/panel/txt_check", "gainCoin/offer_100/btn/coin/figure",
          "gainCoin/offer_1000/btn/diamond/figure", "gainCoin/msgGainCoin/art/txt_use",
          "gainCoin/msgGainCoin/coin"}) {
        expectDrawn(img, part);
    }
}

TEST_F(EconomyScreensTest, TheVaultShowsItsPoolOnTheMenuAndItsStatusWhenShort) {
    // Replaces the 4321 from SetUp with a pool that brings up the status text, before the client
    // first asks the server.
    server->updatePlayer(kUuid, [](gs::PlayerState& p) { p.coinBackPool = 600; });
    toMenu();
    tap("screens/menu/coinBack/art/EN");
    const Image img = shot("economy-vault");
    EXPECT_GT(readableLabels(img), 2);
    expectDrawn(img, "screens/menu/upperLayer/coinBack/coinBackView/pool");
    expectDrawn(img, "screens/menu/upperLayer/coinBack/coinBackView/statusMsg");
}

TEST_F(EconomyScreensTest, TheMailboxListsItsPrizesOnTheLobby) {
    for (const char* coin : {"500", "1200"}) {
        // Runs the command line's own code on the same database file the server uses. Two grants
        // are made, and the row named prize_2 is the one checked below.
        std::vector<std::string> args = {"grant-prize", "--db",     dbPath, "--uuid",
                                         kUuid,         "--coin",   coin,   "--kind",
                                         "0",           "--friend", "Amy"};
        std::vector<char*> argv;
        // The pointers lead into the strings of args, which therefore must neither grow nor go
        // away before the command returns.
        for (auto& a : args) argv.push_back(a.data());
        ASSERT_EQ(gs::grantPrizeCommand(static_cast<int>(argv.size()), argv.data()), 0);
    }
    toMenu();
    tap("screens/menu/battle/EN");
    ASSERT_EQ(game->sectionAll()->currentSection(), "SECTION_LOBBY");
    ASSERT_TRUE(plat::isShowing(*plat::findByPath(game->sectionAll(), "prize/box/new_prize")));
    tap("prize/box");
    const Image img = shot("economy-mailbox");
    EXPECT_GT(readableLabels(img), 0);
    const std::string row = "prize/scrollLayer/scroll/content/rows/prize_2/art/";
    for (const char* part : {"txt_time", "txt_type", "txt_amount", "txt_msg"})
        expectDrawn(img, row + part);
}

}  // namespace
}  // namespace sdltest
