#pragma once
#include <functional>
#include <string>
#include <vector>

#include "../battle/BattleWorld.h"
#include "Double/DoubleView.h"
#include "Protocol.h"
#include "item/BtnCall.h"
#include "item/CoinIAP.h"
#include "item/GameTopBar.h"
#include "platform/backend/headless/InProcessHttpClient.h"
#include "ui/LevelUpPanel.h"
#include "ui/PlayerActionAll.h"
#include "ui/ResultPanel.h"

// One player's way through the game, step by step: start-up, the menu, the lobby, a duel
// called through to its result and a double-up. Each step is a wait for what the player
// waits for and then the tap they make; a step gives false when what it waits for never
// comes.
namespace proof {

using battletest::Battle;
using battletest::card;
using battletest::losingDeal;
using battletest::winningDeal;

inline const std::string kResult = battletest::kBattle + "result/";

struct Driver {
    Battle& w;
    // Frames stop as soon as this holds (a step then gives true at once).
    std::function<bool()> stop = [] { return false; };
    // Called before each frame a step runs.
    std::function<void()> beforeFrame = [] {};

    bool until(const std::function<bool()>& done, std::int64_t maxMs = 60000) {
        const std::int64_t end = w.now() + maxMs;
        while (!stop() && !done()) {
            if (w.now() >= end) return false;
            beforeFrame();
            w.h->advanceFrames(1);
        }
        return true;
    }

    bool playerTurn() { return battletest::playerTurn(w); }

    // Up to the opening screen's start tap: the start-up chain has run.
    bool startUp() {
        if (!until([&] { return GameConfig::game_iapKey != nullptr; }, 30000)) return false;
        if (stop()) return true;
        auto top = w.h->sectionAll()->topBar();
        until([&] { return !top->coinIAP()->rolling(); }, 2000);
        return true;
    }
    bool toLobby() {
        if (stop()) return true;
        if (!w.h->tap("screens/*/bg")) return false;
        if (!until([&] { return w.h->currentScreen() == EnumSection::SECTION_MENU; }, 5000))
            return false;
        if (stop()) return true;
        w.next(EnumSection::SECTION_LOBBY);
        return until([&] { return w.h->currentScreen() == EnumSection::SECTION_LOBBY; }, 5000);
    }
    bool openTable(int table = Battle::kTable) {
        if (stop()) return true;
        if (!w.h->tap(battletest::row(table))) return false;
        return until([&] { return w.battle() != nullptr; }, 15000);
    }
    bool call() {
        if (!until([&] { return playerTurn(); })) return false;
        if (stop()) return true;
        return w.tapObject(w.bar()->callButton());
    }
    bool keepCards() {
        if (!until([&] { return battletest::exchangeTurn(w); })) return false;
        if (stop()) return true;
        return w.tapObject(w.bar()->okButton());
    }
    // The result panel up and its bar filled; a level-up sheet closed with its OK.
    bool toResult() {
        if (!until([&] { return w.result() && w.result()->visible(); })) return false;
        if (stop()) return true;
        if (!until([&] { return !w.result()->m_mcMask->visible(); }, 5000)) return false;
        if (stop() || !w.result()->m_coLevelUp->visible()) return true;
        return w.h->tap(kResult + "levelUp/panel/btn_ok");
    }
    // Both rounds called through, the cards kept.
    bool playDuel() { return call() && call() && keepCards() && call() && call() && toResult(); }
    bool openDouble() {
        if (stop()) return true;
        if (!w.h->tap(kResult + "panel/btn_double/EN")) return false;
        return until(
            [&] {
                auto d = w.result() ? w.result()->m_coDoublePanel : nullptr;
                return d && d->m_arOptions[0]->mouseEnabled();
            },
            3000);
    }
    // Black on the double-up, then until its view has closed.
    bool doubleUp(int drawn) {
        if (stop()) return true;
        w.server->fixNextDoubleCard(drawn);
        if (!w.h->tap(kResult + "double/panel/black")) return false;
        return until([&] { return !w.result()->m_coDoublePanel->visible(); }, 10000);
    }
    // From the result panel by its lobby button and the back key to the menu; the bank box
    // tapped, its collect answered; then the lobby again and the table.
    bool collectBetweenDuels() {
        if (!w.h->tap(kResult + "panel/btn_lobby/EN")) return false;
        if (!until([&] { return w.h->currentScreen() == EnumSection::SECTION_LOBBY; }, 10000))
            return false;
        w.h->backKey();
        if (!until([&] { return w.h->currentScreen() == EnumSection::SECTION_MENU; }, 10000))
            return false;
        const auto sent = w.server->requestsTo(gs::USER_REFILL).size();
        if (!w.h->tap("screens/menu/bank/EN")) return false;
        if (!until([&] { return w.server->requestsTo(gs::USER_REFILL).size() > sent; }, 5000))
            return false;
        until([&] { return false; }, 500);
        w.next(EnumSection::SECTION_LOBBY);
        if (!until([&] { return w.h->currentScreen() == EnumSection::SECTION_LOBBY; }, 10000))
            return false;
        return openTable();
    }
    // "Other" on the result panel: the next duel's matchmaking, then its battle screen.
    bool nextDuel() {
        if (stop()) return true;
        auto* before = w.battle();
        if (!w.h->tap(kResult + "panel/btn_other/EN")) return false;
        return until([&] { return w.battle() != nullptr && w.battle() != before; }, 20000);
    }

