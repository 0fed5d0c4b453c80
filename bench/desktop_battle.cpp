// The battle screen drawn off-screen with SDL's software renderer (450 x 800) in its busiest
// phase: the player's first decision, the countdown running, chips and banner tweens in
// flight. The whole screen is moved by a pixel every frame so that every frame is drawn in
// full; reported as a share of the 16.7 ms frame budget. And ten seconds of that phase as it
// plays, drawn only where the screen changes by itself: processor time a second.
#include <benchmark/benchmark.h>

#include "DesktopWorld.h"
#include "item/DecisionTiemr.h"
#include "item/MsgGameStatus.h"
#include "module/EnemyModule.h"
#include "module/PlayerModule.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/display/Clip.h"
#include "platform/tween/TweenService.h"
#include "section/SectionBattle.h"
#include "ui/PlayerActionAll.h"

namespace {

using benchworld::DesktopWorld;
using benchworld::kBudgetMs;

// Up to the battle screen's first decision of the player; false when it never comes.
bool toDecision(DesktopWorld& w) {
    if (!w.toLobby() || !w.toMatchmaking()) return false;
    for (int i = 0; i < 60 * 60; ++i) {
        w.frames(1);
        auto bar = std::dynamic_pointer_cast<PlayerActionAll>(w.find("screens/battle/actionBar"));
        if (bar && bar->visible() && bar->actions()->visible()) return true;
    }
    return false;
}

struct BusiestPhase {
    std::shared_ptr<PlayerModule> player;
    std::shared_ptr<EnemyModule> enemy;
    std::shared_ptr<MsgGameStatus> banner;
    std::shared_ptr<DecisionTiemr> countdown;

    explicit BusiestPhase(DesktopWorld& w)
        : player(std::dynamic_pointer_cast<PlayerModule>(w.find("screens/battle/player"))),
          enemy(std::dynamic_pointer_cast<EnemyModule>(w.find("screens/battle/enemy"))),
          banner(std::dynamic_pointer_cast<MsgGameStatus>(w.find("screens/battle/status"))),
          countdown(std::dynamic_pointer_cast<DecisionTiemr>(w.find("screens/battle/timer"))) {}
    bool found() const { return player && enemy && banner && countdown; }

    // Chips of six antes onto both piles every 1.5 s, the banner sliding in every 0.2 s.
    void beforeFrame(DesktopWorld& w, int n) {
        if (n % 90 == 0) {
            player->m_nCoin(600);
            enemy->m_nCoin(600);
            countdown->fnStartDecision(10);
        }
        if (n % 12 == 0) {
            banner->banner()->setX(-800);
            w.backend().platform().tweens->to(banner->banner(), 150, {{"x", 0}}, "easeOutExpo");
        }
    }
};

void BM_BattleDrawn(benchmark::State& state) {
    DesktopWorld w(false);
    if (!toDecision(w)) return state.SkipWithError("the battle screen did not come up");
    BusiestPhase phase(w);
    if (!phase.found()) return state.SkipWithError("the battle screen's parts are missing");
    auto root = w.stage().getChildAt(0);
    const double x0 = root->x();
    double totalMs = 0;
    int n = 0;
    for (auto _ : state) {
        phase.beforeFrame(w, n);
        root->setX(n % 2 ? x0 : x0 + 1);
        totalMs += w.timedFrameMs();
        ++n;
    }
    root->setX(x0);
    state.counters["objects"] = w.backend().renderer().drawnCount();
    state.counters["frame_ms"] = n ? totalMs / n : 0;
    state.counters["budget_%"] = n ? 100 * totalMs / n / kBudgetMs : 0;
}
BENCHMARK(BM_BattleDrawn)->Unit(benchmark::kMillisecond)->Iterations(600);

// QUENBO_DRAW_SHOTS=DIR saves the last frame as DIR/battle.png.
void BM_BattleBusiestSecond(benchmark::State& state) {
    DesktopWorld w(false);
    if (!toDecision(w)) return state.SkipWithError("the battle screen did not come up");
    BusiestPhase phase(w);
    if (!phase.found()) return state.SkipWithError("the battle screen's parts are missing");
    double cpu = 0;
    int seconds = 0;
    for (auto _ : state) {
        const double c0 = benchworld::cpuMs();
        for (int n = 0; n < 600; ++n) {
            phase.beforeFrame(w, n);
            w.frames(1);
        }
        cpu += benchworld::cpuMs() - c0;
        seconds += 10;
    }
    benchworld::saveShot(w, "battle.png");
    state.counters["cpu_ms_a_second"] = cpu / seconds;
}
BENCHMARK(BM_BattleBusiestSecond)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
