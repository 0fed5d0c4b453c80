// One headless frame of the battle screen in its busiest phase: both piles' chips in
// flight, the phase banner sliding in, the decision countdown running, against the local
// game server in-process. Reported beside the 16.7 ms budget of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include "GameConfig.h"
#include "event/GameEvent.h"
#include "gameserver/DuelRoutes.h"
#include "gameserver/GameServer.h"
#include "item/DecisionTiemr.h"
#include "item/MsgGameStatus.h"
#include "model/GameTable.h"
#include "model/PlayerInfo.h"
#include "module/EnemyModule.h"
#include "module/PlayerModule.h"
#include "platform/core/Trace.h"
#include "platform/display/Clip.h"
#include "platform/tween/TweenService.h"
#include "section/SectionAll.h"
#include "section/SectionBattle.h"
#include "support/AppHarness.h"
#include "ui/PlayerActionAll.h"

namespace {

constexpr const char* kUuid = "0123456789ABCDEF";
constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr int kAntes = 6;          // a raise of six antes: 1.5 s of chips
constexpr int kChipFrames = 90;    // frames the chips of one raise fly
constexpr int kBannerFrames = 12;  // the banner's 0.15 s slide, and a little rest

struct Match {
    std::shared_ptr<gs::GameServer> server = std::make_shared<gs::GameServer>();
    std::unique_ptr<testing_support::AppHarness> h;
    std::shared_ptr<PlayerModule> player;
    std::shared_ptr<EnemyModule> enemy;
    std::shared_ptr<MsgGameStatus> banner;
    std::shared_ptr<DecisionTiemr> countdown;

    Match() {
        server->addPlayer(kUuid, "Bench");
        server->updatePlayer(kUuid, [](gs::PlayerState& p) { p.coin = 50000; });
        gs::DealFix fix;
        fix.whosTurn1 = 0;  // the player first: the countdown runs
        fix.enemyMaxMultiple1 = 3;
        server->fixNextDeal(fix);
        testing_support::AppOptions o;
        o.server = server;
        o.storedTexts = {{"FIRST_SIGN_IN", "FIRST_SIGN_IN"}, {"UUID", kUuid}};
        h = std::make_unique<testing_support::AppHarness>(o);
        for (int i = 0; i < 1200 && !GameConfig::game_iapKey; ++i) h->advanceFrames(1);
        h->tap("screens/*/bg");
        GameEvent toLobby(GameEvent::GAME_EVENT, GameEvent::GAME_NEXT_SECTION_EVENT);
        h->sectionAll()->currentScreen()->dispatchEvent(toLobby);
        h->advanceFrames(1);
        h->tap("screens/lobby/tableList/scrollArea/content/rows/table_1");
        // Up to the player's first decision of round one.
        for (int i = 0; i < 60 * 60; ++i) {
            h->advanceFrames(1);
            auto bar =
                std::dynamic_pointer_cast<PlayerActionAll>(h->find("screens/battle/actionBar"));
            if (bar && bar->visible() && bar->actions()->visible()) break;
        }
        player = std::dynamic_pointer_cast<PlayerModule>(h->find("screens/battle/player"));
        enemy = std::dynamic_pointer_cast<EnemyModule>(h->find("screens/battle/enemy"));
        banner = std::dynamic_pointer_cast<MsgGameStatus>(h->find("screens/battle/status"));
        countdown = std::dynamic_pointer_cast<DecisionTiemr>(h->find("screens/battle/timer"));
        if (!player || !enemy || !banner || !countdown)
            throw std::runtime_error("the battle screen did not come up");
    }

    // Six antes onto each pile, the banner sliding in again, the countdown from the top.
    void arm(int frame) {
        const double bet = GameConfig::game_table ? GameConfig::game_table->bet : 100;
        if (frame % kChipFrames == 0) {
            player->fnGameStart();
            enemy->fnGameStart();
            player->m_nCoin(kAntes * bet);
            enemy->m_nCoin(kAntes * bet);
            countdown->fnStartDecision(10);
        }
        if (frame % kBannerFrames == 0) {
            auto& tweens = *h->backend().tweens();
            banner->banner()->setX(-800);
            tweens.to(banner->banner(), 150, {{"x", 0}}, "easeOutExpo");
            banner->strip()->setX(720);
            tweens.to(banner->strip(), 150, {{"x", 0}}, "easeOutExpo");
        }
    }
};

void BM_BattleBusiestFrame(benchmark::State& state) {
    plat::setTraceSink([](const std::string&) {});
    Match m;
    int frame = 0;
    double total = 0;
    double tweens = 0;
    int ticking = 0;
    for (auto _ : state) {
        m.arm(frame++);
        tweens += static_cast<double>(m.h->backend().tweens()->count());
        ticking += m.countdown->ticking() ? 1 : 0;
        const auto t0 = std::chrono::steady_clock::now();
        m.h->advanceFrames(1);
        const auto t1 = std::chrono::steady_clock::now();
        const double s = std::chrono::duration<double>(t1 - t0).count();
        total += s;
        state.SetIterationTime(s);
    }
    const double meanMs = total * 1000.0 / static_cast<double>(state.iterations());
    state.counters["frame_ms"] = meanMs;
    state.counters["share_of_16.7ms"] = meanMs / kBudgetMs;
    // How busy the frames were: tweens running per frame, and the countdown's share.
    state.counters["tweens_per_frame"] = tweens / static_cast<double>(state.iterations());
    state.counters["countdown_share"] = ticking / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BattleBusiestFrame)->UseManualTime()->Iterations(900);

}  // namespace

BENCHMARK_MAIN();
