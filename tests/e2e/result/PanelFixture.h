#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameConfig.h"
#include "event/GameEvent.h"
#include "lib/net/JsonObject.h"
#include "model/GameTable.h"
#include "model/OpenBetInfo.h"
#include "model/PlayerInfo.h"
#include "model/PlayerRecord.h"
#include "platform/backend/headless/RecordingSound.h"
#include "platform/display/Container.h"
#include "platform/display/Stage.h"
#include "support/AppHarness.h"
#include "util/EventManager.h"

// The app booted without a server, with the records of a signed-in player and a table filled
// as the server would fill them, so that a panel can be built and driven on the stage.
namespace resulttest {

struct PanelFixture : ::testing::Test {
    std::unique_ptr<testing_support::AppHarness> h;
    std::vector<std::string> busSeen;

    void SetUp() override {
        h = std::make_unique<testing_support::AppHarness>();
        setPlayer(3, 80, 100);
        JsonValue table = {{"id", 1},           {"bet", 100},        {"max_ratio1", 3},
                           {"max_ratio2", 3},   {"limit_min", 1000}, {"limit_max", 100000},
                           {"time_pick", 5},    {"time_1st_bet", 5}, {"time_buying", 5},
                           {"time_2nd_bet", 5}, {"time_result", 5}};
        GameConfig::game_table = std::make_shared<GameTable>(table);
        GameConfig::change_enemy_remind = 5;  // as the matchmaking screen draws it
    }
    void TearDown() override { h.reset(); }

    void setPlayer(int level, int exp, int nextExp, double coin = 5000) {
        JsonValue reply = {{"result", 1},
                           {"token", "T0KEN"},
                           {"nickname", "Tester"},
                           {"coin", coin},
                           {"diamond", 7},
                           {"level", level},
                           {"exp", exp},
                           {"next_exp", nextExp},
                           {"player_record", {{"win", 2}, {"lose", 1}, {"rate", 66.7}}}};
        GameConfig::game_playerInfo = std::make_shared<PlayerInfo>(JsonValue(reply.dump()));
    }
    // What the battle screen copies into the player right after it fills the result panel.
    void settlePlayer(int level, int exp, int nextExp) {
        auto& p = *GameConfig::game_playerInfo;
        p.level(level);
        p.exp(exp);
        p.next_exp(nextExp);
    }

    void onStage(const plat::DisplayObjectPtr& node) { h->backend().stage()->addChild(node); }
    // In the switcher's screen layer, where a screen's parts lie: the overlays stay above.
    void inScreens(const plat::DisplayObjectPtr& node) {
        std::dynamic_pointer_cast<plat::Container>(h->find("screens"))->addChild(node);
    }

    // A finger's tap on the centre of the object: false when something else lies on top.
    bool tap(const plat::DisplayObjectPtr& target) {
        if (!target || !target->stage()) return false;
        const auto& stage = h->backend().stage();
        const auto b = target->getBounds(stage.get());
        const double x = b.x + b.width / 2, y = b.y + b.height / 2;
        bool reaches = false;
        for (auto n = stage->hitObjectAt(x, y); n; n = n->parent()) reaches |= n == target;
        if (!reaches) return false;
        h->backend().tap(x, y);
        h->advanceFrames(1);
        return true;
    }

    // Whether the effect or track of that name was played since the last clearPlays().
    bool played(const std::string& name) {
        for (const auto& c : h->sound().plays()) {
            if (c->soundName() == name) return true;
        }
        return false;
    }

    void listenBus(const char* name) {
        EventManager::instance().register_(
            name, plat::Callback<plat::Event&>::fn(
                      [this, n = std::string(name)](plat::Event&) { busSeen.push_back(n); }));
    }
};

// Collects the details of the "GAME_EVENT"s that reach a node.
struct Details {
    std::vector<std::string> seen;
    void on(const plat::DisplayObjectPtr& node) {
        node->addEventListener(GameEvent::GAME_EVENT, plat::Listener::fn([this](plat::Event& e) {
                                   if (auto* g = dynamic_cast<GameEvent*>(&e))
                                       seen.push_back(g->detail());
                               }));
    }
};

}  // namespace resulttest
