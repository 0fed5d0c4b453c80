// The Facebook flow against the local server and its Graph stand-in: login, binding, the
// account switch, the refused token, the sign-up of a first run, one run at a time.
#include "FB/FacebookConnect.h"
#include "FB/FacebookController.h"
#include "e2e/social/SocialWorld.h"
#include "e2e/startup/StartupFixture.h"
#include "item/CoinIAP.h"
#include "platform/backend/headless/RecordingAnalytics.h"
#include "platform/backend/headless/RecordingFacebook.h"
#include "platform/services/GraphFacebookService.h"
#include "util/LocalSaver.h"

namespace socialtest {
namespace {

using S = EnumSection;

// Menu -> friends -> the Facebook button.
void startFacebook(World& w) {
    // An ASSERT in this helper leaves only the helper; the calling test still runs on.
    w.startUp();
    ASSERT_TRUE(w.h->tap(menutest::kMenu + "friends/EN"));
    ASSERT_EQ(w.h->currentScreen(), S::SECTION_FRIENDS);
    ASSERT_TRUE(w.shows(kFriends + "facebook"));
    ASSERT_TRUE(w.h->tap(kFriends + "facebook"));
}

TEST_F(SocialTest, ALoginBindsTheAccountToItsFacebookIdAndReadsTheFriends) {
    World w({}, graphOptions());
    w.server->setGraphPageSize(3);  // seven friends: three pages
    startFacebook(w);
    EXPECT_TRUE(w.shows("loading"));
    EXPECT_FALSE(w.shows(kFriends + "facebook"));
    settle(w);

    EXPECT_EQ(w.h->shownLoginCodes().size(), 1u);
    // Pages of three, three and one friend make three calls, the first page included.
    EXPECT_EQ(graphCalls(w, "/me/friends"), 3u);
    const auto binds = w.server->requestsTo(gs::USER_BIND);
    ASSERT_EQ(binds.size(), 1u);
    EXPECT_EQ(binds[0].fields["fb_id"], "100001");
    EXPECT_EQ(binds[0].fields["fb_name"], "Ann Lee");
    EXPECT_EQ(binds[0].fields["email"], kAnn);
    EXPECT_EQ(binds[0].fields["gender"], "female");
    EXPECT_EQ(binds[0].fields["age_range_min"], 21);
    // The ids of all three pages go out in one bind, so the binding has to wait for the last page.
    EXPECT_EQ(binds[0].fields["friends"], (nlohmann::json{"100002", "100003", "100004", "100005",
                                                          "100006", "100007", "100008"}));
    EXPECT_EQ(binds[0].fields["uuid"], menutest::kUuid);
    EXPECT_EQ(w.serverPlayer().fbId, std::optional<std::string>("100001"));
    EXPECT_EQ(GameConfig::UUID(), menutest::kUuid);
    // The same account: no second sign-in, straight to the seven friends' records.
    EXPECT_EQ(w.server->requestsTo(gs::USER_SIGNIN).size(), 1u);
    EXPECT_EQ(w.server->requestsTo(gs::FACEBOOK).size(), 7u);

    auto flow = FacebookController::instance();
    // The length counts the player as well: seven friends and Ann make 8. The screen shows seven
    // rows at a time, so the eighth entry is what brings up the next button.
    EXPECT_EQ(flow->friendLength(), 8);
    EXPECT_EQ(flow->friendIDs().front(), "100002");
    EXPECT_FALSE(w.shows("loading"));
    EXPECT_EQ(friendRows(w).size(), 7u);
    EXPECT_TRUE(w.shows(kFriends + "next"));
    EXPECT_TRUE(w.shows(kFriends + "invite"));
}

// The Facebook id already belongs to another account on the server, so the bind answers with that
// account. The client must then take over its UUID, save it, sign in again and only afterwards
// read the friends.
TEST_F(SocialTest, ABindToTheAccountThatOwnsTheFacebookIdSwitchesToIt) {
    World w({}, graphOptions());
    constexpr const char* kOther = "FEDCBA9876543210";
    // The unusual coin count shows in the top bar which of the two accounts is loaded.
    account(w, kOther, "AnnOnPhone", "100001", [](gs::PlayerState& p) { p.coin = 777777; });
    startFacebook(w);
    settle(w);

    EXPECT_EQ(GameConfig::UUID(), kOther);
    EXPECT_EQ(LocalSaver::instance().getText("UUID"), kOther);
    const auto signins = w.server->requestsTo(gs::USER_SIGNIN);
    // The first sign-in is the one at startup, the second comes from the switch.
    ASSERT_EQ(signins.size(), 2u);
    EXPECT_EQ(signins[1].fields["uuid"], kOther);
    ASSERT_TRUE(GameConfig::game_playerInfo);
    EXPECT_EQ(GameConfig::game_playerInfo->coin(), 777777);
    w.settleCoins();
    EXPECT_EQ(w.topBar()->coinIAP()->m_nFinalCoin, 777777);
    EXPECT_TRUE(w.h->showsText("777,777"));
    // The friends' records are read with the new account's token.
    const auto records = w.server->requestsTo(gs::FACEBOOK);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0].fields["token"], GameConfig::game_playerInfo->token().value_or(""));
    // The device's old account stays unbound.
    EXPECT_FALSE(w.serverPlayer().fbId);
}

