// A picture of every screen and of the duel's phases, in both languages, for reviewers: the
// whole app headless against the local game server, each picture drawn by the desktop
// renderer off-screen. Run by scripts/shots; a step that cannot be reached is reported and
// the walk goes on, so one fault leaves the other pictures.
#include <gtest/gtest.h>

#include <string>

#include "Camera.h"
#include "Double/DoubleView.h"
#include "e2e/economy/EconomyWorld.h"
#include "e2e/proof/DuelDriver.h"
#include "e2e/social/SocialWorld.h"
#include "e2e/startup/StartupFixture.h"
#include "gameserver/Catalogue.h"
#include "gameserver/PrizeRoutes.h"
#include "gameserver/RouteTable.h"
#include "section/SectionBattle.h"
#include "ui/ResultPanel.h"

namespace {

// Walks the headless app through its screens by tapping named display objects, letting frames pass
// and saving a picture at each stop. The tests run once per language, and the language's tag
// serves as picture prefix, as the name of the child to tap on many buttons and as the test's
// suffix. Each test builds its own world, while one camera is shared by them all. Steps wrapped in
// step() record a failure when missed; bare taps and waits are optional and leave no trace of
// their own. Within a test the order matters, since each tap relies on the screen the earlier ones
// left open.
struct Lang {
    const char* code;  // the device's language
    const char* tag;   // the art's variant child, and the pictures' prefix
};
const Lang kLangs[] = {{"en", "EN"}, {"zh-TW", "TW"}};

class Gallery : public ::testing::TestWithParam<Lang> {
  protected:
    std::string lang() const { return GetParam().tag; }
    std::string name(const std::string& what) const { return lang() + "-" + what; }
    void shoot(testing_support::AppHarness& h, const std::string& what) {
        // The camera outlives the test and keeps the language of the last picture, so it is set
        // again before each one. Drawing advances no frames: the picture shows the stage exactly
        // as the caller left it.
        camera().setLanguage(lang());
        camera().shoot(*h.backend().stage(), name(what));
    }
    static shots::Camera& camera() {
        // Built on the first picture and kept until the process ends, so the renderer and its
        // fonts are set up once for all tests.
        static shots::Camera c(720, 1280);
        return c;
    }
    // A step the walk could not take: said, and the walk goes on.
    static bool step(bool ok, const std::string& what) {
        // A non-fatal failure: the test ends up failed, but the caller gets false back and can
        // skip just the part that depended on this step.
        if (!ok) ADD_FAILURE() << "could not reach " << what;
        return ok;
    }
    static bool until(testing_support::AppHarness& h, const std::function<bool()>& done,
                      int maxFrames = 3600) {
        // The condition is tested before each frame, so a state already reached costs no time, and
        // once more after the last frame. A timeout only returns false; callers that ignore the
        // result go on with whatever is on screen.
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            h.advanceFrames(1);
        }
        return done();
    }
};

// Splash, opening, the sign-up form and its rules sheet, the tutorial's pages.
TEST_P(Gallery, FirstRun) {
    auto server = std::make_shared<gs::GameServer>();
    testing_support::AppOptions o;
    o.server = server;
    o.language = GetParam().code;
    testing_support::AppHarness h(o);
    h.advanceFrames(20);
    shoot(h, "01-splash");
    // The result is dropped on purpose of the walk: without the form the picture is still taken,
    // and the tap on the rules button below then reports the miss.
    until(
        h, [&] { return h.find(startup::kForm) != nullptr; }, 1200);
    h.advanceFrames(40);
    shoot(h, "02-nickname");
    if (step(h.tap(std::string(startup::kForm) + "/btn_regulation"), "the rules sheet")) {
        h.advanceFrames(30);
        shoot(h, "03-rules");
        step(h.tap("screens/*/nickname/regulation_sheet/panel/btn_close"), "the sheet's close");
        h.advanceFrames(10);
    }
    h.tap(std::string(startup::kForm) + "/regulation");
    h.advanceFrames(2);
    step(h.tap(std::string(startup::kForm) + "/" + lang()), "the sign-up");
    h.advanceFrames(60);
    shoot(h, "04-opening");
    step(h.tap("screens/*/bg"), "the opening screen's start");
    h.advanceFrames(60);
    // Pages 1, 2, 7 and 13 are pictured, but the button is tapped on every page, the thirteenth
    // included, which takes the walk past the last one. A missing button ends the loop without a
    // failure, so fewer pages simply give fewer pictures.
    for (int page = 1; page <= 13; ++page) {
        if (page == 1 || page == 2 || page == 7 || page == 13)
            shoot(h, "05-tutorial-" + std::to_string(page));
        if (!h.tap("teach/pages/btn_next")) break;
        h.advanceFrames(10);
    }
    h.advanceFrames(30);
    shoot(h, "06-lobby-first-run");
}

