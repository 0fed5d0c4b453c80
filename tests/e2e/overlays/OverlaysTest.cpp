/*
 * Drives the popups that cover the app's screens (message box, error box, reconnect panel and
 * loading cover) and checks what the player would see, hear and be able to tap. Each test builds
 * its own AppHarness, puts an event on the shared EventManager bus through a small helper, then
 * reads the display tree by path or taps a button. Results are often checked right after the
 * trigger with no frame advanced, so the tests rely on the bus calling its listeners before
 * trigger returns. GameConfig and the bus are process-wide, so a harness has to exist before
 * events are sent to it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../ScreenReads.h"
#include "Enum/EnumMsg.h"
#include "GameConfig.h"
#include "Quenbo_Tarnex.h"
#include "base/QXZSectionBase.h"
#include "event/GameEvent.h"
#include "event/GameMessageEvent.h"
#include "handler/YesNoPanelHandler.h"
#include "lib/TxtLangTransfer.h"
#include "lib/VersionNumber.h"
#include "lib/net/NetEvent.h"
#include "model/OpenBetInfo.h"
#include "model/PlayerInfo.h"
#include "platform/backend/headless/RecordingSound.h"
#include "platform/core/FrameLoop.h"
#include "platform/display/DisplayTree.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Rect.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/text/FontRegistry.h"
#include "section/SectionAll.h"
#include "support/AppHarness.h"
#include "util/EventManager.h"

using testing_support::AppHarness;

namespace {

using e2etest::shows;
using e2etest::text;

// Sends an event that carries nothing but its name. The event lives on the stack, which is enough
// because its listeners run during trigger.
void triggerBus(const char* name) {
    GameEvent e(name);
    EventManager::instance().trigger(e);
}

// Imitates a failed request by putting the failure on the bus directly, so no request has to be
// sent. The protocol number is what the reconnect panel uses to choose between showing itself and
// staying silent.
void failRoute(const char* failure, std::int32_t protocol) {
    NetEvent e(failure, protocol);
    EventManager::instance().trigger(e);
}

// Records which test callbacks ran, in order.
struct Calls {
    // Callbacks from make() append here through a captured this pointer, so the Calls object must
    // outlive any tap that can run them. The name is captured by copy and may be a temporary.
    std::vector<std::string> seen;
    GameMessageEvent::Fn make(const std::string& name) {
        return GameMessageEvent::Fn::fn([this, name] { seen.push_back(name); });
    }
};

// The callbacks come in the order yes, no, ok, so a message with just an ok callback needs two
// nullptrs before it. An omitted callback stays null, which the panel has to accept when its
// button is tapped.
void postMessage(const char* kind, const std::string& msg, GameMessageEvent::Fn yes = nullptr,
                 GameMessageEvent::Fn no = nullptr, GameMessageEvent::Fn ok = nullptr) {
    GameMessageEvent e(GameMessageEvent::MESSAGE_EVENT);
    e.m_strType = kind;
    e.m_strMsg = msg;
    e.m_callYesFn = std::move(yes);
    e.m_callNoFn = std::move(no);
    e.m_callOkFn = std::move(ok);
    EventManager::instance().trigger(e);
}

// Returns the sounds in play order since the last clearPlays(). Tests clear the list just before
// the tap they measure, so that earlier sounds don't count.
std::vector<std::string> effectsPlayed(AppHarness& h) {
    std::vector<std::string> out;
    for (const auto& play : h.sound().plays()) out.push_back(play->soundName());
    return out;
}

// Listens on a bus name and counts the triggers, as a screen opening on it would.
struct BusProbe : plat::Object {
    int count = 0;
    // Ignores the event's contents, since the tests need no more than how often the name was
    // triggered. The probe is a plat::Object so that plat::listener can bind this method.
    void on(plat::Event&) { ++count; }
};

}  // namespace

TEST(Loading, AnyNumberOfShowsIsUndoneByOneHide) {
    AppHarness h;
    EXPECT_FALSE(shows(h, "loading"));
    // Shown twice and hidden once: if the cover counted its shows, one would still be outstanding
    // after the hide and the last check would fail.
    triggerBus(GameEvent::GAME_LOADING_DISPLAY_EVENT);
    triggerBus(GameEvent::GAME_LOADING_DISPLAY_EVENT);
    EXPECT_TRUE(shows(h, "loading"));
    triggerBus(GameEvent::GAME_LOADING_HIDE_EVENT);
    EXPECT_FALSE(shows(h, "loading"));
}

TEST(Loading, CoinBobsBetween600And550WhetherShownOrNot) {
    AppHarness h;
    auto coin = h.find("loading/coin");
    ASSERT_TRUE(coin);
    ASSERT_FALSE(shows(h, "loading"));
    // Two whole bobs, sampled once a frame.
    std::vector<double> ys{coin->y()};
    // Adds 135 samples to the starting one. That is slightly more than two bobs, so the last few
    // samples already belong to a third rise.
    for (int i = 0; i < 135; ++i) {
        h.advanceFrames(1);
        ys.push_back(coin->y());
    }
    EXPECT_DOUBLE_EQ(*std::max_element(ys.begin(), ys.end()), 600);
    EXPECT_DOUBLE_EQ(*std::min_element(ys.begin(), ys.end()), 550);
    // Down, up, down, up: count the turns.
    std::vector<int> directions;
    for (std::size_t i = 1; i < ys.size(); ++i) {
        // Smaller y is higher on the screen, so -1 means the coin is rising. Equal neighbours give
        // 0 and are skipped, and repeats of the same direction are merged, which leaves one entry
        // per stretch of movement.
        int d = ys[i] < ys[i - 1] ? -1 : (ys[i] > ys[i - 1] ? 1 : 0);
        if (d != 0 && (directions.empty() || directions.back() != d)) directions.push_back(d);
    }
    // Two bobs give four entries, and the fifth is the start of the third rise. A sampling run cut
    // to exactly two bobs would lose it.
    EXPECT_EQ(directions, (std::vector<int>{-1, 1, -1, 1, -1}));
    // The rise slows into the top (ease out) and the fall starts slowly (ease in).
    auto top = std::find(ys.begin(), ys.end(), 550.0);
    // std::find compares exactly, while the minimum check above tolerates rounding. A top that is
    // merely close to 550 stops the test here, before the iterator is used as an index.
    ASSERT_NE(top, ys.end());
    const auto frameOfTop = top - ys.begin();
    // Protects the subtraction below: with the top at frame 28 the earliest sample read is 28 - 22
    // = 6, still inside the vector.
    ASSERT_GE(frameOfTop, 28);
    // The way up is 50 long, so 575 is its middle. A steady rise would be near 587 after a quarter
    // of its time; being below 575 shows that the coin starts fast.
    EXPECT_LT(ys[frameOfTop - 22], 575);  // a quarter of the way up, past halfway
    // A steady fall would have reached about 562 by now, so staying under 555 shows a slow start.
    EXPECT_LT(ys[frameOfTop + 8], 555);   // a quarter of the way down, barely moved
}

TEST(MessagePanel, YesNoReplacingAnOkMessageDropsTheOkCallback) {
    AppHarness h;
    Calls calls;
    postMessage(EnumMsg::MSG_TYPE_OK, "first", nullptr, nullptr, calls.make("ok"));
    ASSERT_TRUE(shows(h, "message/panel/btn_ok"));
    postMessage(EnumMsg::MSG_TYPE_YES_NO, "second", calls.make("yes"), calls.make("no"));
    EXPECT_TRUE(shows(h, "message"));
    EXPECT_EQ(text(h, "message/panel/txt_msg"), "second");
    EXPECT_TRUE(shows(h, "message/panel/btn_yes"));
    EXPECT_TRUE(shows(h, "message/panel/btn_no"));
    EXPECT_FALSE(shows(h, "message/panel/btn_ok"));
    // tap returns false for a button that can't be reached, so this proves the old button is out
    // of play as well as hidden.
    EXPECT_FALSE(h.tap("message/panel/btn_ok"));
    ASSERT_TRUE(h.tap("message/panel/btn_no"));
    // The exact list also proves that neither the replaced ok callback nor the yes callback ran.
    EXPECT_EQ(calls.seen, std::vector<std::string>{"no"});
    EXPECT_FALSE(shows(h, "message"));
}

TEST(MessagePanel, EachButtonPlaysItsEffectHidesThenCallsItsOwnCallbackIfAny) {
    struct Case {
        const char* kind;
        const char* button;
        bool withCallbacks;
        std::string effect;
        std::vector<std::string> called;
    };
    const std::vector<Case> cases = {
        {EnumMsg::MSG_TYPE_YES_NO, "btn_yes", true, "000", {"yes"}},
        {EnumMsg::MSG_TYPE_YES_NO, "btn_no", true, "003", {"no"}},
        {EnumMsg::MSG_TYPE_OK, "btn_ok", true, "000", {"ok"}},
        {EnumMsg::MSG_TYPE_YES_NO, "btn_yes", false, "000", {}},
        {EnumMsg::MSG_TYPE_YES_NO, "btn_no", false, "003", {}},
        {EnumMsg::MSG_TYPE_OK, "btn_ok", false, "000", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.withCallbacks ? " with callbacks" : " unset"));
        AppHarness h;
        Calls calls;
        bool hiddenWhenCalled = false;
        // Besides logging its name, the callback notes whether the panel was already hidden when
        // it ran. The flag starts false, so it becomes true only if the hide came before the call.
        auto recordHidden = [&](const std::string& name) {
            return GameMessageEvent::Fn::fn([&, name] {
                hiddenWhenCalled = !shows(h, "message");
                calls.seen.push_back(name);
            });
        };
        if (c.withCallbacks) {
            // All three callbacks are passed whatever the kind, so a button wired to the wrong one
            // shows up as a wrong name in the log.
            postMessage(c.kind, "question", recordHidden("yes"), recordHidden("no"),
                        recordHidden("ok"));
        } else {
            postMessage(c.kind, "question");
        }
        h.sound().clearPlays();
        ASSERT_TRUE(h.tap(std::string("message/panel/") + c.button));
        EXPECT_FALSE(shows(h, "message"));
        EXPECT_EQ(calls.seen, c.called);
        if (c.withCallbacks) {
            EXPECT_TRUE(hiddenWhenCalled);
        }
        EXPECT_EQ(effectsPlayed(h), std::vector<std::string>{c.effect});
    }
}

TEST(MessagePanel, MessageOfAnotherKindShowsNothing) {
    AppHarness h;
    postMessage("MSG_TYPE_CANCEL", "nothing");
    EXPECT_FALSE(shows(h, "message"));
    EXPECT_FALSE(h.showsText("nothing"));
}

TEST(MessagePanel, CallbackThatPostsANewMessageShowsItWithItsOwnCallback) {
    AppHarness h;
    Calls calls;
    auto chain = GameMessageEvent::Fn::fn([&] {
        // Posting from inside a callback works only because the panel hides before it calls.
        // Hiding afterwards would take the second message away as soon as it appeared.
        calls.seen.push_back("first ok");
        postMessage(EnumMsg::MSG_TYPE_OK, "second", nullptr, nullptr, calls.make("second ok"));
    });
    postMessage(EnumMsg::MSG_TYPE_OK, "first", nullptr, nullptr, chain);
    ASSERT_TRUE(h.tap("message/panel/btn_ok"));
    EXPECT_TRUE(shows(h, "message"));
    EXPECT_TRUE(h.showsText("second"));
    EXPECT_EQ(calls.seen, std::vector<std::string>{"first ok"});
    ASSERT_TRUE(h.tap("message/panel/btn_ok"));
    EXPECT_FALSE(shows(h, "message"));
    // The first callback appears once, so the second tap used the new message's callback and not
    // the old one.
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"first ok", "second ok"}));
}

TEST(YesNoPanelHandler, ShortageQuestionsOpenTheirPanelOnYesAndNothingOnNo) {
    struct Case {
        void (*ask)();
        std::string text;
        const char* opens;
    };
    const std::vector<Case> cases = {
        {&YesNoPanelHandler::fnCoinNotEnough, TxtLangTransfer::COIN_NOT_ENOUGH(),
         GameEvent::GAME_GAIN_COIN_EVENT},
        {&YesNoPanelHandler::fnDiamondNotEnough, TxtLangTransfer::DIAMOND_NOT_ENOUGH(),
         GameEvent::GAME_IAP_EVENT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opens);
        for (const char* button : {"btn_no", "btn_yes"}) {
            // A new harness for each button gives each answer a closed panel and a probe whose
            // count starts at 0.
            AppHarness h;
            auto probe = plat::create<BusProbe>();
            EventManager::instance().register_(c.opens, plat::listener(probe.get(), &BusProbe::on));
            c.ask();
            EXPECT_EQ(text(h, "message/panel/txt_msg"), c.text);
            ASSERT_TRUE(h.tap(std::string("message/panel/") + button));
            // The probe listens on the name that opens the matching panel, so yes must trigger it
            // exactly once and no must not trigger it at all.
            EXPECT_EQ(probe->count, std::string(button) == "btn_yes" ? 1 : 0) << button;
            EXPECT_FALSE(shows(h, "message"));
        }
    }
}

TEST(ErrorMessagePanel, WritesTheDiagnosticLinesBeforeAndAfterSignIn) {
    AppHarness h;
    auto showError = [](const std::string& label) {
        GameEvent e(GameEvent::GAME_ERROR_MESSAGE_EVENT);
        e.m_eventArgs = label;
        EventManager::instance().trigger(e);
    };
    const std::string version = VersionNumber::fnGetVersionNumber();
    // Read before the test overwrites the UUID, because the first message must show the value that
    // was in place at that time.
    const std::string uuidBefore = GameConfig::UUID();

    showError("signin error 3");
    EXPECT_TRUE(shows(h, "error"));
    EXPECT_EQ(text(h, "error/panel/txt_msg"), "signin error 3\nName :null\nUUID: " + uuidBefore +
                                                  "\nGame Id :0\nVersion :" + version);

    // Fills in by hand the state the panel reads: UUID, nickname and game id. Without player and
    // bet info, the text above fell back to "null" and 0.
    GameConfig::UUID("0123456789ABCDEF");
    GameConfig::game_playerInfo = std::make_shared<PlayerInfo>();
    GameConfig::game_playerInfo->nickname(std::string("Ann"));
    GameConfig::game_openBetInfo = std::make_shared<OpenBetInfo>();
    GameConfig::game_openBetInfo->game_id = 4711;
    showError("pick error 2");
    EXPECT_EQ(
        text(h, "error/panel/txt_msg"),
        "pick error 2\nName :Ann\nUUID: 0123456789ABCDEF\nGame Id :4711\nVersion :" + version);

    h.sound().clearPlays();
    ASSERT_TRUE(h.tap("error/panel/btn_ok"));
    EXPECT_FALSE(shows(h, "error"));
    // Unlike the message panel's buttons, this one closes its panel without a sound.
    EXPECT_TRUE(h.sound().plays().empty());
}

TEST(ReconnectPanel, SilentRoutesOnlyHideLoadingWhileOthersShowThePanel) {
    struct Case {
        std::int32_t protocol;
        bool shown;
    };
    // The silent routes are a set and not a range: 22 lies between 21 and 23 yet shows the panel,
    // as do 0 and -999. With three kinds of failure this makes 3 x 7 = 21 runs.
    const std::vector<Case> cases = {
        {21, false}, {23, false}, {24, false}, {0, true}, {5, true}, {22, true}, {-999, true},
    };
    for (const char* failure :
         {NetEvent::STATE_TIMEOUT, NetEvent::STATE_IO_ERROR, NetEvent::STATE_FAIL}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(failure) + " of route " + std::to_string(c.protocol));
            AppHarness h;
            // Loading is shown first so that the check below sees the failure hide it, for silent
            // routes too.
            triggerBus(GameEvent::GAME_LOADING_DISPLAY_EVENT);
            failRoute(failure, c.protocol);
            EXPECT_FALSE(shows(h, "loading"));
            EXPECT_EQ(shows(h, "reconnect"), c.shown);
        }
    }
}

TEST(ReconnectPanel, SilentFailureKeepsThePanelOfAnEarlierFailure) {
    AppHarness h;
    failRoute(NetEvent::STATE_TIMEOUT, 5);
    ASSERT_TRUE(shows(h, "reconnect"));
    failRoute(NetEvent::STATE_IO_ERROR, 23);
    EXPECT_TRUE(shows(h, "reconnect"));
    // The panel must still be usable, not just visible, since its button is how the player retries
    // the earlier failure.
    EXPECT_TRUE(h.tap("reconnect/panel/btn_reconnect"));
}

TEST(ReconnectPanel, ShowsTheReconnectTextOnceTheTextFontIsIn) {
    AppHarness h;
    // The font is not in place straight after start-up, so the field is read two frames later.
    h.advanceFrames(2);
    auto field = std::dynamic_pointer_cast<plat::TextField>(h.find("reconnect/panel/txt_msg"));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(), TxtLangTransfer::RECONNECT());
    EXPECT_EQ(field->textFormat().font, "Quenbo_Font_01");
    EXPECT_TRUE(field->embedFonts());
}

// Two sending steps of the retry convention: each re-registers and re-sends on a retry.
struct Step : plat::Object {
    std::string name;
    std::vector<std::string>* log = nullptr;
    void send(plat::Event&) {
        // Logs first, then registers itself again while the retry is still being sent out. The log
        // pointer is not owned and must be set before the first send.
        log->push_back(name);
        EventManager::instance().register_(GameEvent::GAME_RECONNECT_EVENT,
                                           plat::listener(this, &Step::send));
    }
};

TEST(ReconnectPanel, ButtonRepeatsEveryRegisteredStepInRegistrationOrder) {
    AppHarness h;
    std::vector<std::string> log;
    auto first = plat::create<Step>();
    auto second = plat::create<Step>();
    first->name = "first";
    second->name = "second";
    first->log = second->log = &log;
    auto& bus = EventManager::instance();
    bus.register_(GameEvent::GAME_RECONNECT_EVENT, plat::listener(first.get(), &Step::send));
    bus.register_(GameEvent::GAME_RECONNECT_EVENT, plat::listener(second.get(), &Step::send));

    failRoute(NetEvent::STATE_TIMEOUT, 5);
    h.sound().clearPlays();
    ASSERT_TRUE(h.tap("reconnect/panel/btn_reconnect"));
    EXPECT_FALSE(shows(h, "reconnect"));
    EXPECT_EQ(effectsPlayed(h), std::vector<std::string>{"000"});
    // Each name appears once, so a step that registers again during a retry is not run a second
    // time in that same retry.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    // Registering again while retrying adds no second entry.
    failRoute(NetEvent::STATE_FAIL, 5);
    ASSERT_TRUE(h.tap("reconnect/panel/btn_reconnect"));
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "first", "second"}));
}

TEST(Overlays, TakeEveryTapBeneathThemWhileTheyShow) {
    struct Case {
        const char* overlay;
        void (*show)();
        void (*hide)(AppHarness&);
    };
    const std::vector<Case> cases = {
        {"message", [] { postMessage(EnumMsg::MSG_TYPE_OK, "covering"); },
         [](AppHarness& h) { ASSERT_TRUE(h.tap("message/panel/btn_ok")); }},
        {"error", [] { triggerBus(GameEvent::GAME_ERROR_MESSAGE_EVENT); },
         [](AppHarness& h) { ASSERT_TRUE(h.tap("error/panel/btn_ok")); }},
        {"reconnect", [] { failRoute(NetEvent::STATE_TIMEOUT, 5); },
         [](AppHarness& h) { ASSERT_TRUE(h.tap("reconnect/panel/btn_reconnect")); }},
        {"loading", [] { triggerBus(GameEvent::GAME_LOADING_DISPLAY_EVENT); },
         [](AppHarness&) { triggerBus(GameEvent::GAME_LOADING_HIDE_EVENT); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.overlay);
        AppHarness h;
        // A button of the screen, both under the panel's art and beside it.
        auto screen = h.sectionAll()->currentScreen();
        ASSERT_TRUE(screen);
        // Counts clicks that really reach the two probes, a separate check from what h.tap
        // reports.
        int clicks = 0;
        for (auto [name, y] : {std::pair{"under_art", 280.0}, std::pair{"beside_art", 1100.0}}) {
            auto probe = std::make_shared<plat::Rect>(200, 60, 0xffffff, 1);
            probe->setName(name);
            probe->setPosition(260, y);
            probe->addEventListener(plat::MouseEvent::CLICK,
                                    plat::Listener::fn([&clicks](plat::Event&) { ++clicks; }));
            screen->addChild(probe);
        }
        c.show();
        ASSERT_TRUE(shows(h, c.overlay));
        EXPECT_FALSE(h.tap("screens/*/under_art"));
        EXPECT_FALSE(h.tap("screens/*/beside_art"));
        // h.tap may refuse a covered target without sending anything, so this sends a raw tap at
        // screen coordinates. It hits the middle of beside_art: 260 + 200 / 2 = 360 and 1100 + 60
        // / 2 = 1130.
        h.backend().tap(360, 1130);
        h.advanceFrames(1);
        EXPECT_EQ(clicks, 0);
        // An ASSERT inside these lambdas leaves only the lambda, so the visibility check after
        // this call is still needed to catch a failed hide.
        c.hide(h);
        EXPECT_FALSE(shows(h, c.overlay));
        EXPECT_TRUE(h.tap("screens/*/under_art"));
        EXPECT_TRUE(h.tap("screens/*/beside_art"));
        // One click from each probe after the hide; a tap that had leaked through earlier would
        // make it more.
        EXPECT_EQ(clicks, 2);
    }
}

// The switcher owns the panel; a prompt of its own (the exit prompt) left open must not
// keep the two alive after the run.
TEST(MessagePanel, PromptOfTheSwitcherLeftOpenAtTheEndOfARunFreesTheApp) {
    { AppHarness warmUp; }  // process-wide singletons made once
    // Taken after the warm-up run, so display objects that stay alive with the singletons are
    // already in the baseline.
    const long before = plat::DisplayObject::liveCount();
    {
        AppHarness h;
        auto leave = GameMessageEvent::Fn::member(h.sectionAll(), &SectionAll::fnPhysicalBack);
        // Neither button is tapped, so the panel still holds both callbacks, each bound to the
        // switcher, when the harness goes away.
        postMessage(EnumMsg::MSG_TYPE_YES_NO, "leave?", leave, leave);
        ASSERT_TRUE(shows(h, "message/panel/btn_yes"));
        // Only the app's own holds may keep it: take it off the stage before the run ends.
        h.backend().stage()->removeChild(h.app());
    }
    // The inner block has destroyed the harness by now. A higher count would mean that the
    // switcher and its panel still hold each other.
    EXPECT_EQ(plat::DisplayObject::liveCount(), before);
}
