#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../lobby/LobbyWorld.h"
#include "Enum/EnumStatus.h"
#include "gameserver/DuelRoutes.h"
#include "item/BtnCall.h"
#include "module/EnemyModule.h"
#include "module/PlayerModule.h"
#include "platform/core/ScriptedRandom.h"
#include "platform/display/Stage.h"
#include "section/SectionBattle.h"
#include "ui/PlayerActionAll.h"
#include "ui/PlayerStatusFooter.h"
#include "ui/ResultPanel.h"

// A duel against the local game server: the deal and the opponent's caps fixed on the
// server, every random draw of the client fixed.
namespace battletest {

using lobbytest::row;
using S = EnumStatus;

// Cards by rank (0 the two ... 12 the ace) and suit.
inline int card(int rank, int suit) {
    return rank * 4 + suit;
}
inline constexpr int kJoker = 52;

inline const std::string kBattle = "screens/battle/";

// Four aces against a hand without a pair; the player acts first in both rounds.
inline gs::DealFix winningDeal() {
    gs::DealFix fix;
    fix.playerCards = {card(12, 0), card(12, 1), card(12, 2), card(12, 3), card(11, 0)};
    fix.enemyCards = {card(0, 0), card(2, 1), card(4, 2), card(6, 3), card(9, 0)};
    fix.enemyPick = std::vector<int>{card(9, 0), card(6, 3)};
    fix.enemyExchange = std::vector<int>{};
    fix.enemyMaxMultiple1 = 3;
    fix.enemyMaxMultiple2 = 6;
    fix.whosTurn1 = 0;
    fix.whosTurn2 = 0;
    return fix;
}

// The same cards the other way round: the player loses at the showdown.
inline gs::DealFix losingDeal() {
    gs::DealFix fix = winningDeal();
    std::swap(fix.playerCards, fix.enemyCards);
    fix.enemyPick = std::vector<int>{card(12, 0), card(12, 1)};
    return fix;
}

// The client's random source gives r for every draw: with 0.5 the opponent never folds by
// chance, waits the middle of its delays and raises to the top half of its range.
inline testing_support::AppOptions withRandom(double r) {
    testing_support::AppOptions o;
    o.headless.random = std::make_shared<plat::ScriptedRandom>(std::vector<double>{r});
    return o;
}

struct Battle : lobbytest::World {
    explicit Battle(std::int64_t coins = 50000, double r = 0.5)
        : lobbytest::World(coins, withRandom(r)) {}
    // With options of the test's own (a window size, say); withRandom gives the usual draws.
    explicit Battle(testing_support::AppOptions o, std::int64_t coins = 50000)
        : lobbytest::World(coins, std::move(o)) {}

    // The tables as the lobby shows them; table 1 (ante 100) is the one played.
    static constexpr int kTable = 1;
    static constexpr double kAnte = 100;
    // Display objects alive in the lobby before the match.
    long lobbyObjects = 0;

    SectionBattle* battle() {
        return dynamic_cast<SectionBattle*>(h->sectionAll()->currentScreen().get());
    }
    std::string status() {
        auto* b = battle();
        return b ? b->fnGameStatus() : "";
    }

    // Runs frames until the condition holds or maxMs pass; false on the latter.
    bool runUntil(const std::function<bool()>& done, std::int64_t maxMs = 60000) {
        const std::int64_t end = now() + maxMs;
        while (!done()) {
            if (now() >= end) return false;
            h->advanceFrames(1);
        }
        return true;
    }
    bool runUntilStatus(const std::string& s, std::int64_t maxMs = 60000) {
        return runUntil([&] { return status() == s; }, maxMs);
    }
    // Runs until the status has been set and its gap has ended (its handler ran).
    bool runPastStatus(const std::string& s, std::int64_t maxMs = 60000) {
        return runUntil([&] { return status() != s && !status().empty(); }, maxMs);
    }

    // From start-up to the battle screen with the deal fixed.
    void enterMatch(const gs::DealFix& fix) {
        server->fixNextDeal(fix);
        startUp();
        lobbyObjects = h->liveObjectsBesideTopBar();
        ASSERT_TRUE(h->tap(row(kTable)));
        ASSERT_TRUE(runUntil([&] { return battle() != nullptr; }, 10000));
    }

    template <class T>
    std::shared_ptr<T> part(const std::string& name) {
        return std::dynamic_pointer_cast<T>(h->find(kBattle + name));
    }
    std::shared_ptr<PlayerModule> player() { return part<PlayerModule>("player"); }
    std::shared_ptr<EnemyModule> enemy() { return part<EnemyModule>("enemy"); }
    std::shared_ptr<PlayerActionAll> bar() { return part<PlayerActionAll>("actionBar"); }
    std::shared_ptr<PlayerStatusFooter> footer() { return part<PlayerStatusFooter>("footer"); }
    std::shared_ptr<ResultPanel> result() { return part<ResultPanel>("result"); }

    // A finger's tap on the centre of the object: false when it is hidden or covered there.
    bool tapObject(const plat::DisplayObjectPtr& target) {
        if (!target || !target->stage()) return false;
        auto stage = h->backend().stage();
        const auto bounds = target->getBounds(stage.get());
        const double x = bounds.x + bounds.width / 2;
        const double y = bounds.y + bounds.height / 2;
        bool reaches = false;
        for (auto n = stage->hitObjectAt(x, y); n; n = n->parent()) {
            if (n == target) {
                reaches = true;
                break;
            }
        }
        if (!reaches) return false;
        h->backend().tap(x, y);
        h->advanceFrames(1);
        return true;
    }

    nlohmann::json lastRequest(int route) {
        auto list = server->requestsTo(route);
        return list.empty() ? nlohmann::json() : list.back().fields;
    }
    std::size_t requestCount(int route) { return server->requestsTo(route).size(); }
};

// The player's turn: the action bar up and open to taps, the player's turn sign lit.
inline bool playerTurn(Battle& w) {
    auto bar = w.bar();
    auto p = w.player();
    return bar && p && bar->visible() && bar->actions()->visible() &&
           bar->actions()->mouseChildren() && p->turnSign()->visible();
}

// The player's exchange turn: the status is the exchange's and its OK button is shown.
inline bool exchangeTurn(Battle& w) {
    auto ok = w.bar() ? w.bar()->okButton() : nullptr;
    return w.status() == EnumStatus::STATUS_BUYING && ok && ok->visible();
}

inline void waitPlayerTurn(Battle& w) {
    ASSERT_TRUE(w.runUntil([&] { return playerTurn(w); })) << "status " << w.status();
}

// Waits for the player's turn and taps Call.
inline void call(Battle& w) {
    waitPlayerTurn(w);
    ASSERT_TRUE(w.tapObject(w.bar()->callButton())) << "call";
}

}  // namespace battletest