// The lobby, matchmaking and one duel through its phases to the result, the level-up sheet
// and the double-up.
TEST_P(Gallery, Duel) {
    auto o = battletest::withRandom(0.5);
    o.language = GetParam().code;
    battletest::Battle w(o, 50000);
    // Leaves the player 5 points short of the threshold, so a duel that pays at least 5 crosses it
    // and the level-up sheet can be pictured. It is set before the app starts up.
    w.server->updatePlayer(lobbytest::kUuid,
                           [](gs::PlayerState& p) { p.exp = gs::catalogue::nextExp(1) - 5; });
    proof::Driver d{w};
    auto& h = *w.h;
    // Fatal, unlike the later steps: without the lobby there is no duel to picture.
    ASSERT_TRUE(d.startUp());
    ASSERT_TRUE(d.toLobby());
    h.advanceFrames(30);
    shoot(h, "10-lobby");
    // Applies to the next deal, so it has to come before the tap that picks the table.
    w.server->fixNextDeal(battletest::winningDeal());
    ASSERT_TRUE(h.tap(battletest::row(battletest::Battle::kTable)));
    h.advanceFrames(20);
    shoot(h, "11-matchmaking");
    ASSERT_TRUE(until(h, [&] { return w.battle() != nullptr; }));
    // The same string names the picture and the failure, as in "could not reach 12-ante". Calls
    // must follow the duel's own order: waiting for a status that has already passed runs out all
    // 3600 frames and yields no picture.
    auto at = [&](const char* status, const std::string& what, int after = 40) {
        if (step(until(h, [&] { return w.status() == status; }), what)) {
            h.advanceFrames(after);
            shoot(h, what);
        }
    };
    at(battletest::S::STATUS_BET, "12-ante", 20);
    at(battletest::S::STATUS_PICK, "13-pick");
    if (step(until(h, [&] { return d.playerTurn(); }), "the first round")) shoot(h, "14-round-one");
    d.call();
    h.advanceFrames(30);
    shoot(h, "15-round-one-called");
    d.call();
    if (step(until(h, [&] { return battletest::exchangeTurn(w); }), "the exchange")) {
        h.advanceFrames(20);
        shoot(h, "16-exchange");
        w.tapObject(w.bar()->okButton());
    }
    if (step(until(h, [&] { return d.playerTurn(); }), "the second round"))
        shoot(h, "17-round-two");
    d.call();
    d.call();
    at(battletest::S::STATUS_OPEN_CARD, "18-showdown", 60);
    // The result may still be null while the duel runs, so the pointer is tested before its
    // visibility.
    if (step(until(h, [&] { return w.result() && w.result()->visible(); }), "the result")) {
        until(
            h, [&] { return !w.result()->m_mcMask->visible(); }, 600);
        // The level-up sheet is pictured and dismissed before the result is, so picture 20 is
        // taken ahead of 19. The numbers order the files, not the walk.
        if (w.result()->m_coLevelUp->visible()) {
            h.advanceFrames(30);
            shoot(h, "20-level-up");
            h.tap(proof::kResult + "levelUp/panel/btn_ok");
        }
        h.advanceFrames(60);
        shoot(h, "19-result");
        if (step(h.tap(proof::kResult + "panel/btn_double/" + lang()), "the double-up")) {
            // The panel pointer can be null at first, and its options take the mouse only later.
            // Waiting for the first option to be enabled keeps the tap below from coming too
            // early.
            until(
                h,
                [&] {
                    auto v = w.result()->m_coDoublePanel;
                    return v && v->m_arOptions[0]->mouseEnabled();
                },
                600);
            shoot(h, "21-double-up");
            // Fixed before the colour is tapped, since it decides the next card drawn.
            w.server->fixNextDoubleCard(battletest::card(5, 0));
            h.tap(proof::kResult + "double/panel/black");
            h.advanceFrames(90);
            shoot(h, "22-double-up-drawn");
        }
    }
}

