#pragma once
// The app booted against the local game server, as a player meets it from the first frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../ScreenReads.h"
#include "event/GameEvent.h"
#include "gameserver/GameServer.h"
#include "gameserver/RouteTable.h"
#include "platform/backend/headless/RecordingSound.h"
#include "platform/display/DisplayTree.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "section/SectionAll.h"
#include "section/SectionOpening.h"
#include "support/AppHarness.h"
#include "ui/NicknamePanel.h"
#include "util/EventManager.h"

namespace startup {

using testing_support::AppHarness;
using testing_support::AppOptions;

inline constexpr const char* kKnownUuid = "00112233AABBCCDD";
// Paths below the switcher.
inline constexpr const char* kScreen = "screens/*";
inline constexpr const char* kForm = "screens/*/nickname/form";

// Counts the triggers of a bus name.
struct BusProbe : plat::Object {
    int count = 0;
    void on(plat::Event&) { ++count; }
};

class StartupTest : public ::testing::Test {
  protected:
    std::shared_ptr<gs::GameServer> server = std::make_shared<gs::GameServer>();
    std::unique_ptr<AppHarness> app;
    std::shared_ptr<BusProbe> loadComplete = plat::create<BusProbe>();
    std::shared_ptr<BusProbe> skipped = plat::create<BusProbe>();

    AppOptions firstRun() {
        AppOptions o;
        o.server = server;
        return o;
    }
    // A device that signed up before: the store holds its identifier and the first sign-in.
    AppOptions laterRun(const std::string& uuid = kKnownUuid, const std::string& nickname = "Ann") {
        if (!server->player(uuid)) server->addPlayer(uuid, nickname, "iOS");
        AppOptions o = firstRun();
        o.storedTexts = {{"UUID", uuid}, {"FIRST_SIGN_IN", "FIRST_SIGN_IN"}};
        return o;
    }

    AppHarness& start(AppOptions o) {
        app.reset();
        app = std::make_unique<AppHarness>(std::move(o));
        listen();
        return *app;
    }
    // Counts "GAME_OPENING_LOAD_COMPLETE". The switcher's handler, first in the list,
    // removes itself while the trigger runs, and the bus then skips the entry that moved
    // into its place: a stand-in takes that place so that the probe hears every trigger.
    void listen() {
        loadComplete->count = 0;
        auto& bus = EventManager::instance();
        bus.register_(GameEvent::GAME_OPENING_LOAD_COMPLETE,
                      plat::bind(skipped.get(), &BusProbe::on));
        bus.register_(GameEvent::GAME_OPENING_LOAD_COMPLETE,
                      plat::bind(loadComplete.get(), &BusProbe::on));
    }
    // Long enough for every call of the chain that is not held up.
    void settle(int frames = 40) { app->advanceFrames(frames); }

    std::shared_ptr<SectionOpening> opening() const {
        auto all = app->sectionAll();
        return all ? std::dynamic_pointer_cast<SectionOpening>(all->currentScreen()) : nullptr;
    }
    bool shows(const std::string& path) const { return e2etest::shows(*app, path); }
    std::string text(const std::string& path) const {
        auto field = std::dynamic_pointer_cast<plat::TextField>(app->find(path));
        return field ? field->text() : "<no text field at " + path + ">";
    }
    std::vector<std::string> routesSent() const {
        std::vector<std::string> out;
        for (const auto& r : server->requests()) out.emplace_back(gs::routeText(r.route));
        return out;
    }
    std::size_t sent(gs::Route route) const { return server->requestsTo(route).size(); }
    std::vector<std::string> effects() const {
        std::vector<std::string> out;
        for (const auto& p : app->sound().plays()) out.push_back(p->soundName());
        return out;
    }
    std::string errorPanelText() const { return text("error/panel/txt_msg"); }

    // Types into the nickname entry as a player would: focus it, clear it, type.
    void typeNickname(const std::string& name) {
        ASSERT_TRUE(app->tap(std::string(kForm) + "/txt_input"));
        auto field = std::dynamic_pointer_cast<plat::TextField>(
            app->find(std::string(kForm) + "/txt_input"));
        ASSERT_TRUE(field);
        while (field->deleteLastChar()) {
        }
        app->backend().stage()->queueText(name);
        app->advanceFrames(1);
    }
    void tickConsent() {
        auto tick = app->find(std::string(kForm) + "/regulation/check");
        ASSERT_TRUE(tick);
        if (!tick->visible()) {
            ASSERT_TRUE(app->tap(std::string(kForm) + "/regulation"));
        }
        ASSERT_TRUE(tick->visible());
    }
    bool tapOk() { return app->tap(std::string(kForm) + "/EN"); }
};

}  // namespace startup
