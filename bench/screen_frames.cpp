// Headless frames of the lobby and the menu as the player sees them (everything of the
// screen that runs, runs), and start-up to the lobby's table list against the local game
// server in this process, with the development build's short splash: frames on the virtual
// clock and milliseconds of real time. Frames are reported beside the 16.7 ms budget.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <stdexcept>

#include "Enum/EnumSection.h"
#include "GameConfig.h"
#include "event/GameEvent.h"
#include "gameserver/GameServer.h"
#include "item/CoinIAP.h"
#include "item/GameTopBar.h"
#include "platform/core/Trace.h"
#include "section/SectionAll.h"
#include "support/AppHarness.h"

namespace {

constexpr const char* kUuid = "0123456789ABCDEF";
constexpr double kBudgetMs = 1000.0 / 60.0;
const std::string kFirstRow = "screens/lobby/tableList/scrollArea/content/rows/table_1";

struct App {
    std::shared_ptr<gs::GameServer> server = std::make_shared<gs::GameServer>();
    std::unique_ptr<testing_support::AppHarness> h;

    explicit App(bool development = false) {
        server->addPlayer(kUuid, "Bench");
        testing_support::AppOptions o;
        o.server = server;
        o.developmentBuild = development;
        o.storedTexts = {{"FIRST_SIGN_IN", "FIRST_SIGN_IN"}, {"UUID", kUuid}};
        o.boot = false;
        h = std::make_unique<testing_support::AppHarness>(o);
    }
    bool inLobby() {
        auto row = h->find(kFirstRow);
        return h->currentScreen() == EnumSection::SECTION_LOBBY && row && row->stage();
    }
    // Boot, then each tap as soon as its screen takes it; the frames it took, or -1.
    int toLobby() {
        h->boot();
        int frames = 1;
        for (; frames < 600 && !inLobby(); ++frames) {
            const auto screen = h->currentScreen();
            if (screen == EnumSection::SECTION_OPENING && GameConfig::game_iapKey) {
                h->tap("screens/*/bg");
            } else if (screen == EnumSection::SECTION_MENU) {
                GameEvent e(GameEvent::GAME_EVENT, GameEvent::GAME_NEXT_SECTION_EVENT);
                e.m_eventArgs = EnumSection::SECTION_LOBBY;
                h->sectionAll()->currentScreen()->dispatchEvent(e);
            }
            h->advanceFrames(1);
        }
        return inLobby() ? frames : -1;
    }
    void toMenu() {
        h->boot();
        for (int i = 0; i < 1200 && !GameConfig::game_iapKey; ++i) h->advanceFrames(1);
        if (!h->tap("screens/*/bg") || h->currentScreen() != EnumSection::SECTION_MENU)
            throw std::runtime_error("the menu did not come up");
    }
};

void timeFrames(benchmark::State& state, App& app) {
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        app.h->advanceFrames(1);
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        total += s;
        state.SetIterationTime(s);
    }
    const double meanMs = total * 1000.0 / static_cast<double>(state.iterations());
    state.counters["frame_ms"] = meanMs;
    state.counters["share_of_16.7ms"] = meanMs / kBudgetMs;
    state.counters["objects"] = static_cast<double>(plat::DisplayObject::liveCount());
}

void BM_LobbyFrame(benchmark::State& state) {
    plat::setTraceSink([](const std::string&) {});
    App app;
    if (app.toLobby() < 0) return state.SkipWithError("the lobby did not come up");
    app.h->advanceFrames(120);  // the rows' arrival settled; the top bar's loops run on
    timeFrames(state, app);
}
BENCHMARK(BM_LobbyFrame)->UseManualTime()->Iterations(900);

void BM_MenuFrame(benchmark::State& state) {
    plat::setTraceSink([](const std::string&) {});
    App app;
    try {
        app.toMenu();
    } catch (const std::exception& e) {
        return state.SkipWithError(e.what());
    }
    app.h->advanceFrames(120);
    timeFrames(state, app);
}
BENCHMARK(BM_MenuFrame)->UseManualTime()->Iterations(900);

// From the app's first frame to the lobby's rows on the stage, the splash of the
// development build, every reply of the start-up chain and the two screen changes included.
void BM_StartupToTableList(benchmark::State& state) {
    plat::setTraceSink([](const std::string&) {});
    double frames = 0, ms = 0;
    for (auto _ : state) {
        // The platform's own start (the art catalogue, the settings) counts too.
        const auto t0 = std::chrono::steady_clock::now();
        App app(true);
        const int n = app.toLobby();
        const double took =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count();
        if (n < 0) return state.SkipWithError("the lobby did not come up");
        frames += n;
        ms += took;
        state.PauseTiming();
        app.h.reset();
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["frames"] = frames / runs;
    state.counters["wall_ms"] = ms / runs;
}
BENCHMARK(BM_StartupToTableList)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
