// The game itself on the desktop backend: its screens drawn offscreen into PNG files, and
// its layout as the window changes size.
#include <gtest/gtest.h>

#include <cmath>

#include "GameConfig.h"
#include "GameFixture.h"
#include "item/DiamondIAP.h"
#include "item/GameTopBar.h"
#include "lib/QuenboDiamond.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/backend/sdl/SdlTextInput.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/DisplayTree.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/services/GraphFacebookService.h"
#include "platform/services/SandboxStore.h"
#include "section/SectionAll.h"
#include "ui/GiftPanel.h"

namespace sdltest {
namespace {

// Plays the game through presses and SDL events, then checks the pictures it draws, the section it
// stands in and the state of the local server. A test prepares the server's player first, boots
// the client, and goes on from the opening screen with tapStart or, on a first run, by signing up.
// Time moves just when a helper runs frames or milliseconds, so each press is followed by some
// before its effect is checked. The derived social fixture adds four rivals and a Facebook login
// to the same path.
class GameScreensTest : public GameFixture {
  protected:
    GameScreensTest() { artLabels = true; }  // the checks read the name labels
    // Waits for the opening screen alone and not for the end of start-up, so it also serves a
    // device without an account.
    void boot() {
        launch();
        runMs(500);
    }
    // A device that signed up before: start-up runs to the end of its chain.
    void bootReturningPlayer(const std::string& uuid) {
        // Has to come before the launch, since start-up looks for the remembered account.
        rememberAccount(uuid);
        boot();
        ASSERT_TRUE(startedUp());
        // The store's key, which startedUp waits for, is followed by this extra time for the rest
        // of the chain to finish.
        runMs(1500);
    }
    // The start tap on the opening screen.
    void tapStart() {
        pressStart();
        // The frames let the press be handled, and the half second lets the next section come in.
        runFrames(2);
        runMs(500);
    }
    // Searches from the stage down and turns back at invisible nodes, so a panel inside a hidden
    // parent does not count as showing. The first match is kept; with none the result is null,
    // which lets a caller poll it frame by frame.
    std::shared_ptr<plat::DisplayObject> showingSymbol(const std::string& symbol) {
        std::shared_ptr<plat::DisplayObject> found;
        plat::walkTree(backend->stage(), [&](plat::DisplayObject& n, int) {
            if (!n.visible()) return false;
            if (!found && n.symbol() == symbol)
                found = std::static_pointer_cast<plat::DisplayObject>(n.shared_from_this());
            return true;
        });
        return found;
    }
    // Runs two frames after the press, so the caller sees its direct effects. Answers from the
    // server need more time, which the tests add themselves.
    void click(const plat::DisplayObject& node) {
        pressCentre(node);
        runFrames(2);
    }
    // Returns false without pressing when the path leads to no node. It does not check that the
    // node is showing, so tests assert that apart where it matters.
    bool clickPath(const std::string& path) {
        if (!pressPath(path)) return false;
        runFrames(2);
        return true;
    }

