// The battle screen drawn off-screen with SDL's software renderer (450 x 800) in its busiest
// phase: the player's first decision, the countdown running, chips and banner tweens in
// flight. The whole screen is moved by a pixel every frame so that every frame is drawn in
// full; reported as a share of the 16.7 ms frame budget.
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

void BM_BattleDrawn(benchmark::State& state) {
    DesktopWorld w(false);
    if (!toDecision(w)) return state.SkipWithError("the battle screen did not come up");
    auto player = std::dynamic_pointer_cast<PlayerModule>(w.find("screens/battle/player"));
    auto enemy = std::dynamic_pointer_cast<EnemyModule>(w.find("screens/battle/enemy"));
    auto banner = std::dynamic_pointer_cast<MsgGameStatus>(w.find("screens/battle/status"));
    auto countdown = std::dynamic_pointer_cast<DecisionTiemr>(w.find("screens/battle/timer"));
    if (!player || !enemy || !banner || !countdown)
        return state.SkipWithError("the battle screen's parts are missing");
    auto root = w.stage().getChildAt(0);
    const double x0 = root->x();
    auto& tweens = *w.backend().platform().tweens;
    double totalMs = 0;
    int n = 0;
    for (auto _ : state) {
        // Chips of six antes onto both piles every 1.5 s, the banner sliding in every 0.2 s.
        if (n % 90 == 0) {
            player->m_nCoin(600);
            enemy->m_nCoin(600);
            countdown->fnStartDecision(10);
        }
        if (n % 12 == 0) {
            banner->banner()->setX(-800);
            tweens.to(banner->banner(), 150, {{"x", 0}}, "easeOutExpo");
        }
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

}  // namespace

BENCHMARK_MAIN();