    // Until every request has had its answer, the loading overlay has gone and the top
    // bar's coin figure has rolled to its end.
    bool settled() {
        auto coin = w.h->sectionAll()->topBar()->coinIAP();
        return until(
            [&] { return w.h->http().inFlight() == 0 && !w.shows("loading") && !coin->rolling(); },
            5000);
    }
    // Until a request of the route beyond the first `sent` has gone out and been answered.
    bool answered(int route, std::size_t sent) {
        return until([&] { return w.server->requestsTo(route).size() > sent; }, 5000) && settled();
    }
    // From the result panel by its lobby button and the back key to the menu.
    bool resultToMenu() {
        if (!w.h->tap(kResult + "panel/btn_lobby/EN")) return false;
        if (!until([&] { return w.h->currentScreen() == EnumSection::SECTION_LOBBY; }, 10000))
            return false;
        w.h->backKey();
        return until([&] { return w.h->currentScreen() == EnumSection::SECTION_MENU; }, 10000) &&
               settled();
    }
    // The menu's bank box tapped, its collect answered.
    bool collectBank() {
        const auto sent = w.server->requestsTo(gs::USER_REFILL).size();
        return w.h->tap("screens/menu/bank/EN") && answered(gs::USER_REFILL, sent);
    }
    // The menu's coin-back box tapped where the menu has it (the box tapped last goes to the
    // upper layer, a bank tap puts it in the lower one).
    bool tapVault() {
        for (const char* at :
             {"screens/menu/upperLayer/coinBack/art/EN", "screens/menu/lowerLayer/coinBack/art/EN",
              "screens/menu/coinBack/art/EN"}) {
            if (w.h->find(at)) return w.h->tap(at);
        }
        return false;
    }
    // The vault tapped, its withdrawal answered.
    bool withdrawVault() {
        const auto sent = w.server->requestsTo(gs::COIN_BACK_WITHDRAW).size();
        return tapVault() && answered(gs::COIN_BACK_WITHDRAW, sent);
    }
    // The top bar's coin button, the offer of that many diamonds and Yes to its question;
    // the exchange answered, the panel closed.
    bool exchange(int diamonds) {
        if (!w.h->tap("topBar/coinIAP/btn")) return false;
        const auto sent = w.server->requestsTo(gs::USER_EXCHANGE).size();
        if (!w.h->tap("gainCoin/offer_" + std::to_string(diamonds) + "/btn") ||
            !w.h->tap("message/panel/btn_yes") || !answered(gs::USER_EXCHANGE, sent))
            return false;
        return w.h->tap("gainCoin/panel/btn_close") && !w.shows("gainCoin");
    }
    // The menu's battle box to the lobby, then the table.
    bool menuToTable(int table = Battle::kTable) {
        if (!w.h->tap("screens/menu/battle/EN")) return false;
        if (!until([&] { return w.h->currentScreen() == EnumSection::SECTION_LOBBY; }, 10000))
            return false;
        return openTable(table);
    }
};

// Requests of the route that went through the transport (the log keeps the encrypted
// bodies: the cipher is deterministic, so equal bodies are equal requests).
inline std::vector<plat::HttpRequest> sentTo(testing_support::AppHarness& h, int route) {
    std::vector<plat::HttpRequest> out;
    const std::string& path = Protocol::ROUTE[static_cast<std::size_t>(route)];
    for (const auto& r : h.http().requests()) {
        if (r.url.size() >= path.size() &&
            r.url.compare(r.url.size() - path.size(), path.size(), path) == 0)
            out.push_back(r);
    }
    return out;
}

}  // namespace proof