// The menu and its screens, panels and overlays.
TEST_P(Gallery, Menu) {
    testing_support::AppOptions o;
    o.language = GetParam().code;
    econtest::World w(
        [](gs::PlayerState& p) {
            p.coin = 123456;
            p.diamond = 150;
            p.coinBackPool = 4321;
            p.level = 7;
            p.exp = 55;
            p.skills = {3, 2, 4, 1, 5, 6, 20};
            p.win = 12;
            p.lose = 5;
        },
        o);
    for (int i = 0; i < 5; ++i) {
        const std::string uuid = "00000000000000A" + std::to_string(i);
        w.server->addPlayer(uuid, "Rival" + std::to_string(i + 1));
        // The rivals hold 900000, 750000, 600000, 450000 and 300000 coins, all more than the
        // player's 123456.
        w.server->updatePlayer(uuid, [i](gs::PlayerState& p) { p.coin = 900000 - i * 150000; });
    }
    auto& h = *w.h;
    w.startUp();
    const std::string m = e2etest::kMenu, L = lang();
    // By the bank's rule this is 1800 s / 60 = 30 whole minutes of pay, unless the capacity is
    // reached sooner.
    h.advanceMs(30 * 60 * 1000);  // half an hour: the bank holds coins
    w.settle();
    // Half an hour of play brings the question of the store rating first.
    if (w.shows("message/panel")) {
        shoot(h, "29-rating-question");
        h.tap("message/panel/btn_no");
        w.settle();
    }
    shoot(h, "30-menu");
    if (step(h.tap(m + "bank/" + L), "the bank's collect")) {
        // The short wait catches the collect in progress; the longer one after the picture gives
        // it time to finish before the next tap.
        w.settle(20);
        shoot(h, "31-bank-collect");
        w.settle(120);
    }
    // The vault is looked for under three paths and the first that exists is used. The loop then
    // stops even if the tap failed; if none exists, the picture is left out without a failure.
    for (const char* at :
         {"upperLayer/coinBack/art/", "lowerLayer/coinBack/art/", "coinBack/art/"}) {
        if (!h.find(m + at + L)) continue;
        if (step(h.tap(m + at + L), "the vault's withdrawal")) {
            w.settle(20);
            shoot(h, "32-vault-withdraw");
            w.settle(120);
        }
        break;
    }
    // The store and the exchange from the top bar.
    if (step(h.tap("topBar/diamondIAP/btn"), "the store")) {
        w.settle(20);
        shoot(h, "33-store");
        h.tap("iap/panel/btn_close");
        w.settle(20);
    }
    if (step(h.tap("topBar/coinIAP/btn"), "the exchange")) {
        w.settle(20);
        shoot(h, "34-exchange");
        // The confirmation is tapped only if the offer was. Neither is a reported step, and the
        // panel is closed below whichever way this goes.
        if (h.tap("gainCoin/offer_10/btn") && h.tap("message/panel/btn_yes")) {
            w.settle(20);
            shoot(h, "35-exchange-gained");
        }
        h.tap("gainCoin/panel/btn_close");
        w.settle(20);
    }
    // Settings, help, and a prize code's gift.
    if (step(h.tap("settings/gear"), "the settings")) {
        w.settle(10);
        shoot(h, "36-settings");
        if (h.tap("settings/sheet/help/btn_help")) {
            h.advanceFrames(20);
            shoot(h, "37-help");
            h.tap("settings/sheet/help/help/" + L);
        }
        const auto code = w.server->makePrizeCode(5000, 3);
        const std::string sn = "settings/sheet/base/sn/";
        if (step(h.tap(sn + "txt_input"), "the prize code")) {
            h.backend().stage()->queueText(code.code);
            // One frame between queueing the text and confirming lets the field receive the code
            // first.
            h.advanceFrames(1);
            h.tap(sn + "btn_ok");
            w.settle(20);
            shoot(h, "38-gift");
            h.tap("gift/panel/btn_ok");
        }
        h.tap("settings/gear");
        w.settle(10);
    }
    // Skills, friends and the ranking.
    if (step(h.tap(m + "skill/" + L), "the skills")) {
        w.settle(30);
        shoot(h, "39-skills");
        h.tap("topBar/back");
        w.settle(30);
    }
    if (step(h.tap(m + "friends/" + L), "the friends")) {
        w.settle(30);
        shoot(h, "40-friends");
        h.tap("topBar/back");
        w.settle(30);
    }
    if (step(h.tap(m + "rank/" + L), "the ranking")) {
        w.settle(30);
        shoot(h, "41-rank");
        h.tap("topBar/back");
        w.settle(30);
    }
    // The mailbox, on the lobby, with prizes granted.
    for (auto [coin, diamond] : {std::pair{300, 0}, std::pair{100, 2}}) {
        gs::PrizeGrant g;
        g.uuid = e2etest::kUuid;
        g.coin = coin;
        g.diamond = diamond;
        // The grant goes through the command's own argument parsing, on the database file the
        // running server uses.
        std::vector<std::string> args = {"grant-prize",
                                         "--db",
                                         w.dbPath,
                                         "--uuid",
                                         g.uuid,
                                         "--coin",
                                         std::to_string(coin),
                                         "--diamond",
                                         std::to_string(diamond)};
        // The pointers lead into the strings of args, which must stay unchanged until the command
        // returns. There are nine of them, the command name first, and no null at the end, so the
        // count is what bounds them.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        gs::grantPrizeCommand(static_cast<int>(argv.size()), argv.data());
    }
    h.advanceMs(61000);
    w.settle(10);
    if (step(h.tap(m + "battle/" + L), "the lobby")) {
        w.settle(30);
        shoot(h, "42-lobby-mailbox");
        if (step(h.tap("prize/box"), "the mailbox")) {
            w.settle(30);
            shoot(h, "43-mailbox");
        }
    }
}

