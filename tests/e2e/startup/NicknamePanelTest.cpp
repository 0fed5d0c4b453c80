// The first run's sign-up form and the rules sheet, against the local game server.
#include <optional>

#include "GameConfig.h"
#include "e2e/startup/StartupFixture.h"
#include "lib/TxtLangTransfer.h"
#include "platform/backend/headless/RecordingAnalytics.h"
#include "platform/display/TouchScroller.h"
#include "ui/RegulationPanel.h"
#include "util/LocalSaver.h"

namespace startup {
namespace {

// Drives the first run's nickname form in the booted app and checks what OK, the Facebook sign-up
// and the rules sheet do on screen, on the server and in the local store. atTheForm() replaces the
// fixture's app, so a reference from an earlier call is dead afterwards. Replies are scripted on
// the shared game server before the tap that needs them, and settle() lets the calls run out
// before results are read. Sounds are cleared just before the tap under test, because effects()
// would otherwise list earlier plays too.
class NicknameTest : public StartupTest {
  protected:
    // A first run, waiting on the form.
    AppHarness& atTheForm() {
        auto& h = start(firstRun());
        settle();
        EXPECT_TRUE(shows(kForm));
        return h;
    }
    // Rebuilds the name the form pre-fills from the last four of the identifier's 16 characters:
    // 00112233AABBCCDD gives GuestCCDD. The app must have its identifier by now, as substr(12)
    // throws on anything shorter than 12.
    std::string guestName() const { return "Guest" + GameConfig::UUID().substr(12); }
    // Keeps a hidden line apart from a visible one without text: nullopt means not on screen,
    // whatever the field still holds.
    std::optional<std::string> errorLine() const {
        const std::string path = std::string(kForm) + "/txt_error";
        if (!shows(path)) return std::nullopt;
        return text(path);
    }
    // Counts requests, not successes: true once a sign-in has reached the server, even if the
    // answer is a refusal.
    bool signedIn() const { return sent(gs::USER_SIGNIN) > 0; }
};

TEST_F(NicknameTest, OkChecksTheEntryInOrderAndSendsOnlyAGoodName) {
    // Fourteen characters but 42 bytes in UTF-8, so the limit of 14 has to count characters; a
    // byte count would turn this name away.
    const std::string fourteenIdeographs = "一二三四五六七八九十百千萬億";
    struct Case {
        const char* what;
        std::optional<std::string> typed;   // none: the pre-filled name stays
        std::optional<std::string> pasted;  // set directly, past what typing allows
        bool consent;
        std::string error;  // empty: no error line
        // The name the server must receive, or none if nothing may be sent. "guest" is a marker
        // for the pre-filled name, which is known only once the app has its identifier.
        std::optional<std::string> sentName;
    };
    const std::string illegal = TxtLangTransfer::NICKNAME_ILLEGAL();
    // The rows fix the order of the checks too: 15 characters without consent get the length
    // message, so length is judged before consent. An empty entry sends nothing and gives no
    // message.
    const Case cases[] = {
        {"empty", std::string(), {}, true, "", {}},
        {"the guest name", {}, {}, true, "", "guest"},
        {"14 ideographs", fourteenIdeographs, {}, true, "", fourteenIdeographs},
        {"the last ideograph U+9FA5", "\xE9\xBE\xA5", {}, true, "", "\xE9\xBE\xA5"},
        {"letters and digits", "Ann2024", {}, true, "", "Ann2024"},
        {"a space", "a b", {}, true, illegal, {}},
        {"a full stop", "a.", {}, true, illegal, {}},
        {"an accented letter", "\xC3\xA9", {}, true, illegal, {}},
        {"U+9FA6, past the ideographs", "\xE9\xBE\xA6", {}, true, illegal, {}},
        {"a character beyond the BMP", "ab\xF0\x9F\x98\x80", {}, true, illegal, {}},
        {"typing stops at 14", "abcdefghijklmnopq", {}, true, "", "abcdefghijklmn"},
        {"15 characters",
         {},
         "abcdefghijklmno",
         true,
         TxtLangTransfer::NICKNAME_EXCEED_LIMIT(),
         {}},
        {"15 ideographs",
         {},
         fourteenIdeographs + "兆",
         true,
         TxtLangTransfer::NICKNAME_EXCEED_LIMIT(),
         {}},
        {"consent unticked", "Ann", {}, false, TxtLangTransfer::REGULATION_UNCHECK(), {}},
        {"too long and unticked: the length first",
         {},
         "abcdefghijklmno",
         false,
         TxtLangTransfer::NICKNAME_EXCEED_LIMIT(),
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new server for each case lets the request counts below start from zero. It has to be
        // in place before atTheForm(), because the app is handed its server when it starts.
        server = std::make_shared<gs::GameServer>();
        auto& h = atTheForm();
        if (c.typed) typeNickname(*c.typed);
        // setText() goes round the entry's own limit, which is how 15 characters can reach OK at
        // all; the 17 typed ones of abcdefghijklmnopq are cut to abcdefghijklmn.
        if (c.pasted) {
            std::dynamic_pointer_cast<plat::TextField>(h.find(std::string(kForm) + "/txt_input"))
                ->setText(*c.pasted);
        }
        if (c.consent) tickConsent();
        h.sound().clearPlays();
        ASSERT_TRUE(tapOk());
        EXPECT_EQ(effects(), std::vector<std::string>{"000"});
        if (c.error.empty()) {
            EXPECT_EQ(errorLine(), std::nullopt);
        } else {
            EXPECT_EQ(errorLine(), c.error);
        }
        // One frame is enough to send the request but not to finish with its reply, so the loading
        // overlay can still be seen below. For a refused name the same frame must pass without a
        // request.
        h.advanceFrames(1);
        const auto signups = server->requestsTo(gs::USER_SIGNUP);
        if (!c.sentName) {
            EXPECT_TRUE(signups.empty());
            EXPECT_FALSE(shows("loading"));
            EXPECT_TRUE(shows(kForm));
            continue;
        }
        ASSERT_EQ(signups.size(), 1u);
        const std::string name = *c.sentName == "guest" ? guestName() : *c.sentName;
        EXPECT_EQ(signups[0].fields.value("name", ""), name);
        EXPECT_TRUE(shows("loading"));  // over the form until the reply
        settle();
        EXPECT_TRUE(signedIn());
        EXPECT_FALSE(shows(kForm));
    }
}

// The second entry is empty on purpose: OK neither sends it nor has a message for it, so the line
// can only be gone because OK took the old one away.
TEST_F(NicknameTest, AnErrorLineGoesAtTheNextOk) {
    auto& h = atTheForm();
    typeNickname("a b");
    tickConsent();
    ASSERT_TRUE(tapOk());
    ASSERT_TRUE(errorLine());
    typeNickname("");
    ASSERT_TRUE(tapOk());
    EXPECT_EQ(errorLine(), std::nullopt);
    EXPECT_EQ(text(std::string(kForm) + "/txt_input"), "");
    (void)h;
}

// One form goes through three sign-ups, so the counts run 1, 2, 3 and the consent ticked at the
// start has to survive both refusals. The forced -2 serves the first request alone; the second one
// meets the server's own check of the name.
TEST_F(NicknameTest, RefusedSignUpKeepsTheFormAndOnlyANameInUseExplainsItself) {
    auto& h = atTheForm();
    tickConsent();

    // -2: nothing shown; the same OK sends again.
    server->forceResult(gs::USER_SIGNUP, -2);
    ASSERT_TRUE(tapOk());
    settle();
    EXPECT_EQ(sent(gs::USER_SIGNUP), 1u);
    EXPECT_EQ(errorLine(), std::nullopt);
    EXPECT_TRUE(shows(kForm));
    EXPECT_FALSE(shows("loading"));
    EXPECT_FALSE(signedIn());
    // With this key stored, the next start would skip the form, so a refused sign-up must leave it
    // unset.
    EXPECT_FALSE(LocalSaver::instance().getValue("FIRST_SIGN_IN"));

    // -3: another device holds the name.
    server->addPlayer("FFEEDDCCBBAA9988", guestName());
    ASSERT_TRUE(tapOk());
    settle();
    EXPECT_EQ(sent(gs::USER_SIGNUP), 2u);
    EXPECT_EQ(errorLine(), TxtLangTransfer::NICKNAME_ALREADY_USE());
    EXPECT_TRUE(shows(kForm));
    EXPECT_FALSE(signedIn());

    typeNickname("Ann7");
    ASSERT_TRUE(tapOk());
    settle();
    EXPECT_EQ(sent(gs::USER_SIGNUP), 3u);
    EXPECT_TRUE(signedIn());
    EXPECT_EQ(server->player(GameConfig::UUID())->nickname, "Ann7");
    // One event for three attempts: the two refusals must not be counted as a first sign-in.
    EXPECT_EQ(h.backend().analytics().events(), std::vector<std::string>{"App|First Sign In|"});
}

TEST_F(NicknameTest, FacebookButtonWantsTheConsentAndGoesNowhereWithoutFacebook) {
    auto& h = atTheForm();
    const std::string button = std::string(kForm) + "/btn_fb";
    h.sound().clearPlays();
    ASSERT_TRUE(h.tap(button));
    EXPECT_EQ(errorLine(), TxtLangTransfer::REGULATION_UNCHECK());
    EXPECT_TRUE(effects().empty());

    tickConsent();
    h.sound().clearPlays();
    ASSERT_TRUE(h.tap(button));
    EXPECT_EQ(effects(), std::vector<std::string>{"000"});
    settle();
    // This platform has no Facebook: the form stays, and the nickname still signs up.
    EXPECT_EQ(routesSent(), std::vector<std::string>{"/version/"});
    // An overlay left behind here would cover OK and make the next tap fail.
    EXPECT_FALSE(shows("loading"));
    ASSERT_TRUE(tapOk());
    settle();
    EXPECT_TRUE(signedIn());
}

// The reply's code picks the path: 1 and 2 both go on to sign in, while -9 ends in the error panel
// with the form still up. Code 1 replaces the device's identifier only if the reply carries one,
// and only code 2 is logged as a first sign-in.
TEST_F(NicknameTest, FacebookSignUpAnswersByItsCode) {
    const NicknamePanel::FacebookProfile profile{"10001", "Ann Lee",         "female",
                                                 21,      "ann@example.com", {"20002", "20003"}};
    struct Case {
        const char* what;
        int code;
        std::optional<std::string> uuid;  // the reply's
        bool signsIn;
        bool keepsIdentifier;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"an account exists: its identifier replaces the device's",
         1,
         "ABCDEF0123456789",
         true,
         false,
         {}},
        {"an account exists but the reply names none", 1, {}, true, true, {}},
        {"a new account", 2, {}, true, true, {"App| FB First Sign In|"}},
        {"another code", -9, {}, false, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server = std::make_shared<gs::GameServer>();
        auto& h = atTheForm();
        const std::string own = GameConfig::UUID();
        const std::string account = c.keepsIdentifier ? own : *c.uuid;
        // The sign-up's answer is scripted, so the player is entered by hand to give the sign-in
        // that follows an account to find.
        server->addPlayer(account, profile.fb_name);
        gs::ReplyScript reply;
        reply.forceResult = c.code;
        if (c.uuid) reply.setKeys["uuid"] = *c.uuid;
        server->script(gs::FACEBOOK_SIGNUP, reply);

        // Called directly, since the button leads nowhere on this platform. The consent box is
        // left unticked, as this method does not ask for it.
        opening()->nicknamePanel()->fnFacebookSignup(profile);
        EXPECT_TRUE(shows("loading"));
        settle();
        const auto sentUp = server->requestsTo(gs::FACEBOOK_SIGNUP);
        ASSERT_EQ(sentUp.size(), 1u);
        EXPECT_EQ(sentUp[0].fields, (nlohmann::json{{"uuid", own},
                                                    {"device", "iOS"},
                                                    {"fb_id", "10001"},
                                                    {"fb_name", "Ann Lee"},
                                                    {"gender", "female"},
                                                    {"age_range_min", 21},
                                                    {"email", "ann@example.com"},
                                                    {"friends", {"20002", "20003"}},
                                                    {"fb_token", ""}}));
        EXPECT_EQ(GameConfig::UUID(), account);
        // Memory and store have to change together; a store left on the old identifier would sign
        // the next start in as another player.
        EXPECT_EQ(LocalSaver::instance().getText("UUID"), account);
        EXPECT_EQ(h.backend().analytics().events(), c.events);
        // Signed up through Facebook is signed up: the next start is no first run.
        if (c.signsIn) {
            EXPECT_EQ(LocalSaver::instance().getText("FIRST_SIGN_IN"), "FIRST_SIGN_IN");
        } else {
            EXPECT_FALSE(LocalSaver::instance().getValue("FIRST_SIGN_IN"));
        }
        if (c.signsIn) {
            ASSERT_EQ(sent(gs::USER_SIGNIN), 1u);
            EXPECT_EQ(server->requestsTo(gs::USER_SIGNIN)[0].fields.value("uuid", ""), account);
            EXPECT_FALSE(shows(kForm));
            EXPECT_EQ(loadComplete->count, 1);
        } else {
            EXPECT_FALSE(signedIn());
            ASSERT_TRUE(shows("error"));
            EXPECT_EQ(errorPanelText().substr(0, errorPanelText().find('\n')),
                      "on FB Signup {\"result\":-9}");
            EXPECT_TRUE(shows(kForm));
        }
    }
}

// The two scripted replies are used up in order: the first attempt is lost, the retry gets code 2.
// The retry has to repeat the Facebook call with the same profile and not fall back to the
// nickname sign-up.
TEST_F(NicknameTest, AFacebookSignUpLostInTransportIsRetriedAsItself) {
    auto& h = atTheForm();
    gs::ReplyScript lost;
    lost.ioError = true;
    server->script(gs::FACEBOOK_SIGNUP, lost);
    gs::ReplyScript made;
    made.forceResult = 2;
    server->script(gs::FACEBOOK_SIGNUP, made);
    opening()->nicknamePanel()->fnFacebookSignup({"10001", "AnnLee", "female", 21, "", {}});
    settle();
    ASSERT_TRUE(shows("reconnect"));
    ASSERT_TRUE(h.tap("reconnect/panel/btn_reconnect"));
    settle();
    EXPECT_EQ(sent(gs::USER_SIGNUP), 0u);
    const auto signups = server->requestsTo(gs::FACEBOOK_SIGNUP);
    ASSERT_EQ(signups.size(), 2u);
    EXPECT_EQ(signups[1].fields, signups[0].fields);
    EXPECT_EQ(signups[1].fields.value("fb_name", ""), "AnnLee");
    EXPECT_TRUE(signedIn());
    EXPECT_EQ(LocalSaver::instance().getText("FIRST_SIGN_IN"), "FIRST_SIGN_IN");
}

TEST_F(NicknameTest, LeavingTheScreenDropsTheSignUpsRetry) {
    auto& h = atTheForm();
    gs::ReplyScript lost;
    lost.neverAnswer = true;
    server->script(gs::USER_SIGNUP, lost);
    tickConsent();
    ASSERT_TRUE(tapOk());
    h.advanceMs(10100);
    ASSERT_TRUE(shows("reconnect"));
    // Weak, so that the test does not itself keep the screen alive and spoil the last check.
    std::weak_ptr<SectionOpening> left = opening();
    GameEvent next(GameEvent::GAME_EVENT, GameEvent::GAME_NEXT_SECTION_EVENT);
    opening()->dispatchEvent(next);
    h.advanceFrames(1);
    ASSERT_NE(h.currentScreen(), "SECTION_OPENING");
    // The first run's tutorial lies over every overlay; page through it first.
    ASSERT_TRUE(h.sectionAll()->teach());
    // Thirteen taps bring the tutorial to its end; one too few would leave it lying over the
    // reconnect button, and the tap below would fail.
    for (int page = 0; page < 13; ++page) ASSERT_TRUE(h.tap("teach/pages/btn_next"));
    ASSERT_TRUE(h.tap("reconnect/panel/btn_reconnect"));
    settle();
    // Still the first request alone: the button outlived the screen, but its retry did not.
    EXPECT_EQ(sent(gs::USER_SIGNUP), 1u);
    EXPECT_TRUE(left.expired());
}

TEST_F(NicknameTest, RulesSheetOpensAboveTheFormScrollsAndCloses) {
    auto& h = atTheForm();
    const std::string sheetPath = "screens/*/nickname/regulation_sheet";
    EXPECT_FALSE(h.find(sheetPath));  // made on first use
    h.sound().clearPlays();
    ASSERT_TRUE(h.tap(std::string(kForm) + "/btn_regulation"));
    EXPECT_EQ(effects(), std::vector<std::string>{"000"});
    ASSERT_TRUE(shows(sheetPath));
    auto sheet = std::dynamic_pointer_cast<RegulationPanel>(h.find(sheetPath));
    ASSERT_TRUE(sheet);
    EXPECT_DOUBLE_EQ(sheet->y(), -50);
    auto scroll = sheet->scroller();
    ASSERT_TRUE(scroll);
    EXPECT_DOUBLE_EQ(scroll->viewportWidth(), 720);
    EXPECT_DOUBLE_EQ(scroll->viewportHeight(), 1090);
    EXPECT_DOUBLE_EQ(scroll->x(), -360);
    EXPECT_DOUBLE_EQ(scroll->y(), 40);
    EXPECT_GT(scroll->maxScroll(), 0);
    EXPECT_TRUE(h.showsText("遊戲管理規章"));
    // The form beneath takes no tap while the sheet is up.
    EXPECT_FALSE(tapOk());

    // A drag up the sheet reads further down the rules; none goes sideways.
    h.backend().move(360, 900);
    h.backend().press(360, 900);
    h.advanceFrames(1);
    // Eight moves of 50, one a frame, take the pointer from 900 to 500, which gives the scroll
    // position of 400 below. The pointer also drifts 20 to the right, yet the content's x has to
    // stay 0.
    for (int y = 850; y >= 500; y -= 50) {
        h.backend().move(380, y);
        h.advanceFrames(1);
    }
    h.backend().release(380, 500);
    h.advanceFrames(1);
    EXPECT_DOUBLE_EQ(scroll->scrollPosition(), 400);
    EXPECT_DOUBLE_EQ(scroll->content()->x(), 0);

    h.sound().clearPlays();
    ASSERT_TRUE(h.tap(sheetPath + "/panel/btn_close"));
    EXPECT_EQ(effects(), std::vector<std::string>{"003"});
    EXPECT_FALSE(shows(sheetPath));
    // Closing hides the sheet and does not destroy it, so the scroller taken at the first opening
    // is still the one in use here.
    ASSERT_TRUE(h.tap(std::string(kForm) + "/btn_regulation"));
    EXPECT_EQ(h.find(sheetPath), sheet);  // the same sheet, where it was left
    EXPECT_DOUBLE_EQ(scroll->scrollPosition(), 400);
}

}  // namespace
}  // namespace startup
