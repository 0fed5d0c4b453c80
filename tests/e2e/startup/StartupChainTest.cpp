// The opening screen's start-up chain against the local game server.
#include <algorithm>
#include <cctype>
#include <optional>

#include "GameConfig.h"
#include "Prize/PrizeController.h"
#include "e2e/startup/StartupFixture.h"
#include "lib/TxtLangTransfer.h"
#include "model/IAPKey.h"
#include "model/PlayerInfo.h"
#include "platform/backend/headless/InProcessHttpClient.h"
#include "platform/backend/headless/RecordingAdsService.h"
#include "platform/backend/headless/RecordingAnalytics.h"
#include "platform/backend/headless/RecordingUrlOpener.h"
#include "platform/backend/headless/ScriptedRuntimeFacts.h"
#include "platform/core/Settings.h"
#include "platform/core/Trace.h"
#include "platform/display/DisplayObject.h"
#include "util/LocalSaver.h"

namespace startup {
namespace {

// Follows the opening screen's start-up calls, from the version check through sign-in, the tables
// and the two store calls to the load-complete event, and checks what a refusal, a lost reply or a
// late one does to that chain. Replies are scripted on the server before the app starts, and the
// server's request log then tells how far the chain came. A new app keeps the old server, so loops
// that count requests clear the log or take a new server first. The load-complete probe stays at 0
// until the chain has finished.
constexpr const char* kMenuMusic = "resource/music/menu.mp3";

// Accepts 16 characters, digits or A to F, so lower-case hex fails. The lambda takes unsigned char
// because isdigit() is undefined for the negative values a plain char can hold.
bool upperHex16(const std::string& s) {
    return s.size() == 16 && std::all_of(s.begin(), s.end(), [](unsigned char c) {
               return std::isdigit(c) || (c >= 'A' && c <= 'F');
           });
}

// Looks at started plays and at loads still pending, so the answer does not hang on whether the
// file has finished loading when the test asks.
bool musicAskedFor(AppHarness& h) {
    for (const auto& p : h.sound().plays()) {
        if (p->soundName() == kMenuMusic) return true;
    }
    const auto pending = h.sound().pendingLoads();
    return std::find(pending.begin(), pending.end(), kMenuMusic) != pending.end();
}

bool controllersBuilt(AppHarness& h) {
    auto all = h.sectionAll();
    return all->prizeController() && all->coinBackController() && all->refillController() &&
           all->skillController();
}

TEST_F(StartupTest, FirstRunSignsUpAndLoadsThenTheTapShowsTheLobbyAndTheNextRunTheMenu) {
    // Declared outside the block to carry the first run's data into the second. The first h stays
    // inside it, because the second start() destroys the app it refers to.
    std::vector<std::pair<std::string, std::string>> stored;
    std::string uuid;
    {
        auto& h = start(firstRun());
        settle();
        // The version check comes first; nothing signs in before the player signs up.
        EXPECT_EQ(routesSent(), std::vector<std::string>{"/version/"});
        ASSERT_TRUE(shows(kForm));
        uuid = GameConfig::UUID();
        EXPECT_TRUE(upperHex16(uuid)) << uuid;
        EXPECT_EQ(LocalSaver::instance().getText("UUID"), uuid);
        EXPECT_EQ(text("screens/*/txt_uuid"), "ID:" + uuid);
        EXPECT_EQ(text("screens/*/txt_version"), "v1.0.0");
        EXPECT_EQ(text(std::string(kForm) + "/txt_input"), "Guest" + uuid.substr(12));
        EXPECT_EQ(text(std::string(kForm) + "/txt_msg"), TxtLangTransfer::INPUT_NICKNAME());
        EXPECT_FALSE(shows(std::string(kForm) + "/txt_error"));
        EXPECT_FALSE(shows("screens/*/bg/txt_msg"));
        EXPECT_FALSE(shows("loading"));
        EXPECT_EQ(h.ads().calls, std::vector<std::string>{"hideBanner"});
        EXPECT_FALSE(h.tap("screens/*/bg"));  // the form covers it, and no tap is armed yet

        tickConsent();
        ASSERT_TRUE(tapOk());
        settle();
        // The whole list is compared, so the order counts as well as the calls: sign-up before
        // sign-in, then the tables, then the store's product before its key.
        EXPECT_EQ(routesSent(),
                  (std::vector<std::string>{"/version/", "/users/signup", "/users/signin",
                                            "/game/table", "/iap/product", "/iap/key",
                                            // the mailbox and the refill bank start with
                                            // start-up's end
                                            "/users/prize_amount", "/users/refill_timestamp"}));
        const auto signup = server->requestsTo(gs::USER_SIGNUP).at(0).fields;
        EXPECT_EQ(signup,
                  (nlohmann::json{
                      {"uuid", uuid}, {"name", "Guest" + uuid.substr(12)}, {"device", "iOS"}}));
        const auto signin = server->requestsTo(gs::USER_SIGNIN).at(0).fields;
        EXPECT_EQ(signin,
                  (nlohmann::json{{"uuid", uuid}, {"device", "iOS"}, {"version", "1.0.0"}}));
        const auto key = server->requestsTo(gs::IAP_KEY).at(0).fields;
        EXPECT_EQ(key.value("app_id", ""), GameConfig::APP_ID);
        EXPECT_EQ(key.value("token", ""), *GameConfig::game_playerInfo->token());

        EXPECT_EQ(loadComplete->count, 1);
        EXPECT_TRUE(controllersBuilt(h));
        EXPECT_TRUE(musicAskedFor(h));
        EXPECT_EQ(h.backend().analytics().events(), std::vector<std::string>{"App|First Sign In|"});
        EXPECT_EQ(LocalSaver::instance().getText("FIRST_SIGN_IN"), "FIRST_SIGN_IN");
        EXPECT_EQ(GameConfig::game_playerInfo->nickname(), "Guest" + uuid.substr(12));
        ASSERT_TRUE(GameConfig::game_tableList);
        EXPECT_FALSE(GameConfig::game_tableList->empty());
        ASSERT_TRUE(GameConfig::game_iapKey);
        EXPECT_EQ(GameConfig::game_iapKey->publicKey, server->config().iapPublicKey);
        EXPECT_FALSE(shows(kForm));
        EXPECT_FALSE(shows("loading"));

        // The start text shows and blinks: down to 0.1 in 1.5 s and back.
        ASSERT_TRUE(shows("screens/*/bg/txt_msg"));
        EXPECT_EQ(text("screens/*/bg/txt_msg/txt_msg"), TxtLangTransfer::PRESS_SCRREN_START_GAME());
        auto blink = h.find("screens/*/bg/txt_msg");
        // Starting at opposite ends of the range lets the first frame replace both values. The
        // loop has to cover a full cycle of 3 s, down and back, or one extreme is missed; the 0.02
        // below allows for frames that land beside the turning points.
        double low = 1, high = 0;
        for (int i = 0; i < 240; ++i) {
            h.advanceFrames(1);
            low = std::min(low, blink->alpha());
            high = std::max(high, blink->alpha());
        }
        EXPECT_NEAR(low, 0.1, 0.02);
        EXPECT_NEAR(high, 1.0, 0.02);

        h.sound().clearPlays();
        ASSERT_TRUE(h.tap("screens/*/bg"));
        EXPECT_EQ(effects(), std::vector<std::string>{"206"});
        EXPECT_EQ(h.currentScreen(), "SECTION_LOBBY");
        EXPECT_TRUE(h.sectionAll()->teach());
        for (const char* k : {"UUID", "FIRST_SIGN_IN"}) {
            stored.emplace_back(k, LocalSaver::instance().getText(k).value_or(""));
        }
    }

    // The next start reads the identifier back from the store and skips the form.
    server->clearLog();
    // Built from firstRun() with the texts the first run really saved. laterRun() would bring a
    // made-up store and so hide a key that was never written.
    AppOptions next = firstRun();
    next.storedTexts = stored;
    auto& h = start(next);
    settle();
    EXPECT_FALSE(GameConfig::first_sign_in);
    EXPECT_EQ(GameConfig::UUID(), uuid);
    EXPECT_EQ(text("screens/*/txt_uuid"), "ID:" + uuid);
    EXPECT_FALSE(shows(kForm));
    EXPECT_EQ(routesSent(), (std::vector<std::string>{
                                "/version/", "/users/signin", "/game/table", "/iap/product",
                                "/iap/key", "/users/prize_amount", "/users/refill_timestamp"}));
    EXPECT_EQ(server->requestsTo(gs::USER_SIGNIN).at(0).fields.value("uuid", ""), uuid);
    EXPECT_EQ(loadComplete->count, 1);
    ASSERT_TRUE(h.tap("screens/*/bg"));
    EXPECT_EQ(h.currentScreen(), "SECTION_MENU");
    EXPECT_FALSE(h.sectionAll()->teach());
}

TEST_F(StartupTest, SplashWaitsOnlyOnAnAndroidReleaseBuild) {
    struct Case {
        const char* manufacturer;
        bool development;
        bool waits;
        const char* os;
    };
    const Case cases[] = {
        {"Android", false, true, "ANDROID"},
        {"Android", true, false, "ANDROID"},
        {"Apple iOS", false, false, "iOS"},
        {"Apple iOS", true, false, "ANDROID"},  // a development build always says ANDROID
        {"Linux desktop", false, false, "iOS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.manufacturer) + (c.development ? " development" : " release"));
        server->clearLog();
        // A development build signs in with the fixed identifier of its settings.
        AppOptions o = laterRun(c.development ? "0123456789ABCDEF" : kKnownUuid);
        o.manufacturer = c.manufacturer;
        o.developmentBuild = c.development;
        auto& h = start(o);
        h.advanceFrames(2);
        if (c.waits) {
            EXPECT_TRUE(shows("screens/*/splash/splash_clip"));
            // The wait ends between 4.4 and 4.6 s after the first two frames: at 4400 ms the clip
            // is fading and nothing has been sent, 200 ms later the version check has gone out.
            h.advanceMs(4400);
            EXPECT_TRUE(server->requests().empty());
            EXPECT_FALSE(shows("loading"));
            EXPECT_LT(h.find("screens/*/splash/splash_clip")->alpha(), 1.0);  // fading
            h.advanceMs(200);
        }
        ASSERT_EQ(sent(gs::VERSION), 1u);
        EXPECT_EQ(server->requestsTo(gs::VERSION)[0].fields,
                  (nlohmann::json{{"os", c.os}, {"language", "en"}}));
        auto splash = std::dynamic_pointer_cast<plat::Container>(h.find("screens/*/splash"));
        ASSERT_TRUE(splash);
        // The container stays in the tree and only its content goes, so the children are counted
        // instead of looking for a missing path.
        EXPECT_EQ(splash->numChildren(), 0);
        settle();
        EXPECT_EQ(loadComplete->count, 1);
    }
}

TEST_F(StartupTest, VersionCheckSendsTheServerLanguage) {
    AppOptions o = laterRun();
    o.language = "zh-TW";
    start(o);
    settle();
    ASSERT_EQ(sent(gs::VERSION), 1u);
    EXPECT_EQ(server->requestsTo(gs::VERSION)[0].fields.value("language", ""), "tw");
}

TEST_F(StartupTest, AStepAnsweringAnotherCodeStopsTheChainAsItsKindSays) {
    struct Case {
        gs::Route route;
        int code;
        // Empty: the chain ends without a word.
        std::string error;
        bool tapWorks;
    };
    // The ending shared by the three error texts. The name comes before it because it differs:
    // null until sign-in has brought a player, Ann by the time the tables are asked for.
    const std::string tail = "\nUUID: " + std::string(kKnownUuid) + "\nGame Id :0\nVersion :1.0.0";
    // The last two rows are the store calls. Their failure shows nothing and leaves the start tap
    // working, though start-up never completes; a failure in the steps before them ends in the
    // error panel with no way on. For the product call even 0 stops the chain.
    const Case cases[] = {
        {gs::VERSION, -5, "onSignin -5\nName :null" + tail, false},
        {gs::USER_SIGNIN, -4, "onSignin -4\nName :null" + tail, false},
        {gs::GAME_TABLE, -7, "onRecvTB {\"result\":-7}\nName :Ann" + tail, false},
        {gs::IAP_PRODUCT, 0, "", true},
        {gs::IAP_KEY, -2, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(gs::routeText(c.route)));
        server->clearLog();
        server->forceResult(c.route, c.code);
        auto& h = start(laterRun());
        settle();
        // Nothing is sent after the step that failed.
        ASSERT_FALSE(server->requests().empty());
        // The failing call being the last in the log shows that the chain stopped there. back()
        // needs a log that is not empty, hence the ASSERT before it.
        EXPECT_EQ(server->requests().back().route, c.route);
        EXPECT_EQ(loadComplete->count, 0);
        EXPECT_FALSE(controllersBuilt(h));
        EXPECT_FALSE(musicAskedFor(h));
        EXPECT_FALSE(shows("loading"));
        EXPECT_EQ(shows("error"), !c.error.empty());
        if (!c.error.empty()) {
            EXPECT_EQ(errorPanelText(), c.error);
        }
        EXPECT_EQ(shows("screens/*/bg/txt_msg"), c.tapWorks);
        if (c.tapWorks) {
            ASSERT_TRUE(h.tap("screens/*/bg"));
            EXPECT_EQ(h.currentScreen(), "SECTION_MENU");
            settle();
            EXPECT_EQ(loadComplete->count, 0);
        } else {
            // A raw press at a point, because h.tap() gives up on a covered target and would not
            // show whether a real press gets through. The two frames leave time for a change of
            // screen.
            h.backend().tap(360, 1000);
            h.advanceFrames(2);
            EXPECT_EQ(h.currentScreen(), "SECTION_OPENING");
        }
    }
}

TEST_F(StartupTest, ANewerServerVersionShowsOnlyTheNoticeWhoseOkOpensTheAddress) {
    struct Case {
        const char* server;
        const char* app;
        bool newer;
    };
    // Parts are compared as numbers from the left: 1.10.0 is newer than 1.9.9 because 10 is more
    // than 9, where comparing text would say the opposite, and 2.0.0 is newer than 1.10.0 by its
    // first part. A missing part ranks below 1, so 1.2.1 is newer than 1.2, while the x in 1.2.x
    // does not rank above 0.
    const Case cases[] = {
        {"1.2.3", "1.2.3", false},  {"1.3.0", "1.2.9", true},  {"1.10.0", "1.9.9", true},
        {"1.10.0", "2.0.0", false}, {"2.0.0", "1.10.0", true}, {"2.1", "2.0.9", true},
        {"1.2.x", "1.2.0", false},  {"1.2.1", "1.2", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.server) + " on the server, " + c.app + " in the app");
        server->clearLog();
        server->setVersion({c.server, "請更新", "Please update.", "https://example.com/get?v=2"});
        AppOptions o = laterRun();
        // start() would boot at once, but the app's version has to be set before the boot. The
        // harness is therefore built unbooted, and the other steps of start() are repeated by
        // hand.
        o.boot = false;
        app.reset();
        app = std::make_unique<AppHarness>(o);
        app->facts().version = c.app;
        app->boot();
        // Comes after the boot, as listen() counts on the switcher's own handler being first in
        // the list.
        listen();
        settle();
        auto& h = *app;
        if (!c.newer) {
            EXPECT_FALSE(shows("message"));
            EXPECT_EQ(loadComplete->count, 1);
            continue;
        }
        ASSERT_TRUE(shows("message"));
        EXPECT_EQ(text("message/panel/txt_msg"), "Please update.");
        EXPECT_TRUE(shows("message/panel/btn_ok"));
        EXPECT_EQ(routesSent(), std::vector<std::string>{"/version/"});
        EXPECT_FALSE(shows("loading"));
        ASSERT_TRUE(h.tap("message/panel/btn_ok"));
        EXPECT_EQ(h.urls().opened, std::vector<std::string>{"https://example.com/get?v=2"});
        // Gives a chain that OK might have resumed the time to send something; the log must still
        // hold just the version check.
        settle();
        EXPECT_EQ(routesSent(), std::vector<std::string>{"/version/"});
        EXPECT_FALSE(shows(kForm));
        h.backend().tap(360, 1000);
        h.advanceFrames(2);
        EXPECT_EQ(h.currentScreen(), "SECTION_OPENING");
    }
}

TEST_F(StartupTest, TheUpdateNoticeOpensOnlyWebAddresses) {
    for (const char* url :
         {"market://details?id=x", "javascript:alert(1)", "file:///etc/passwd", ""}) {
        SCOPED_TRACE(url);
        server->setVersion({"9.0.0", "", "Update", url});
        auto& h = start(laterRun());
        settle();
        ASSERT_TRUE(h.tap("message/panel/btn_ok"));
        // The list belongs to the app started in this round, so it speaks for this address alone.
        // OK closes the notice even though nothing opens.
        EXPECT_TRUE(h.urls().opened.empty());
        EXPECT_FALSE(shows("message"));
    }
}

TEST_F(StartupTest, SignInTimeOutShowsTheReconnectPanelWhoseButtonResendsItOnce) {
    gs::ReplyScript lost;
    lost.neverAnswer = true;
    server->script(gs::USER_SIGNIN, lost);
    auto& h = start(laterRun());
    while (sent(gs::USER_SIGNIN) == 0) h.advanceFrames(1);
    const auto sentAt = h.backend().nowMs();
    EXPECT_TRUE(shows("loading"));
    // The panel has to come inside a window of 40 ms round the limit: not yet at 9,980 ms, but
    // there at 10,020.
    h.advanceMs(10000 - 20);
    EXPECT_FALSE(shows("reconnect"));
    EXPECT_TRUE(shows("loading"));
    h.advanceMs(40);
    ASSERT_TRUE(shows("reconnect"));
    EXPECT_LE(h.backend().nowMs() - sentAt, 10000 + 20);
    EXPECT_FALSE(shows("loading"));
    EXPECT_EQ(sent(gs::USER_SIGNIN), 1u);
    EXPECT_EQ(sent(gs::GAME_TABLE), 0u);

    ASSERT_TRUE(h.tap("reconnect/panel/btn_reconnect"));
    EXPECT_FALSE(shows("reconnect"));
    settle();
    const auto signins = server->requestsTo(gs::USER_SIGNIN);
    ASSERT_EQ(signins.size(), 2u);
    EXPECT_EQ(signins[1].fields, signins[0].fields);
    // The resend goes on from the call that was lost and does not start the chain over, so the
    // version is not asked for again.
    EXPECT_EQ(sent(gs::VERSION), 1u);
    const auto routes = routesSent();
    // Guards the unsigned subtraction below, where a size under 3 would wrap to a huge index.
    ASSERT_GE(routes.size(), 3u);
    EXPECT_EQ(routes[routes.size() - 3], "/iap/key");
    EXPECT_EQ(routes[routes.size() - 2], "/users/prize_amount");
    EXPECT_EQ(routes.back(), "/users/refill_timestamp");
    EXPECT_EQ(loadComplete->count, 1);
}

TEST_F(StartupTest, CallsTimeOutAfterTheSessionTimeSetting) {
    // One value below and one above the usual 10 s, so a limit that ignored the setting could not
    // pass.
    for (const int sessionTime : {3000, 25000}) {
        SCOPED_TRACE(sessionTime);
        gs::ReplyScript lost;
        lost.neverAnswer = true;
        server->script(gs::USER_SIGNIN, lost);
        auto values = plat::Settings::readJson(plat::Settings::sourceTreeFile());
        values["SESSION_TIME"] = sessionTime;
        AppOptions o = laterRun();
        o.headless.settings = plat::Settings::fromJson(values, "memory");
        auto& h = start(o);
        while (sent(gs::USER_SIGNIN) == 0) h.advanceFrames(1);
        const auto sentAt = h.backend().nowMs();
        h.advanceMs(sessionTime - 20);
        EXPECT_FALSE(shows("reconnect"));
        h.advanceMs(40);
        EXPECT_TRUE(shows("reconnect"));
        EXPECT_LE(h.backend().nowMs() - sentAt, sessionTime + 20);
        app.reset();
        // Clears the count for the next round: with the old log sent() would already be 1, and the
        // wait loop above would end before the new sign-in had gone out.
        server = std::make_shared<gs::GameServer>();
    }
}

TEST_F(StartupTest, ATapBeforeTheStoreKeyLeadsOnAndTheLateKeyStillCompletesStartUp) {
    gs::ReplyScript late;
    // Late enough for the tap to come first, and well inside the 10 s after which the call would
    // be given up.
    late.delayMs = 5000;
    server->script(gs::IAP_KEY, late);
    auto& h = start(laterRun());
    settle();
    ASSERT_EQ(sent(gs::IAP_KEY), 1u);
    ASSERT_TRUE(shows("screens/*/bg/txt_msg"));
    // The loading overlay covers the start text while the store calls run.
    EXPECT_TRUE(shows("loading"));
    EXPECT_FALSE(h.tap("screens/*/bg"));
    // Takes the overlay away by hand, since the key is still out and the start text would stay
    // covered until it came.
    GameEvent hide(GameEvent::GAME_LOADING_HIDE_EVENT);
    EventManager::instance().trigger(hide);

    std::weak_ptr<SectionOpening> left = opening();
    ASSERT_TRUE(h.tap("screens/*/bg"));
    EXPECT_EQ(h.currentScreen(), "SECTION_MENU");
    EXPECT_EQ(loadComplete->count, 0);
    EXPECT_FALSE(left.expired());  // its chain still runs
    // Brings in the delayed key: the old screen has to finish its work from behind the menu
    // without pulling the player back.
    h.advanceMs(5000);
    EXPECT_EQ(loadComplete->count, 1);
    EXPECT_TRUE(controllersBuilt(h));
    EXPECT_TRUE(musicAskedFor(h));
    EXPECT_EQ(h.currentScreen(), "SECTION_MENU");
    h.advanceFrames(2);
    EXPECT_TRUE(left.expired());  // nothing holds it once its chain is done
}

TEST_F(StartupTest, LeavingTheOpeningScreenFreesWhatItShowed) {
    auto& h = start(laterRun());
    settle();
    std::weak_ptr<SectionOpening> left = opening();
    // Watched apart from the screen, because something else could still hold the background after
    // the screen itself has gone. Both pointers are weak so that the test holds neither.
    std::weak_ptr<plat::DisplayObject> background = h.find("screens/*/bg");
    ASSERT_TRUE(h.tap("screens/*/bg"));
    h.advanceFrames(2);
    EXPECT_TRUE(left.expired());
    EXPECT_TRUE(background.expired());
}

TEST_F(StartupTest, AStoreWithTheFirstSignInButNoIdentifierIsAFirstRun) {
    for (const char* stored : {"", "absent"}) {
        SCOPED_TRACE(stored);
        server->clearLog();
        AppOptions o = firstRun();
        // This key alone does not make a later run. Without an identifier beside it the app makes
        // a new one, stores it and shows the form, and a sign-in would go out under a name the
        // server has never seen.
        o.storedTexts = {{"FIRST_SIGN_IN", "FIRST_SIGN_IN"}};
        if (std::string(stored) != "absent") o.storedTexts.emplace_back("UUID", stored);
        start(o);
        settle();
        EXPECT_TRUE(GameConfig::first_sign_in);
        EXPECT_TRUE(upperHex16(GameConfig::UUID()));
        EXPECT_EQ(LocalSaver::instance().getText("UUID"), GameConfig::UUID());
        EXPECT_TRUE(shows(kForm));
        EXPECT_EQ(sent(gs::USER_SIGNIN), 0u);
    }
}

TEST_F(StartupTest, TraceLinesNeverCarryTheIdentifier) {
    std::vector<std::string> lines;
    // Set before start(), so that lines written while booting are caught too.
    plat::setTraceSink([&lines](const std::string& l) { lines.push_back(l); });
    gs::ReplyScript lost;
    lost.neverAnswer = true;
    server->script(gs::USER_SIGNUP, lost);
    // Together with the lost sign-up this leads the run through a time-out, a resend and a refused
    // sign-in, so the trace is checked along the error paths, where request and player details are
    // closest at hand.
    server->forceResult(gs::USER_SIGNIN, -4);
    auto& h = start(firstRun());
    settle();
    tickConsent();
    ASSERT_TRUE(tapOk());
    h.advanceMs(11000);
    ASSERT_TRUE(h.tap("reconnect/panel/btn_reconnect"));
    settle();
    ASSERT_TRUE(shows("error"));
    plat::setTraceSink(nullptr);
    // With no lines the loop below would check nothing and the test would pass without having
    // proved a thing.
    ASSERT_FALSE(lines.empty());
    const std::string uuid = GameConfig::UUID();
    for (const auto& l : lines) {
        EXPECT_EQ(l.find(uuid), std::string::npos) << l;
        // The first half is looked for as well, to catch a line that prints the identifier
        // shortened.
        EXPECT_EQ(l.find(uuid.substr(0, 8)), std::string::npos) << l;
    }
}

}  // namespace
}  // namespace startup
