// The desktop client drawn off-screen with SDL's software renderer (450 x 800):
// - a frame of the opening screen, the nickname panel and the lobby with something on the
//   screen changed every frame, as a share of the 16.7 ms frame budget;
// - 600 frames of a still screen, the processor time per frame;
// - ten seconds of the opening screen with its blinking prompt, processor time a second;
// - the process's anonymous resident memory after start-up, the lobby and matchmaking
//   (this process also holds the local game server; see scripts/bench for the client's).
#include <benchmark/benchmark.h>

#include <functional>

#include "DesktopWorld.h"
#include "platform/backend/sdl/SdlRenderer.h"

namespace {

using benchworld::DesktopWorld;
using benchworld::kBudgetMs;

enum Screen { Opening = 0, Nickname = 1, Lobby = 2 };

bool reach(DesktopWorld& w, int screen) {
    switch (screen) {
        case Opening:
            return w.toOpening();
        case Nickname:
            return w.toNickname();
        default:
            return w.toLobby();
    }
}

std::unique_ptr<DesktopWorld> worldAt(benchmark::State& state, int screen) {
    auto w = std::make_unique<DesktopWorld>(screen == Nickname);
    if (!reach(*w, screen)) {
        state.SkipWithError("the screen was not reached");
        return nullptr;
    }
    return w;
}

// Anonymous resident memory along a session: registered first so that nothing of the
// other benchmarks is counted.
void BM_ResidentMemory(benchmark::State& state) {
    for (auto _ : state) {
        DesktopWorld w(false);
        state.counters["startup_anon_MB"] = benchworld::statusKb("RssAnon") / 1024.0;
        if (!w.toLobby()) return state.SkipWithError("no lobby");
        state.counters["lobby_anon_MB"] = benchworld::statusKb("RssAnon") / 1024.0;
        if (!w.toMatchmaking()) return state.SkipWithError("no matchmaking");
        w.frames(120);
        state.counters["match_anon_MB"] = benchworld::statusKb("RssAnon") / 1024.0;
        state.counters["match_rss_MB"] = benchworld::statusKb("VmRSS") / 1024.0;
    }
}

BENCHMARK(BM_ResidentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every frame moves the whole screen by a pixel and back, so every frame must be drawn.
void BM_FrameChangedEveryFrame(benchmark::State& state) {
    auto w = worldAt(state, static_cast<int>(state.range(0)));
    if (!w) return;
    auto root = w->stage().getChildAt(0);
    const double x0 = root->x();
    double totalMs = 0;
    int n = 0;
    for (auto _ : state) {
        root->setX(n % 2 ? x0 : x0 + 1);
        totalMs += w->timedFrameMs();
        ++n;
    }
    root->setX(x0);
    state.counters["objects"] = w->backend().renderer().drawnCount();
    state.counters["budget_%"] = n ? 100 * totalMs / n / kBudgetMs : 0;
}
BENCHMARK(BM_FrameChangedEveryFrame)
    ->ArgName("opening0_nickname1_lobby2")
    ->Arg(Opening)
    ->Arg(Nickname)
    ->Arg(Lobby)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

// A screen where nothing moves: the frame loop still runs 60 times a second.
void BM_StillScreen600Frames(benchmark::State& state) {
    auto w = worldAt(state, static_cast<int>(state.range(0)));
    if (!w) return;
    double cpu = 0;
    int frames = 0;
    const auto presents0 = w->backend().presentCount();
    for (auto _ : state) {
        const double c0 = benchworld::cpuMs();
        w->frames(600);
        cpu += benchworld::cpuMs() - c0;
        frames += 600;
    }
    state.counters["presents"] = static_cast<double>(w->backend().presentCount() - presents0);
    state.counters["cpu_ms_per_frame"] = cpu / frames;
    state.counters["budget_%"] = 100 * cpu / frames / kBudgetMs;
}
BENCHMARK(BM_StillScreen600Frames)
    ->ArgName("nickname1_lobby2")
    ->Arg(Nickname)
    ->Arg(Lobby)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The opening screen of a returning player after its start-up chain: only the prompt blinks.
// QUENBO_DRAW_SHOTS=DIR saves the last frame as DIR/opening.png.
void BM_OpeningBlinkSecond(benchmark::State& state) {
    auto w = worldAt(state, Opening);
    if (!w) return;
    double cpu = 0;
    int seconds = 0;
    for (auto _ : state) {
        const double c0 = benchworld::cpuMs();
        w->frames(600);
        cpu += benchworld::cpuMs() - c0;
        seconds += 10;
    }
    benchworld::saveShot(*w, "opening.png");
    state.counters["cpu_ms_a_second"] = cpu / seconds;
}
BENCHMARK(BM_OpeningBlinkSecond)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
