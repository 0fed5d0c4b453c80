/*
 * Gives the tests of the duel's side parts a fixture in which time, chance and sound are under the
 * test's control. SetUp clears the shared game state, builds the backend and then fills GameConfig
 * with a table, a player and an open bet; TearDown clears it all again. A test scripts the random
 * source, records a part, advances the clock and compares the collected events.
 */
#pragma once
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "GameConfig.h"
#include "event/PokerEvent.h"
#include "handler/QXZMusicHandler.h"
#include "handler/QXZSoundHandler.h"
#include "handler/QuenboFontNumberLoadHandler.h"
#include "model/GameTable.h"
#include "model/OpenBetInfo.h"
#include "model/PlayerInfo.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/RecordingSound.h"
#include "platform/core/ScriptedRandom.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenService.h"
#include "util/EventManager.h"

namespace duel_sides_test {

// A headless platform on the virtual clock with a scripted random source, a table of ante
// 100 and a signed-in player, for the duel's side parts.
class DuelSidesWorld : public ::testing::Test {
  protected:
    // GameConfig and the event manager outlive a single test, so they are reset before anything is
    // filled in; resetting later would wipe the table and player set below.
    void SetUp() override {
        GameConfig::fnResetForTest();
        EventManager::instance().destroy();
        random = std::make_shared<plat::ScriptedRandom>(std::vector<double>{0.0});
        plat::HeadlessOptions options;
        options.random = random;
        backend = std::make_unique<plat::HeadlessBackend>(options);
        sound = std::make_shared<plat::RecordingSound>();
        backend->setSound(sound);
        QXZSoundHandler::fnResetForTest();
        QXZMusicHandler::fnResetForTest();
        QuenboFontNumberLoadHandler::fnResetForTest();
        auto table = std::make_shared<GameTable>();
        table->bet = 100;
        table->max_ratio1 = 4;
        table->max_ratio2 = 6;
        table->time_1st_bet = 10;
        table->time_2nd_bet = 10;
        table->time_buying = 5;
        table->time_pick = 5;
        GameConfig::game_table = table;
        GameConfig::game_playerInfo = std::make_shared<PlayerInfo>();
        GameConfig::game_playerInfo->coin(5000);
        GameConfig::game_playerInfo->diamond(7);
        auto openBet = std::make_shared<OpenBetInfo>();
        openBet->game_id = 4321;
        GameConfig::game_openBetInfo = openBet;
        GameConfig::appPause = false;
        // Taken last, so objects made during the set-up are part of the baseline and a test can
        // compare the count after dropping its own.
        liveBefore = plat::DisplayObject::liveCount();
    }

    // The shared state is cleared while the backend still exists, and the backend goes last.
    void TearDown() override {
        EventManager::instance().destroy();
        QXZSoundHandler::fnResetForTest();
        QXZMusicHandler::fnResetForTest();
        QuenboFontNumberLoadHandler::fnResetForTest();
        GameConfig::fnResetForTest();
        backend.reset();
    }

    void advanceMs(std::int64_t ms) { backend->advanceMs(ms); }

    // How many times an effect was played.
    int plays(const std::string& id) const {
        int n = 0;
        for (const auto& p : sound->plays()) n += p->soundName() == id ? 1 : 0;
        return n;
    }

    // Records every "POKER_EVENT" dispatched on a part as "detail" or "detail k".
    template <class T>
    void record(const std::shared_ptr<T>& part) {
        // The listener keeps a plain pointer to the fixture, so a recorded part must not dispatch
        // after the test has ended.
        part->addEventListener(PokerEvent::POKER_EVENT, plat::Listener::fn([this](plat::Event& e) {
                                   auto& p = static_cast<PokerEvent&>(e);
                                   std::string line = p.detail();
                                   // A fold carries no payload and gives its bare detail, while a
                                   // raise of 3 units gives "POKER_ENEMY_RAISE_EVENT 3". The
                                   // payload must be an int, as any_cast throws on any other type.
                                   if (p.m_eventArgs.has_value())
                                       line +=
                                           " " + std::to_string(std::any_cast<int>(p.m_eventArgs));
                                   events.push_back(line);
                               }));
    }

    // Shared with the backend, so a test can script new draws after the set-up.
    std::shared_ptr<plat::ScriptedRandom> random;
    std::unique_ptr<plat::HeadlessBackend> backend;
    std::shared_ptr<plat::RecordingSound> sound;
    std::vector<std::string> events;
    long liveBefore = 0;
};

}  // namespace duel_sides_test