// The profile says 100001 while the token belongs to 100002, and the server must not go by the
// profile alone. The recording service is used because it lets the test pair the two freely.
TEST_F(SocialTest, ABindWithAnotherUsersTokenIsRefusedAndTheIdentifierStays) {
    Options o;
    o.facebook = Options::Facebook::Recording;
    World w({}, o);
    constexpr const char* kOther = "FEDCBA9876543210";
    account(w, kOther, "AnnOnPhone", "100001");
    auto fb = w.h->recordingFacebook();
    fb->token = w.server->graphToken("100002");  // Bob's, sent as Ann's
    startFacebook(w);
    // Each answer serves the call now waiting: the login, then the profile, then the friend page.
    // The frames between them let the flow make its next call; without one waiting there is
    // nothing to answer.
    ASSERT_TRUE(fb->answerLogin({true, false, std::nullopt}));
    w.h->advanceFrames(2);
    ASSERT_TRUE(fb->answerGraph({{"id", "100001"}, {"name", "Ann Lee"}, {"email", kAnn}}));
    w.h->advanceFrames(2);
    // An empty page with no further address ends the friend list, so the bind follows directly.
    ASSERT_TRUE(fb->answerGraph({{"data", nlohmann::json::array()}}));
    w.h->advanceFrames(30);

    const auto binds = w.server->requestsTo(gs::USER_BIND);
    ASSERT_EQ(binds.size(), 1u);
    // Another account owns 100001, so an accepted bind would have changed both the UUID in memory
    // and the saved one.
    EXPECT_EQ(GameConfig::UUID(), menutest::kUuid);
    EXPECT_EQ(LocalSaver::instance().getText("UUID"), menutest::kUuid);
    EXPECT_FALSE(w.serverPlayer().fbId);
    EXPECT_EQ(w.server->requestsTo(gs::USER_SIGNIN).size(), 1u);
    EXPECT_TRUE(w.shows("error"));
    EXPECT_TRUE(w.h->showsText("on FB bind {\"result\":-5}"));
    EXPECT_FALSE(w.shows("loading"));
    EXPECT_FALSE(FacebookController::instance()->running());
}

