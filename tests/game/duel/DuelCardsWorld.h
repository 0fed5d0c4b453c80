#pragma once
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GameConfig.h"
#include "event/GameEvent.h"
#include "event/PokerEvent.h"
#include "gameserver/GameServer.h"
#include "item/Poker.h"
#include "model/GameTable.h"
#include "model/OpenBetInfo.h"
#include "platform/backend/headless/RecordingSound.h"
#include "platform/core/ScriptedRandom.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "support/AppHarness.h"
#include "util/EventManager.h"

// The app headless on its virtual clock, with the duel's parts laid straight on the stage.
// With a server, the start-up has signed the player in, so the cards' own request reaches
// the local game server.
namespace duelcards {

inline constexpr const char* kUuid = "0123456789ABCDEF";

struct World {
    std::shared_ptr<gs::GameServer> server;
    std::shared_ptr<plat::ScriptedRandom> random;
    std::unique_ptr<testing_support::AppHarness> h;
    std::vector<std::string> errors;
    std::vector<std::string> events;

    explicit World(bool withServer = false, std::vector<double> randoms = {0.5}) {
        testing_support::AppOptions o;
        random = std::make_shared<plat::ScriptedRandom>(randoms);
        o.headless.random = random;
        if (withServer) {
            server = std::make_shared<gs::GameServer>();
            server->addPlayer(kUuid, "Tester");
            o.server = server;
            o.storedTexts = {{"FIRST_SIGN_IN", "FIRST_SIGN_IN"}, {"UUID", kUuid}};
        }
        h = std::make_unique<testing_support::AppHarness>(o);
        if (withServer) {
            for (int i = 0; i < 1200 && !GameConfig::game_iapKey; ++i) h->advanceFrames(1);
        }
        auto table = std::make_shared<GameTable>();
        table->bet = 100;
        table->max_ratio1 = 3;
        table->max_ratio2 = 6;
        table->time_pick = 5;
        table->time_buying = 7;
        table->time_result = 9;
        GameConfig::game_table = table;
        auto open = std::make_shared<OpenBetInfo>();
        open->game_id = 4242;
        GameConfig::game_openBetInfo = open;
        EventManager::instance().register_(
            GameEvent::GAME_ERROR_MESSAGE_EVENT, plat::Listener::fn([this](plat::Event& e) {
                auto& g = static_cast<GameEvent&>(e);
                if (auto* s = std::any_cast<std::string>(&g.m_eventArgs)) errors.push_back(*s);
            }));
    }

    // Puts a part on top of everything, at a stage position.
    template <class T>
    std::shared_ptr<T> place(std::shared_ptr<T> part, double x = 0, double y = 0) {
        part->setPosition(x, y);
        h->backend().stage()->addChild(part);
        return part;
    }

    // Records the details of "POKER_EVENT" and "GAME_EVENT" that reach a dispatcher, with
    // the time they came.
    void listen(const std::shared_ptr<plat::EventDispatcher>& on) {
        auto rec = plat::Listener::fn([this](plat::Event& e) {
            if (auto* z = dynamic_cast<ZoBasicEvent*>(&e))
                events.push_back(z->detail() + "@" + std::to_string(now()));
        });
        on->addEventListener(PokerEvent::POKER_EVENT, rec);
        on->addEventListener(GameEvent::GAME_EVENT, rec);
    }
    std::vector<std::string> details() const {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(e.substr(0, e.find('@')));
        return out;
    }

    std::int64_t now() const { return h->backend().nowMs(); }
    void advance(std::int64_t ms) { h->advanceMs(ms); }
    void advanceTo(std::int64_t ms) { h->advanceMs(ms - now()); }

    // A tap through hit-testing at the centre of a card's face.
    void tapCard(const std::shared_ptr<Poker>& card) {
        auto at = card->face()->localToGlobal({0, 0});
        h->backend().tap(at.x, at.y);
        h->advanceFrames(1);
    }

    int effects(const std::string& id) const {
        int n = 0;
        for (const auto& play : h->sound().plays()) n += play->soundName() == id ? 1 : 0;
        return n;
    }
};

inline std::vector<int32_t> indexes(const std::vector<std::shared_ptr<Poker>>& cards) {
    std::vector<int32_t> out;
    for (const auto& c : cards) out.push_back(c->m_nCardIndex());
    return out;
}

}  // namespace duelcards
