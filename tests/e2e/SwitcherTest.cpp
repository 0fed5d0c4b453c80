/*
 * Runs the app headless and checks its section container: which screen follows which, the overlays
 * each one shows, the stage layout, the back key, the tutorial, pausing and resuming sound, and
 * the freeing of screens left behind. A scenario builds its own AppHarness, asks for a change by
 * an event on the current screen or on the EventManager bus, lets frames run and then reads the
 * result off the container, GameConfig or the recording backends. GameConfig and EventManager are
 * reached statically, so what a test sets there has to come after its harness is built. Displayed
 * positions are in the units of a 720 by 1280 design.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Enum/EnumSection.h"
#include "GameConfig.h"
#include "Quenbo_Tarnex.h"
#include "event/GameEvent.h"
#include "event/GameMessageEvent.h"
#include "handler/QXZSoundHandler.h"
#include "item/GameTopBar.h"
#include "platform/backend/headless/RecordingAnalytics.h"
#include "platform/backend/headless/RecordingApplication.h"
#include "platform/backend/headless/RecordingSound.h"
#include "platform/display/DisplayObject.h"
#include "section/SectionAll.h"
#include "support/AppHarness.h"
#include "ui/Teach.h"
#include "util/EventManager.h"
#include "util/LocalSaver.h"

using testing_support::AppHarness;
using testing_support::AppOptions;
using S = EnumSection;

namespace {

// A screen asks to move on by dispatching on itself, as every screen does.
void requestNext(AppHarness& h, const std::string& target = "") {
    // Without a target m_eventArgs stays unset, and the switch goes to the section the container
    // holds as next; with one it goes there, whatever the next section is.
    GameEvent e(GameEvent::GAME_EVENT, GameEvent::GAME_NEXT_SECTION_EVENT);
    if (!target.empty()) e.m_eventArgs = target;
    h.sectionAll()->currentScreen()->dispatchEvent(e);
    // The frame belongs to the request: callers check straight afterwards that the screen they
    // left has been freed.
    h.advanceFrames(1);
}

// Carries no target: the container's own previous section decides where this leads, so the result
// depends on the route taken to the current screen.
void requestPrevious(AppHarness& h) {
    GameEvent e(GameEvent::GAME_EVENT, GameEvent::GAME_PREVIOUS_SECTION_EVENT);
    h.sectionAll()->currentScreen()->dispatchEvent(e);
    h.advanceFrames(1);
}

// Catches the message panel's requests on the bus.
struct MessageCatcher : plat::Object {
    // Copies of the events, so a test can still look at their type and call their callbacks once
    // the dispatch is over.
    std::vector<GameMessageEvent> seen;
    // The cast to a reference throws std::bad_cast for another event type, so this handler may
    // only be registered for GameMessageEvent::MESSAGE_EVENT.
    void on(plat::Event& e) { seen.push_back(dynamic_cast<GameMessageEvent&>(e)); }
};

// Compares the whole list of screen views, so reporting the opening screen twice fails as much as
// not reporting it.
TEST(Switcher, StartsOnTheOpeningScreenAndReportsIt) {
    AppHarness h;
    EXPECT_EQ(h.currentScreen(), S::SECTION_OPENING);
    ASSERT_TRUE(h.sectionAll()->currentScreen());
    EXPECT_EQ(h.backend().analytics().screenViews(), std::vector<std::string>{S::SECTION_OPENING});
}

TEST(Switcher, LaysTheSceneOutForTheStage) {
    struct Case {
        double w, h;
        double scale, displacement, offset;
    };
    // The scale follows the height alone; the displacement centres the scaled 720 column, and the
    // offset is that displacement in unscaled units. For 540x640: scale 640 / 1280 = 0.5,
    // displacement (540 - 720 * 0.5) / 2 = 90, offset 90 / 0.5 = 180.
    const std::vector<Case> cases = {
        {720, 1280, 1, 0, 0},
        {960, 1280, 1, 120, 120},
        {540, 640, 0.5, 90, 180},
        {360, 1280, 1, -180, -180},  // narrower than the design column
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        AppOptions o;
        // The size is set before the harness exists, so this covers the layout made at start-up
        // rather than the one made by a resize.
        o.headless.stageWidth = c.w;
        o.headless.stageHeight = c.h;
        AppHarness h(o);
        EXPECT_DOUBLE_EQ(GameConfig::stage_scale_ratio, c.scale);
        EXPECT_DOUBLE_EQ(GameConfig::stage_displacement_x, c.displacement);
        EXPECT_DOUBLE_EQ(GameConfig::object_adjuct_position_x, c.offset);
        EXPECT_DOUBLE_EQ(h.sectionAll()->scaleX(), c.scale);
        // The bar sits inside the scaled container, so its x is the unscaled offset: 180 at scale
        // 0.5 covers 90 units of the stage.
        EXPECT_DOUBLE_EQ(h.sectionAll()->topBar()->x(), c.offset);
    }
}

TEST(Switcher, ResizeToNothingKeepsTheLastLayout) {
    // One side of zero or less is enough to make a size unusable. By the sums of the layout test,
    // 0x1280 would give an offset of -360 and 960x0 a scale of 0.
    const std::vector<std::pair<double, double>> sizes = {{0, 0}, {0, 1280}, {960, 0}, {-1, 1280}};
    for (const auto& [w, hgt] : sizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(hgt));
        AppHarness h;
        // Gives a layout with an offset of 120 first; with an offset of 0, a layout that was kept
        // could not be told from one that was reset.
        h.backend().resize(960, 1280);
        h.advanceFrames(1);
        h.backend().resize(w, hgt);
        h.advanceFrames(1);
        EXPECT_DOUBLE_EQ(GameConfig::object_adjuct_position_x, 120);
        EXPECT_DOUBLE_EQ(GameConfig::stage_scale_ratio, 1);
        EXPECT_DOUBLE_EQ(h.sectionAll()->scaleX(), 1);
    }
}

// One run walks through all the rows, so an overlay flag left over from the screen before shows up
// as a failure: the top bar hidden for the battle must be back for the friends screen.
TEST(Switcher, SectionTableSetsNamesAndOverlays) {
    struct Row {
        std::string screen;
        std::string next;
        std::string previous;
        // Whether each overlay is visible; `back` is the top bar's back button and is compared
        // only where the bar itself shows.
        bool topBar, back, prize, logo, settings;
    };
    // Reached in this order from the opening screen.
    const std::vector<Row> rows = {
        {S::SECTION_MENU, S::SECTION_LOBBY, "", true, false, false, true, true},
        {S::SECTION_LOBBY, S::SECTION_CONNECTING, S::SECTION_MENU, true, true, true, true, true},
        {S::SECTION_CONNECTING, S::SECTION_BATTLE, S::SECTION_LOBBY, false, true, false, false,
         false},
        {S::SECTION_BATTLE, S::SECTION_CONNECTING, S::SECTION_LOBBY, false, true, false, true,
         true},
        {S::SECTION_FRIENDS, S::SECTION_FRIENDS, S::SECTION_MENU, true, true, false, true, true},
        {S::SECTION_RANK, S::SECTION_RANK, S::SECTION_MENU, true, true, false, true, true},
        {S::SECTION_SKILL, S::SECTION_SKILL, S::SECTION_MENU, true, true, false, true, true},
    };
    AppHarness h;
    auto all = h.sectionAll();
    EXPECT_FALSE(all->topBar()->visible());
    for (const auto& r : rows) {
        SCOPED_TRACE(r.screen);
        // Names the target, since most rows are not the next section of the row before: the
        // battle's next is connecting, yet the walk goes on to friends.
        requestNext(h, r.screen);
        EXPECT_EQ(all->currentSection(), r.screen);
        EXPECT_EQ(all->nextSection(), r.next);
        EXPECT_EQ(all->previousSection(), r.previous.empty() ? std::string() : r.previous);
        EXPECT_EQ(all->topBar()->visible(), r.topBar);
        if (r.topBar) {
            EXPECT_EQ(all->topBar()->backShown(), r.back);
        }
        EXPECT_EQ(all->getChildByName("prize")->visible(), r.prize);
        EXPECT_EQ(all->getChildByName("logo")->visible(), r.logo);
        EXPECT_EQ(all->getChildByName("settings")->visible(), r.settings);
        // A count of one shows that the screen before was taken off the layer, not merely covered.
        EXPECT_EQ(all->screenLayer()->numChildren(), 1);
    }
    // The skills screen names itself as next: a request without argument rebuilds it.
    std::weak_ptr<QXZSectionBase> skills = all->currentScreen();
    requestNext(h);
    EXPECT_EQ(all->currentSection(), S::SECTION_SKILL);
    // The section's name is the same before and after, so only the expired pointer tells a rebuilt
    // screen from one that was kept.
    EXPECT_TRUE(skills.expired());
    EXPECT_EQ(all->screenLayer()->numChildren(), 1);
}

// Compares the full child list, back to front: a new overlay has to be entered here at its place.
// The tutorial is absent because it is added only on a first run.
TEST(Switcher, OverlaysStackInTheirOrderAboveTheScreenLayer) {
    AppHarness h;
    std::vector<std::string> names;
    for (const auto& child : h.sectionAll()->children()) names.push_back(child->name());
    EXPECT_EQ(names, (std::vector<std::string>{"background", "screens", "logo", "topBar", "prize",
                                               "gainCoin", "settings", "iap", "message", "gift",
                                               "reconnect", "error", "loading"}));
}

TEST(Switcher, BackKeyFollowsTheScreen) {
    struct Case {
        std::string from;
        std::string expect;  // empty: the exit prompt
    };
    // The opening screen and the battle stay where they are without a prompt, the battle even
    // though its previous section is the lobby.
    const std::vector<Case> cases = {
        {S::SECTION_OPENING, S::SECTION_OPENING}, {S::SECTION_MENU, ""},
        {S::SECTION_LOBBY, S::SECTION_MENU},      {S::SECTION_CONNECTING, S::SECTION_LOBBY},
        {S::SECTION_BATTLE, S::SECTION_BATTLE},   {S::SECTION_FRIENDS, S::SECTION_MENU},
        {S::SECTION_RANK, S::SECTION_MENU},       {S::SECTION_SKILL, S::SECTION_MENU},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        AppHarness h;
        // Reach the screen the way the app does, so previous names are as in play.
        if (c.from != S::SECTION_OPENING) requestNext(h, S::SECTION_MENU);
        // For the battle the walk is menu, lobby, connecting, battle; for the rank screen it is
        // menu, rank.
        if (c.from == S::SECTION_CONNECTING || c.from == S::SECTION_BATTLE)
            requestNext(h, S::SECTION_LOBBY);
        if (c.from == S::SECTION_BATTLE) requestNext(h, S::SECTION_CONNECTING);
        if (c.from != S::SECTION_MENU && c.from != S::SECTION_OPENING) requestNext(h, c.from);
        ASSERT_EQ(h.currentScreen(), c.from);
        // Registered after the walk, so that the messages counted are those the back key raises.
        auto catcher = plat::create<MessageCatcher>();
        EventManager::instance().register_(GameMessageEvent::MESSAGE_EVENT,
                                           plat::bind(catcher.get(), &MessageCatcher::on));
        h.backKey();
        EXPECT_EQ(h.backend().stage()->backKeyDefaultCount(), 0);  // the app never closes on it
        if (c.expect.empty()) {
            EXPECT_EQ(h.currentScreen(), c.from);
            ASSERT_EQ(catcher->seen.size(), 1u);
            EXPECT_EQ(catcher->seen[0].m_strType, "MSG_TYPE_YES_NO");
            // The prompt must bring its yes callback along; the exit hangs on it, as the next test
            // shows.
            EXPECT_TRUE(static_cast<bool>(catcher->seen[0].m_callYesFn));
        } else {
            EXPECT_EQ(h.currentScreen(), c.expect);
            EXPECT_TRUE(catcher->seen.empty());
        }
    }
}

TEST(Switcher, YesOnTheExitPromptEndsTheRun) {
    AppHarness h;
    requestNext(h, S::SECTION_MENU);
    auto catcher = plat::create<MessageCatcher>();
    EventManager::instance().register_(GameMessageEvent::MESSAGE_EVENT,
                                       plat::bind(catcher.get(), &MessageCatcher::on));
    h.backKey();
    ASSERT_EQ(catcher->seen.size(), 1u);
    // Called on the caught copy, with no tap on the panel, so this covers what the answer does and
    // not the panel's button.
    catcher->seen[0].m_callYesFn();
    EXPECT_EQ(EventManager::instance().count(GameEvent::GAME_LOADING_DISPLAY_EVENT), 0u);
    EXPECT_TRUE(h.backend().application().exited());
    // After the exit no frame may run: advanceFrames reports 0 of the 5 asked for, and the frame
    // number stands still.
    const auto frame = h.backend().frameNumber();
    EXPECT_EQ(h.advanceFrames(5), 0);
    EXPECT_EQ(h.backend().frameNumber(), frame);
}

TEST(Switcher, OpeningLoadCompleteBuildsControllersOnce) {
    AppHarness h;
    auto all = h.sectionAll();
    // Counted before the first trigger, because the switcher's listener removes itself while that
    // one is handled.
    const auto listening = EventManager::instance().count(GameEvent::GAME_OPENING_LOAD_COMPLETE);
    GameEvent done(GameEvent::GAME_OPENING_LOAD_COMPLETE);
    EventManager::instance().trigger(done);
    auto prize = all->prizeController();
    ASSERT_TRUE(prize);
    EXPECT_TRUE(all->coinBackController());
    EXPECT_TRUE(all->refillController());
    EXPECT_TRUE(all->skillController());
    const auto coinBack = all->coinBackController();
    const auto refill = all->refillController();
    const auto skill = all->skillController();
    // The second trigger must leave the same controller objects in place; the comparisons below
    // are by identity, not by content.
    EventManager::instance().trigger(done);
    EXPECT_EQ(all->prizeController(), prize);
    EXPECT_EQ(all->coinBackController(), coinBack);
    EXPECT_EQ(all->refillController(), refill);
    EXPECT_EQ(all->skillController(), skill);
    // The switcher's step removed itself; the store's check for pending purchases stays.
    EXPECT_EQ(EventManager::instance().count(GameEvent::GAME_OPENING_LOAD_COMPLETE), listening - 1);
}

TEST(Switcher, FirstRunShowsTheLobbyUnderTheTutorial) {
    AppHarness h;
    // Set once the harness is built and before the menu is asked for, which is when the flag turns
    // the request towards the lobby.
    GameConfig::first_sign_in = true;
    requestNext(h);  // the opening screen's tap asks for the menu
    auto all = h.sectionAll();
    EXPECT_EQ(all->currentSection(), S::SECTION_LOBBY);
    ASSERT_TRUE(all->teach());
    // The last child is drawn on top, so the tutorial covers every other overlay.
    EXPECT_EQ(all->getChildAt(all->numChildren() - 1), all->teach());
    // The middle of the 720 wide design column, with a window offset of 0.
    EXPECT_DOUBLE_EQ(all->teach()->x(), 360);
    EXPECT_TRUE(all->topBar()->backShown());
    EXPECT_TRUE(all->getChildByName("prize")->visible());
    // Cleared in memory and stored under its key, so that neither this run nor a later one takes
    // the player for new again.
    EXPECT_FALSE(GameConfig::first_sign_in);
    auto stored = LocalSaver::instance().getValue("FIRST_SIGN_IN");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->text(), "FIRST_SIGN_IN");
    // The menu is missing from the views: the request was turned to the lobby without the menu
    // being shown. Going back from the lobby still leads to it.
    EXPECT_EQ(h.backend().analytics().screenViews(),
              (std::vector<std::string>{S::SECTION_OPENING, S::SECTION_LOBBY}));
    requestPrevious(h);
    EXPECT_EQ(all->currentSection(), S::SECTION_MENU);
}

TEST(Switcher, BackgroundPausesTheMenuMusicAndComingBackResumesIt) {
    AppHarness h;
    GameEvent done(GameEvent::GAME_OPENING_LOAD_COMPLETE);
    EventManager::instance().trigger(done);
    h.advanceFrames(2);  // the track loads on a later frame
    // A reference to the recorder's own list, which is why the resumed play appears in it below
    // without being fetched again.
    auto& plays = h.sound().plays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0]->soundName(), "resource/music/menu.mp3");
    EXPECT_DOUBLE_EQ(plays[0]->volume(), 0.5);

    h.backend().deactivate();
    h.advanceFrames(1);
    EXPECT_TRUE(GameConfig::appPause);
    EXPECT_TRUE(plays[0]->stopped());
    EXPECT_TRUE(h.sound().playing().empty());

    h.backend().activate();
    h.advanceFrames(1);
    EXPECT_FALSE(GameConfig::appPause);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[1]->soundName(), "resource/music/menu.mp3");
    // Resuming makes a second play that starts where the stopped one stood, so the track goes on
    // instead of beginning anew.
    EXPECT_DOUBLE_EQ(plays[1]->startPosition(), plays[0]->position());
    EXPECT_EQ(h.currentScreen(), S::SECTION_OPENING);
}

// The recording sound system with every stop logged in order, across players.
class StopLoggingSound : public plat::SoundSystem {
  public:
    // Passes every call on to the inner recorder, whose list of plays therefore stays complete;
    // only the channels handed out are wrapped.
    explicit StopLoggingSound(std::shared_ptr<plat::RecordingSound> inner)
        : inner_(std::move(inner)) {}

    std::shared_ptr<plat::Sound> effect(const std::string& id) override {
        return inner_->effect(id);
    }
    std::shared_ptr<plat::SoundLoad> loadMusic(const std::string& path,
                                               plat::SoundLoadHandlers handlers) override {
        return inner_->loadMusic(path, std::move(handlers));
    }
    std::shared_ptr<plat::SoundChannel> play(const std::shared_ptr<plat::Sound>& sound,
                                             double startMs, double volume,
                                             std::function<void()> onEnd) override {
        auto channel = inner_->play(sound, startMs, volume, std::move(onEnd));
        // A null channel from the inner system stays null, so a caller sees a refused play just as
        // it would without the wrapper.
        return channel ? std::make_shared<Logged>(channel, sound->name(), stops) : nullptr;
    }
    void poll() override { inner_->poll(); }

    // Shared with each channel handed out, so that stops of different players land in one list in
    // the order they happen, and a channel that outlives this object can still write to it.
    std::shared_ptr<std::vector<std::string>> stops = std::make_shared<std::vector<std::string>>();

  private:
    class Logged : public plat::SoundChannel {
      public:
        Logged(std::shared_ptr<plat::SoundChannel> c, std::string name,
               std::shared_ptr<std::vector<std::string>> log)
            : c_(std::move(c)), name_(std::move(name)), log_(std::move(log)) {}
        double position() const override { return c_->position(); }
        double volume() const override { return c_->volume(); }
        void setVolume(double v) override { c_->setVolume(v); }
        void stop() override {
            // Asked before the inner stop, after which the channel no longer counts as playing.
            // Stopping a channel that has already ended or been stopped adds no entry.
            if (c_->playing()) log_->push_back(name_);
            c_->stop();
        }
        bool playing() const override { return c_->playing(); }

      private:
        std::shared_ptr<plat::SoundChannel> c_;
        std::string name_;
        std::shared_ptr<std::vector<std::string>> log_;
    };
    std::shared_ptr<plat::RecordingSound> inner_;
};

TEST(Switcher, BackgroundPausesEffectsBeforeMusicAndResumesInTheSameOrder) {
    AppOptions o;
    // Leaves the app unstarted until the logging sound system is in place, so that channels opened
    // during start-up are wrapped too.
    o.boot = false;
    AppHarness h(o);
    // The pointer to the recorder is made with an empty owner: it never deletes the recorder,
    // which belongs to the harness, and is valid only as long as the harness lives.
    auto logging = std::make_shared<StopLoggingSound>(
        std::shared_ptr<plat::RecordingSound>(std::shared_ptr<void>(), &h.sound()));
    h.backend().setSound(logging);
    h.boot();
    GameEvent done(GameEvent::GAME_OPENING_LOAD_COMPLETE);
    EventManager::instance().trigger(done);
    h.advanceFrames(2);  // the menu track loads
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound000();
    ASSERT_EQ(h.sound().playing().size(), 2u);
    // The effect's name is read from the recorder. Were it the menu track, the order checked below
    // would mean nothing, hence the assertion that follows.
    const std::string effect = h.sound().lastPlay()->soundName();
    ASSERT_NE(effect, "resource/music/menu.mp3");
    // Leaves only the resumed plays for the second check. The log of stops is not cleared, so a
    // stop before the app went to the background would fail the first one.
    h.sound().clearPlays();

    h.backend().deactivate();
    h.advanceFrames(1);
    EXPECT_EQ(*logging->stops, (std::vector<std::string>{effect, "resource/music/menu.mp3"}));

    h.backend().activate();
    h.advanceFrames(1);
    std::vector<std::string> resumed;
    for (const auto& play : h.sound().plays()) resumed.push_back(play->soundName());
    EXPECT_EQ(resumed, (std::vector<std::string>{effect, "resource/music/menu.mp3"}));
}

TEST(Switcher, LeavingScreensFreesTheirDisplayObjects) {
    AppHarness h;
    requestNext(h, S::SECTION_MENU);
    // Counted on the menu, where the walk also ends, so both counts cover the same screen. The
    // lobby is visited twice on the way, and a screen that leaves objects behind raises the second
    // count.
    const long start = plat::DisplayObject::liveCount();
    for (const char* s : {S::SECTION_LOBBY, S::SECTION_CONNECTING, S::SECTION_BATTLE,
                          S::SECTION_LOBBY, S::SECTION_MENU}) {
        requestNext(h, s);
    }
    h.advanceFrames(2);
    EXPECT_EQ(plat::DisplayObject::liveCount(), start);
}

TEST(Switcher, ScreenLeftDuringItsOwnDispatchIsDroppedAfterIt) {
    AppHarness h;
    requestNext(h, S::SECTION_MENU);
    // A weak pointer, because a shared one held here would itself keep the menu alive. The menu
    // must last until its dispatch returns and be gone once the request is done.
    std::weak_ptr<QXZSectionBase> menu = h.sectionAll()->currentScreen();
    requestNext(h);  // dispatched on the menu itself; the switch runs inside
    EXPECT_TRUE(menu.expired());
    EXPECT_EQ(h.currentScreen(), S::SECTION_LOBBY);
}

}  // namespace
