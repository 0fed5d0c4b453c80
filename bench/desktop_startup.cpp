// Start-up of a returning player in the desktop client as the window runs it: frames at the
// wall clock's 60 a second, the client's own HTTP client talking to the local game server
// over loopback, a development build (no splash). From the first frame to the lobby's rows
// drawn, the start text tapped as soon as the start-up chain is through and the lobby asked
// for from the menu at once: wall time and frames, and the frames from the tap.
#include <benchmark/benchmark.h>

#include <chrono>

#include "DesktopWorld.h"

namespace {

using benchworld::DesktopWorld;

const std::string kFirstRow = "screens/lobby/tableList/scrollArea/content/rows/table_1";

void BM_StartupOverLoopback(benchmark::State& state) {
    double ms = 0, frames = 0, afterTap = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        DesktopWorld w(false, 450, 800, true);
        int n = 1, tappedAt = -1;
        auto inLobby = [&] {
            auto row = w.find(kFirstRow);
            return w.screen() == EnumSection::SECTION_LOBBY && row && row->stage();
        };
        for (; n < 1200 && !inLobby(); ++n) {
            const auto screen = w.screen();
            if (screen == EnumSection::SECTION_OPENING && GameConfig::game_iapKey && tappedAt < 0) {
                if (w.queueTap("screens/*/bg")) tappedAt = n;
            } else if (screen == EnumSection::SECTION_MENU) {
                GameEvent e(GameEvent::GAME_EVENT, GameEvent::GAME_NEXT_SECTION_EVENT);
                e.m_eventArgs = EnumSection::SECTION_LOBBY;
                w.find("screens/*")->dispatchEvent(e);
            }
            w.realFrame(t0);
        }
        const double took =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count();
        if (!inLobby()) return state.SkipWithError("the lobby did not come up");
        ms += took;
        frames += n;
        afterTap += n - tappedAt;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["wall_ms"] = ms / runs;
    state.counters["frames"] = frames / runs;
    state.counters["frames_from_tap"] = afterTap / runs;
}
BENCHMARK(BM_StartupOverLoopback)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