TEST_F(SocialTest, TheLoginOutcomesThatAreNoSuccessBringTheButtonBack) {
    struct Case {
        const char* what;
        plat::FacebookService::LoginOutcome outcome;
    };
    const Case cases[] = {
        {"a failure with words", {false, false, std::string("network down")}},
        {"a cancel", {false, true, std::nullopt}},
        {"neither", {false, false, std::nullopt}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Options o;
        o.facebook = Options::Facebook::Recording;
        World w({}, o);
        startFacebook(w);
        auto fb = w.h->recordingFacebook();
        ASSERT_EQ(fb->logins.size(), 1u);
        EXPECT_EQ(fb->logins[0],
                  (std::vector<std::string>{"email", "public_profile", "user_friends"}));
        EXPECT_TRUE(w.shows("loading"));
        ASSERT_TRUE(fb->answerLogin(c.outcome));
        w.h->advanceFrames(2);
        EXPECT_FALSE(w.shows("loading"));
        EXPECT_TRUE(w.shows(kFriends + "facebook"));
        // Without a successful login there is no profile or friend call.
        EXPECT_TRUE(fb->graphCalls.empty());
        // The next tap logs in again.
        ASSERT_TRUE(w.h->tap(kFriends + "facebook"));
        // A run still marked as under way would swallow this tap, so the second login also shows
        // that the first run has ended.
        EXPECT_EQ(fb->logins.size(), 2u);
    }
}

TEST_F(SocialTest, ASecondOpenDuringARunStartsNothingNew) {
    World w({}, graphOptions(""));  // nobody confirms the code yet
    startFacebook(w);
    // Nobody has approved the code, so the login keeps asking for its status: twice within these
    // 11000 ms. The two extra opens must not add to that.
    w.h->advanceMs(11000);
    auto flow = FacebookController::instance();
    EXPECT_TRUE(flow->running());
    flow->open();
    flow->open();
    w.h->advanceFrames(5);
    EXPECT_EQ(w.h->shownLoginCodes().size(), 1u);
    EXPECT_EQ(graphCalls(w, "/device/login_status"), 2u);
    // The shorter path also matches the status calls, so they are subtracted: 3 - 2 leaves the one
    // request for a code.
    EXPECT_EQ(graphCalls(w, "/device/login") - graphCalls(w, "/device/login_status"), 1u);
    EXPECT_TRUE(w.shows("loading"));

    // The approval is for the code of the first run, which then carries on to one bind and one
    // profile read.
    ASSERT_TRUE(w.server->approveDeviceLogin(w.server->pendingDeviceCode(), kAnn));
    settle(w);
    EXPECT_FALSE(flow->running());
    EXPECT_EQ(w.server->requestsTo(gs::USER_BIND).size(), 1u);
    // The question mark keeps the "/me/friends" calls out of the count.
    EXPECT_EQ(graphCalls(w, "/me?"), 1u);
    EXPECT_EQ(friendRows(w).size(), 7u);
}

TEST_F(SocialTest, AnOpenWithinAMinuteOfTheLastRefreshAnswersAtOnce) {
    World w({}, graphOptions());
    startFacebook(w);
    settle(w);
    ASSERT_EQ(w.server->requestsTo(gs::FACEBOOK).size(), 7u);
    // The bound account's id comes with the next sign-in only: the button shows again, and
    // the first open after the login refreshes, binding first.
    ASSERT_TRUE(w.h->tap("topBar/back"));
    ASSERT_TRUE(w.h->tap(menutest::kMenu + "friends/EN"));
    ASSERT_TRUE(w.h->tap(kFriends + "facebook"));
    EXPECT_TRUE(w.shows("loading"));
    w.h->advanceFrames(60);
    // One bind and seven records came from the login run, and this refresh repeats both: 2 binds,
    // 14 records.
    EXPECT_EQ(w.server->requestsTo(gs::USER_BIND).size(), 2u);
    EXPECT_EQ(w.server->requestsTo(gs::FACEBOOK).size(), 14u);
    EXPECT_EQ(friendRows(w).size(), 7u);
    // Within a minute of that refresh: the list at once, no call, no overlay.
    ASSERT_TRUE(w.h->tap("topBar/back"));
    ASSERT_TRUE(w.h->tap(menutest::kMenu + "friends/EN"));
    ASSERT_TRUE(w.h->tap(kFriends + "facebook"));
    // No frame has run since the tap, so the list must have come from what the flow already holds.
    EXPECT_FALSE(w.shows("loading"));
    EXPECT_EQ(friendRows(w).size(), 7u);
    // These frames give a late request time to appear before the counts are compared with the
    // earlier ones.
    w.h->advanceFrames(30);
    EXPECT_EQ(w.server->requestsTo(gs::USER_BIND).size(), 2u);
    EXPECT_EQ(w.server->requestsTo(gs::FACEBOOK).size(), 14u);
    // The login of the first run served the later opens too.
    EXPECT_EQ(graphCalls(w, "/device/login_status"), 1u);
}

TEST_F(SocialTest, AFriendRecordRefusedMidListStopsTheChainAndKeepsWhatWasRead) {
    World w({}, graphOptions());
    account(w, "B000000000000002", "BobGame", "100002", [](gs::PlayerState& p) { p.level = 6; });
    gs::ReplyScript asItIs;
    // The plain script covers the first two record replies, so the forced -9 meets the third. The
    // chain stops there with 3 requests instead of 7.
    asItIs.times = 2;
    w.server->script(gs::FACEBOOK, asItIs);
    w.server->forceResult(gs::FACEBOOK, -9);
    startFacebook(w);
    settle(w);
    EXPECT_EQ(w.server->requestsTo(gs::FACEBOOK).size(), 3u);
    EXPECT_TRUE(w.h->showsText("onFriendRecord -9"));
    EXPECT_FALSE(w.shows("loading"));
    EXPECT_TRUE(friendRows(w).empty()) << "the list never arrived";
    // Bob's record was the first one read, and the refusal of a later one does not undo it.
    EXPECT_EQ(FacebookController::instance()->friends()[0]->level, 6);
    EXPECT_FALSE(FacebookController::instance()->running());
}

TEST_F(SocialTest, ABindLostInTransportShowsTheFailureAndItsRetryBindsAgain) {
    World w({}, graphOptions());
    gs::ReplyScript lost;
    // The server does not log a dropped request, so the single bind counted at the end is the
    // retry's.
    lost.dropRequest = true;
    w.server->script(gs::USER_BIND, lost);
    startFacebook(w);
    settle(w);
    EXPECT_TRUE(w.shows("reconnect"));
    EXPECT_TRUE(w.h->showsText("Faceboook null"));
    EXPECT_FALSE(FacebookController::instance()->running());
    // Two panels are up after the failure. Closing the error panel repeats nothing; the reconnect
    // panel's button sends the bind again.
    ASSERT_TRUE(w.h->tap("error/panel/btn_ok"));
    EXPECT_FALSE(w.shows("error"));
    ASSERT_TRUE(w.h->tap("reconnect/panel/btn_reconnect"));
    w.h->advanceFrames(60);
    EXPECT_EQ(w.server->requestsTo(gs::USER_BIND).size(), 1u) << "the lost one never arrived";
    EXPECT_EQ(w.serverPlayer().fbId, std::optional<std::string>("100001"));
    EXPECT_EQ(friendRows(w).size(), 7u);
}

TEST_F(SocialTest, WithoutFacebookTheScreenSaysSoAndStaysAsItIs) {
    // A player bound on another device: the screen would open the flow at once.
    World w([](gs::PlayerState& p) { p.fbId = "100001"; }, {});
    w.startUp();
    ASSERT_TRUE(w.h->tap(menutest::kMenu + "friends/EN"));
    w.h->advanceFrames(2);
    EXPECT_TRUE(w.h->showsText("facebook unsupport!"));
    // The player is bound already, so the button stays away even though the flow could not run.
    EXPECT_FALSE(w.shows(kFriends + "facebook"));
    EXPECT_FALSE(FacebookController::instance()->running());
    EXPECT_TRUE(friendRows(w).empty());
}

// The id that came with the sign-in replaces the button and the bind; login, friend pages and
// records still run.
TEST_F(SocialTest, ABoundPlayersVisitOpensTheFlowWithoutTheButton) {
    World w([](gs::PlayerState& p) { p.fbId = "100001"; }, graphOptions());
    w.startUp();
    ASSERT_TRUE(w.h->tap(menutest::kMenu + "friends/EN"));
    EXPECT_FALSE(w.shows(kFriends + "facebook"));
    EXPECT_TRUE(w.shows("loading"));
    settle(w);
    EXPECT_TRUE(w.server->requestsTo(gs::USER_BIND).empty()) << "bound already";
    EXPECT_EQ(w.server->requestsTo(gs::FACEBOOK).size(), 7u);
    EXPECT_EQ(friendRows(w).size(), 7u);
}

}  // namespace
}  // namespace socialtest