    // Every art placeholder whose name label nothing drawn later covers must show ink
    // (pixels other than its fill) at the label's place. Returns how many were checked.
    int expectReadableLabels(const Image& img, const std::string& what) {
        // The list describes the latest drawn frame, so img must be a shot taken just before, with
        // no frames run in between.
        const auto& items = backend->renderer().drawn();
        int checked = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const auto& it = items[i];
            const plat::Rectangle l =
                it.label.intersection({0, 0, double(img.width), double(img.height)});
            // What is left of a label after clipping to the picture must be at least 8 by 6 to be
            // judged; smaller ones are neither checked nor counted.
            if (l.width < 8 || l.height < 6) continue;
            bool covered = false;
            for (std::size_t j = i + 1; j < items.size() && !covered; ++j) {
                // Any overlap with a later box counts as covered, even where that box leaves most
                // of the label free.
                covered = !items[j].box.intersection(l).isEmpty();
            }
            if (covered) continue;
            ++checked;
            const int ink =
                img.countOther(int(l.x), int(l.y), int(l.right()), int(l.bottom()), it.fill, 40);
            EXPECT_GT(ink, 10) << what << ": label of " << it.node->symbol() << " at " << l.x << ","
                               << l.y << " " << l.width << "x" << l.height;
            // Its box shows its own colour right beside the label.
            const int fillAt = (int(l.right()) + 2 < img.width) ? int(l.right()) + 2 : int(l.x);
            const int rowY = int(l.y + l.height / 2);
            // The colour is not demanded where the box is less than 12 wider than the label: a box
            // of 100 around a label of 92 leaves 8, too little to be sure of hitting plain fill.
            EXPECT_TRUE(
                Image::near(img.at(std::min(fillAt, img.width - 1), std::min(rowY, img.height - 1)),
                            it.fill, 40) ||
                it.box.width - l.width < 12)
                << what << ": box of " << it.node->symbol();
        }
        return checked;
    }
};

TEST_F(GameScreensTest, TheOpeningScreenDrawsItsArtWithReadableNames) {
    boot();
    const Image img = shot("game-opening");
    ASSERT_TRUE(img.valid());
    EXPECT_EQ(img.width, 450);
    EXPECT_EQ(img.height, 800);
    int art = 0;
    // Counts the drawn items that carry a name label, so that an empty screen fails here with its
    // own message and not as a missing label.
    for (const auto& d : backend->renderer().drawn()) {
        if (!d.label.isEmpty()) ++art;
    }
    ASSERT_GT(art, 0) << "the opening screen shows no art";
    EXPECT_GT(img.distinctColours(), 3u) << "not one colour";
    EXPECT_GT(expectReadableLabels(img, "opening"), 0);
}

TEST_F(GameScreensTest, AFirstRunSignsUpWithATypedNameAndReachesTheLobby) {
    // Checked before the game starts, so that a gap in the catalogue is not mistaken for a sign-up
    // that never opened its panel.
    ASSERT_TRUE(backend->platform().art->has("Poker_Nickname_Panel"))
        << "the catalogue has no nickname panel";
    boot();
    std::shared_ptr<plat::DisplayObject> panel;
    // Polls for up to 600 frames, since the panel comes at some point of the start-up chain and
    // not after a fixed time.
    for (int i = 0; i < 600 && !panel; ++i) {
        runFrames(1);
        panel = showingSymbol("Poker_Nickname_Panel");
    }
    ASSERT_TRUE(panel) << "the nickname panel shows on a first run";
    shot("game-nickname");
    auto entry = plat::findByPath(panel, "txt_input");
    ASSERT_TRUE(entry);
    click(*entry);
    ASSERT_TRUE(backend->textInput()->editing());
    // Clears a name that may already stand in the field, up to 20 characters, so that the typed
    // one is not appended to it. Each press is followed by its release, as from a real keyboard.
    for (int i = 0; i < 20; ++i) {
        SDL_Event k{};
        k.type = SDL_KEYDOWN;
        k.key.keysym.sym = SDLK_BACKSPACE;
        backend->handleEvent(k);
        k.type = SDL_KEYUP;
        backend->handleEvent(k);
    }
    // SDL delivers typed characters as text events apart from the key events, so the name arrives
    // in one piece without key presses.
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    SDL_strlcpy(t.text.text, "Tester7", sizeof(t.text.text));
    backend->handleEvent(t);
    runFrames(2);
    auto consent = plat::findByPath(panel, "regulation");
    auto tick = plat::findByPath(panel, "regulation/check");
    ASSERT_TRUE(consent && tick);
    // Pressed only when the tick is missing, because a press on a consent already given could take
    // it back.
    if (!tick->visible()) click(*consent);
    EXPECT_TRUE(tick->visible());
    std::shared_ptr<plat::DisplayObject> ok;
    // Looks by name through the whole panel, hidden branches included, so isShowing must also rule
    // out a node whose parent is hidden. Unlike showingSymbol it keeps the last match.
    plat::walkTree(panel, [&](plat::DisplayObject& n, int) {
        if ((n.name() == "EN") && n.visible() && isShowing(n))
            ok = std::static_pointer_cast<plat::DisplayObject>(n.shared_from_this());
        return true;
    });
    ASSERT_TRUE(ok) << "the OK button in English";
    shot("game-nickname-filled");
    click(*ok);
    runMs(3000);
    // Start: a tap on the opening screen once the chain has loaded.
    const auto b = plat::globalBounds(*backend->stage());
    // Aims at the middle of the width and four fifths of the height, which for a stage of 450 by
    // 800 is the point (225, 640).
    pressAt(b.width / 2, b.height * 0.8);
    runMs(2000);
    // A fresh sign-up lands in the lobby, where a returning player's start tap leads to the menu.
    ASSERT_EQ(game->sectionAll()->currentSection(), "SECTION_LOBBY");
    const Image img = shot("game-lobby");
    EXPECT_GT(img.distinctColours(), 3u);
    EXPECT_GT(expectReadableLabels(img, "lobby"), 0);
}

TEST_F(GameScreensTest, AResizedWindowKeepsTheDesignColumnScaledToTheHeightAndCentred) {
    boot();
    struct Case {
        int w, h;
    };
    // The design is 720 by 1280, so a height of 800 gives a scale of 0.625 and a column 450 wide.
    // In a window of 800 it starts at x = 175, in one of 300 at -75, cut off on both sides, and in
    // one of 450 it fits exactly.
    for (const Case c : {Case{800, 800}, Case{300, 800}, Case{450, 800}}) {
        backend->resizeWindow(c.w, c.h);
        runFrames(2);
        ASSERT_EQ(backend->stage()->stageWidth(), c.w);
        const double scale = c.h / 1280.0;
        const double left = (c.w - 720 * scale) / 2;
        EXPECT_DOUBLE_EQ(GameConfig::stage_scale_ratio, scale) << c.w;
        EXPECT_DOUBLE_EQ(GameConfig::stage_displacement_x, left) << c.w;
        auto all = game->sectionAll();
        EXPECT_DOUBLE_EQ(all->scaleX(), scale);
        EXPECT_DOUBLE_EQ(all->scaleY(), scale);
        // The overlays stand at the column's left edge: design (0, 0) to (720, 1280) maps
        // onto the window's full height, centred across its width.
        auto bar = all->topBar();
        ASSERT_TRUE(bar);
        // The bar has a y offset of its own inside the column; taking it off again turns the
        // design's corners (0, 0) and (720, 1280) into the bar's local coordinates.
        const plat::Point a = bar->localToGlobal({0, -bar->y()});
        const plat::Point b = bar->localToGlobal({720, 1280 - bar->y()});
        EXPECT_NEAR(a.x, left, 1e-6);
        EXPECT_NEAR(a.y, 0, 1e-6);
        EXPECT_NEAR(b.y, c.h, 1e-6);
        EXPECT_NEAR((a.x + b.x) / 2, c.w / 2.0, 1e-6) << "centred";
        const Image img = shot("game-resized-" + std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(img.width, c.w);
        EXPECT_EQ(img.height, c.h);
        // The opening screen's background, where it is drawn, fills exactly the column.
        for (const auto& d : backend->renderer().drawn()) {
            if (d.node->symbol() != "Poker_Opening_Bg") continue;
            EXPECT_NEAR(d.box.x, left, 1) << c.w;
            EXPECT_NEAR(d.box.width, 720 * scale, 1) << c.w;
            // Just inside the column's left edge its colour shows, just outside it does not.
            const int mid = c.h / 2;
            // Outside pixels exist just where the column starts inside the window. Of the three
            // widths that is 800, where x = 179 must show the background and x = 172 must not.
            if (left >= 4) {
                EXPECT_TRUE(Image::near(img.at(int(left) + 4, mid), d.fill, 40)) << c.w;
                // The tolerance is tighter than inside, 8 against 40, because here a match is the
                // failure: a merely similar colour must not count as the background.
                EXPECT_FALSE(Image::near(img.at(int(left) - 3, mid), d.fill, 8)) << c.w;
            }
        }
    }
}

TEST_F(GameScreensTest, AReturningPlayerSeesTheMenuAndTheTopBarReadably) {
    const std::string uuid = "0123456789ABCDEF";
    auto player = server->addPlayer(uuid, "Tester");
    // Set before the boot, so that the figures the client fetches at start-up are already these.
    server->updatePlayer(uuid, [](gs::PlayerState& p) {
        p.coin = 123456;
        p.diamond = 78;
        p.level = 12;
        p.exp = 3456;
    });
    bootReturningPlayer(uuid);
    tapStart();
    ASSERT_EQ(game->sectionAll()->currentSection(), "SECTION_MENU");
    const Image img = shot("game-menu");
    EXPECT_GT(img.distinctColours(), 3u);
    EXPECT_GT(expectReadableLabels(img, "menu"), 3);
    // The figures of the top bar and the bank's texts are drawn where they stand.
    int figures = 0;
    for (const char* path :
         {"topBar/coinIAP/figure", "topBar/diamondIAP/figure", "topBar/expBar/levelGroup",
          "topBar/expBar/expGroup", "screens/menu/bank/refillView/refillBar/art/txt_time",
          "screens/menu/bank/refillView/refillBar/art/txt_coin"}) {
        SCOPED_TRACE(path);
        auto node = plat::findByPath(game->sectionAll(), path);
        ASSERT_TRUE(node);
        ASSERT_TRUE(plat::isShowing(*node));
        const plat::Rectangle b = plat::globalBounds(*node);
        // A figure without digits would have next to no width, so this catches an empty one before
        // its ink is counted.
        ASSERT_GT(b.width, 4);
        // Something other than the box beneath shows inside the figure's bounds.
        EXPECT_GT(img.inkOver(b), 6);
        ++figures;
    }
    EXPECT_EQ(figures, 6);

    // The lobby shows the same bar with its back button.
    ASSERT_TRUE(clickPath("screens/menu/battle/EN"));
    runMs(500);
    ASSERT_EQ(game->sectionAll()->currentSection(), "SECTION_LOBBY");
    const Image lobby = shot("game-lobby-topbar");
    auto back = plat::findByPath(game->sectionAll(), "topBar/back");
    ASSERT_TRUE(back && plat::isShowing(*back));
    EXPECT_GT(expectReadableLabels(lobby, "lobby with the top bar"), 0);
}

TEST_F(GameScreensTest, TheTutorialSettingsHelpAndGiftDrawReadably) {
    const std::string uuid = "0123456789ABCDEF";
    server->addPlayer(uuid, "Tester");
    bootReturningPlayer(uuid);
    // As after a sign-up: the first menu entry lays the tutorial over the lobby.
    GameConfig::first_sign_in = true;
    tapStart();
    ASSERT_EQ(game->sectionAll()->currentSection(), "SECTION_LOBBY");
    auto next = plat::findByPath(game->sectionAll(), "teach/pages/btn_next");
    ASSERT_TRUE(next && plat::isShowing(*next));
    EXPECT_GT(expectReadableLabels(shot("game-tutorial"), "tutorial"), 1);
    // Thirteen presses on the same button lead past the last page. The pointer is kept from
    // before, so the check that follows can still ask about a button that no longer shows.
    for (int page = 0; page < 13; ++page) click(*next);
    ASSERT_FALSE(plat::isShowing(*next));

    auto gear = plat::findByPath(game->sectionAll(), "settings/gear");
    ASSERT_TRUE(gear && plat::isShowing(*gear));
    click(*gear);
    EXPECT_GT(expectReadableLabels(shot("game-settings"), "settings"), 3);
    auto help = plat::findByPath(game->sectionAll(), "settings/sheet/help/btn_help");
    ASSERT_TRUE(help);
    click(*help);
    auto sheet = plat::findByPath(game->sectionAll(), "settings/sheet/help/help/EN");
    ASSERT_TRUE(sheet && plat::isShowing(*sheet));
    EXPECT_GT(shot("game-help").distinctColours(), 3u);
    // Undone in the reverse order of opening: first the help sheet, which hangs below the settings
    // sheet, then the settings by a second press on the gear.
    click(*sheet);
    click(*gear);

    // Called directly on the shared panel, so the gift shows without the server having to grant
    // one. It has to wait until the game is up and has its screens.
    GiftPanel::fnGetInstance()->fnSetData(5000, 3);
    runFrames(2);
    const Image gift = shot("game-gift");
    EXPECT_GT(expectReadableLabels(gift, "gift"), 0);
    for (const char* path : {"gift/coin", "gift/diamond"}) {
        SCOPED_TRACE(path);
        auto node = plat::findByPath(game->sectionAll(), path);
        ASSERT_TRUE(node && plat::isShowing(*node));
        const plat::Rectangle b = plat::globalBounds(*node);
        EXPECT_GT(gift.inkOver(b), 6);
    }
}

TEST_F(GameScreensTest, TheStoreDrawsItsPacksAndABoughtPackShowsItsDiamonds) {
    // The desktop's sandbox store signs the receipt; the server trusts its key.
    auto store = std::dynamic_pointer_cast<plat::SandboxStore>(backend->platform().purchase);
    ASSERT_TRUE(store && store->supported());
    // Must come before the purchase, since the server checks the receipt's signature against this
    // key.
    server->setIapPublicKey(store->publicKey());
    const std::string uuid = "0123456789ABCDEF";
    server->addPlayer(uuid, "Tester");
    server->updatePlayer(uuid, [](gs::PlayerState& p) { p.diamond = 5; });
    bootReturningPlayer(uuid);
    tapStart();
    ASSERT_EQ(game->sectionAll()->currentSection(), "SECTION_MENU");
    auto button = game->sectionAll()->topBar()->diamondIAP()->button();
    ASSERT_TRUE(button && plat::isShowing(*button));
    click(*button);
    auto pack = plat::findByPath(game->sectionAll(), "iap/panel/iap_01");
    ASSERT_TRUE(pack && plat::isShowing(*pack));
    EXPECT_GT(expectReadableLabels(shot("game-store"), "store"), 0);

    click(*pack);
    runMs(500);
    // Takes a copy of the server's record after the purchase, so both checks below compare against
    // one and the same state.
    const auto bought = *server->player(uuid);
    EXPECT_GT(bought.diamond, 5);
    // The figure has to match the server's balance exactly, which shows that the client took over
    // the credited amount and not just some increase.
    EXPECT_EQ(game->sectionAll()->topBar()->diamondIAP()->figure()->m_nDiamond,
              static_cast<double>(bought.diamond));
    // One order, and that one consumed: the press bought once and the purchase was carried through
    // to its end.
    ASSERT_EQ(store->orders().size(), 1u);
    EXPECT_TRUE(store->orders()[0].consumed);
    shot("game-store-bought");
}

// A returning player at the menu, with friends and rivals on the local server.
class SocialScreensTest : public GameScreensTest {
  protected:
    void toMenu(bool ownFacebook = false) {
        const std::string uuid = "0123456789ABCDEF";
        server->addPlayer(uuid, "Tester");
        server->updatePlayer(uuid, [](gs::PlayerState& p) { p.coin = 45678; });
        const char* names[] = {"Bob", "Cathy", "Dan", "Eve"};
        // The four rivals get falling coins, 90000, 75000, 60000 and 45000, so the player's own
        // 45678 lies between the last two. Levels rise from 3 to 6 and wins from 4 to 7, which
        // keeps the rows distinct.
        for (int i = 0; i < 4; ++i) {
            const std::string other = "F00000000000000" + std::to_string(i);
            server->addPlayer(other, names[i]);
            server->updatePlayer(other, [&](gs::PlayerState& p) {
                // Gives the ids 100002 to 100005 and leaves 100001 free for the player, who is
                // linked to it by the login.
                p.fbId = "10000" + std::to_string(i + 2);
                p.coin = 90000 - i * 15000;
                p.level = 3 + i;
                p.win = 4 + i;
                p.lose = 2;
            });
        }
        auto graph = std::make_shared<plat::GraphFacebookService>("http://127.0.0.1:8787/graph");
        plat::GraphFacebookService::Presenter presenter;
        // Plays the person who would enter the code on another device: the login is approved the
        // moment the code is to be shown, so no dialog is needed.
        presenter.show = [this](const plat::GraphFacebookService::DeviceCode& c) {
            server->approveDeviceLogin(c.userCode, "ann@example.com");
        };
        presenter.hide = [] {};
        graph->setPresenter(presenter);
        // Replaced before the game launches, so that the screens find this service from the start.
        // With ownFacebook the backend's own service stays, and its dialog has to be worked by
        // hand.
        if (!ownFacebook) backend->platform().facebook = graph;
        // A fatal assertion inside a helper ends just that helper; the wrapper turns it into an
        // end of toMenu as well, so nothing is tapped in a game that did not start.
        ASSERT_NO_FATAL_FAILURE(bootReturningPlayer(uuid));
        tapStart();
        ASSERT_EQ(game->sectionAll()->currentSection(), "SECTION_MENU");
    }
    // Each text field of the rows shows ink inside its bounds.
    int expectInkedTexts(const Image& img, const std::string& rowsPath) {
        auto rows = std::dynamic_pointer_cast<plat::Container>(
            plat::findByPath(game->sectionAll(), rowsPath));
        int checked = 0;
        // A missing container gives 0, which then fails the caller's comparison with an exact
        // count.
        if (!rows) return 0;
        for (const auto& row : rows->children()) {
            plat::walkTree(row, [&](plat::DisplayObject& n, int) {
                auto* field = dynamic_cast<plat::TextField*>(&n);
                // Fields without text are passed over and not counted, but the walk still goes on
                // below them.
                if (!field || field->text().empty()) return true;
                const plat::Rectangle b = plat::globalBounds(n);
                // Takes the background from a pixel two to the left of the field and two below its
                // top, held at column 0 for a field at the window's edge. Ink is what differs from
                // this colour.
                const std::uint32_t beneath = img.at(std::max(0, int(b.x) - 2), int(b.y + 2));
                EXPECT_GT(img.countOther(int(b.x), int(b.y), int(b.right()), int(b.bottom()),
                                         beneath, 40),
                          6)
                    << field->text();
                ++checked;
                return true;
            });
        }
        return checked;
    }
};

TEST_F(SocialScreensTest, TheFriendsScreenDrawsItsRowsReadably) {
    toMenu();
    ASSERT_TRUE(clickPath("screens/menu/friends/EN"));
    runMs(300);
    ASSERT_EQ(game->sectionAll()->currentSection(), "SECTION_FRIENDS");
    const Image before = shot("game-friends-login");
    EXPECT_GT(expectReadableLabels(before, "friends before the login"), 0);
    auto facebook = plat::findByPath(game->sectionAll(), "screens/friends/facebook");
    ASSERT_TRUE(facebook && plat::isShowing(*facebook));
    click(*facebook);
    // The login asks the server again at intervals until it is approved, and the friends are
    // fetched after that. This is time on the virtual clock, so the test does not really wait.
    runMs(7000);
    auto rows = std::dynamic_pointer_cast<plat::Container>(
        plat::findByPath(game->sectionAll(), "screens/friends/rows"));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->numChildren(), 7);
    const Image img = shot("game-friends");
    EXPECT_GT(img.distinctColours(), 3u);
    EXPECT_GT(expectReadableLabels(img, "friends"), 0);
    // Five filled texts in each of the seven rows, 35 in all; a field left empty lowers the count
    // and fails here.
    EXPECT_EQ(expectInkedTexts(img, "screens/friends/rows"), 7 * 5);
}

TEST_F(SocialScreensTest, TheRankScreenDrawsItsRowsAndTheOwnRowReadably) {
    toMenu();
    ASSERT_TRUE(clickPath("screens/menu/rank/EN"));
    runMs(500);
    ASSERT_EQ(game->sectionAll()->currentSection(), "SECTION_RANK");
    const Image img = shot("game-rank");
    EXPECT_GT(img.distinctColours(), 3u);
    EXPECT_GT(expectReadableLabels(img, "rank"), 0);
    // Five rows, the player and the four rivals, with three filled texts each.
    EXPECT_EQ(expectInkedTexts(img, "screens/rank/rows"), 5 * 3);
    auto own = plat::findByPath(game->sectionAll(), "screens/rank/selfRow/art/txt_name");
    ASSERT_TRUE(own && plat::isShowing(*own));
}

TEST_F(SocialScreensTest, TheDesktopLoginIsFinishedInTheWindowAgainstTheGraphStandIn) {
    toMenu(true);  // the backend's own Graph client and its dialog
    ASSERT_TRUE(clickPath("screens/menu/friends/EN"));
    runMs(300);
    auto facebook = plat::findByPath(game->sectionAll(), "screens/friends/facebook");
    ASSERT_TRUE(facebook);
    click(*facebook);
    runMs(500);
    auto dialog = plat::findByPath(backend->stage(), "facebookLogin");
    ASSERT_TRUE(dialog && plat::isShowing(*dialog));
    auto code = std::dynamic_pointer_cast<plat::TextField>(
        plat::findByPath(backend->stage(), "facebookLogin/panel/code"));
    ASSERT_TRUE(code);
    // The dialog must show the very code the server is waiting for, since that is what a person
    // would type in.
    EXPECT_EQ(code->text(), server->pendingDeviceCode());
    const Image shown = shot("game-facebook-login");
    EXPECT_GT(shown.distinctColours(), 3u);
    // Nothing goes on until the code is confirmed.
    runMs(6000);
    EXPECT_TRUE(plat::isShowing(*dialog));
    auto confirm = plat::findByPath(backend->stage(), "facebookLogin/panel/confirm");
    ASSERT_TRUE(confirm);
    click(*confirm);
    runMs(7000);
    // Having no stage means the dialog was taken out of the tree and not merely hidden. The
    // pointer held by the test keeps the object itself alive for this question.
    EXPECT_FALSE(dialog->stage());
    auto rows = std::dynamic_pointer_cast<plat::Container>(
        plat::findByPath(game->sectionAll(), "screens/friends/rows"));
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->numChildren(), 7);
    // The link is checked on the server and not on the screen: the login must have been stored
    // with the player's record.
    EXPECT_EQ(server->player("0123456789ABCDEF")->fbId, std::optional<std::string>("100001"));
}

}  // namespace
}  // namespace sdltest