// The friends screen after a Facebook login, with friends who play, over two pages.
TEST_P(Gallery, Friends) {
    auto o = socialtest::graphOptions();
    o.language = GetParam().code;
    menutest::World w([](gs::PlayerState& p) { p.coin = 4000; }, o);
    // Five friends at three to a page make a page of 3 and a page of 2, enough to need the next
    // button.
    w.server->setGraphPageSize(3);
    const char* names[] = {"BobGame", "CathyGame", "DanGame", "FrankGame", "GraceGame"};
    const char* ids[] = {"100002", "100003", "100004", "100006", "100007"};
    for (int i = 0; i < 5; ++i) {
        // Names and ids are parallel lists read by the same index. The first friend gets 1000
        // coins, level 2 and 0 wins to 1 loss; the last gets 5000 coins, level 6 and 12 wins to 5.
        // The fourth ties with the player's 4000 coins.
        socialtest::account(w, "B00000000000000" + std::to_string(i + 2), names[i], ids[i],
                            [i](gs::PlayerState& p) {
                                p.coin = 1000 * (i + 1), p.level = i + 2, p.win = 3 * i,
                                p.lose = i + 1;
                            });
    }
    w.startUp();
    auto& h = *w.h;
    // Returns instead of skipping a block, because everything after this happens on the friends
    // screen.
    if (!step(h.tap(e2etest::kMenu + "friends/" + lang()), "the friends")) return;
    if (!step(h.tap(socialtest::kFriends + "facebook"), "the Facebook login")) return;
    h.advanceMs(6000);
    h.advanceFrames(120);
    shoot(h, "44-friends-list");
    // Not a reported step: without a next button only the second picture is missing.
    if (h.tap(socialtest::kFriends + "next")) {
        h.advanceFrames(30);
        shoot(h, "45-friends-page-two");
    }
}

// Test names may hold only letters, digits and underscores, so the suffix is the tag; the code
// "zh-TW" would be rejected for its hyphen.
INSTANTIATE_TEST_SUITE_P(Languages, Gallery, ::testing::ValuesIn(kLangs),
                         [](const auto& info) { return std::string(info.param.tag); });

}  // namespace