namespace startup {
namespace {

// Adds nothing to StartupTest; it gives the sign-up its own suite name.
class FacebookSignupTest : public StartupTest {};

TEST_F(FacebookSignupTest, AFirstRunSignsUpThroughFacebook) {
    AppOptions o = firstRun();
    o.facebook = AppOptions::Facebook::Graph;
    o.facebookEmail = "ann@example.com";
    std::vector<std::string> traces;
    // Set before start() so that the lines traced during startup are collected as well.
    plat::setTraceSink([&](const std::string& line) { traces.push_back(line); });
    auto& h = start(o);
    settle();
    ASSERT_TRUE(shows(kForm));
    tickConsent();
    ASSERT_TRUE(h.tap(std::string(kForm) + "/btn_fb"));
    h.advanceMs(6000);
    settle(120);
    plat::setTraceSink({});

    const auto signups = server->requestsTo(gs::FACEBOOK_SIGNUP);
    ASSERT_EQ(signups.size(), 1u);
    EXPECT_EQ(signups[0].fields["fb_id"], "100001");
    EXPECT_EQ(signups[0].fields["fb_name"], "Ann Lee");
    EXPECT_EQ(signups[0].fields["friends"].size(), 7u);
    // The sign-up itself carries the Facebook id and the friends, so no separate bind follows.
    EXPECT_EQ(server->requestsTo(gs::USER_BIND).size(), 0u);
    // The UUID is read after the run, so this looks up the account the sign-up created.
    auto account = server->player(GameConfig::UUID());
    ASSERT_TRUE(account);
    EXPECT_EQ(account->fbId, std::optional<std::string>("100001"));
    EXPECT_EQ(account->nickname, "Ann Lee");
    EXPECT_EQ(LocalSaver::instance().getText("FIRST_SIGN_IN"), "FIRST_SIGN_IN");
    EXPECT_EQ(h.backend().analytics().events(), std::vector<std::string>{"App| FB First Sign In|"});
    EXPECT_EQ(sent(gs::USER_SIGNIN), 1u);
    EXPECT_FALSE(shows(kForm));
    // Graph addresses carry the token as a query parameter, so tracing one would write the token
    // to the log. Each collected line is checked, startup included.
    for (const auto& line : traces) {
        EXPECT_EQ(line.find("access_token"), std::string::npos) << line;
        EXPECT_EQ(line.find("GRAPH"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace startup
