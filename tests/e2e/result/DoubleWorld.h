#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Double/DoubleView.h"
#include "Enum/EnumLocalSave.h"
#include "GameConfig.h"
#include "e2e/lobby/LobbyWorld.h"
#include "gameserver/DuelRoutes.h"
#include "gameserver/ServerCall.h"
#include "model/GameTable.h"
#include "model/OpenBetInfo.h"
#include "model/PlayerInfo.h"
#include "model/PlayerRecord.h"
#include "platform/backend/headless/RecordingSound.h"
#include "platform/display/Container.h"
#include "ui/ResultPanel.h"
#include "util/LocalSaver.h"

// The app against the local server, signed in and in the lobby, with a match of table 1
// played on the server's side as a duel would play it, and the result panel filled with its
// settlement as the battle screen fills it.
namespace resulttest {

struct DoubleWorld : lobbytest::World {
    std::shared_ptr<ResultPanel> panel;
    nlohmann::json settled;

    explicit DoubleWorld(std::int64_t coins = 50000, testing_support::AppOptions o = {})
        : lobbytest::World(coins, std::move(o)) {}

    std::string token() { return *GameConfig::game_playerInfo->token(); }

    // Opens a match at table 1 and ends it in the first round: the player raises one unit
    // and the opponent folds (won), or the player folds (lost).
    void playMatch(bool win) {
        gs::DealFix fix;
        fix.whosTurn1 = 0;
        server->fixNextDeal(fix);
        const auto open =
            gstest::call(*server, "/game/open_bet",
                         {{"token", token()}, {"table_id", 1}, {"assign", ""}, {"exclude", ""}});
        ASSERT_EQ(open["result"], 1);
        const auto cards = open["player_cards"].get<std::vector<int>>();
        ASSERT_EQ(gstest::call(*server, "/game/pick",
                               {{"token", token()},
                                {"game_id", open["game_id"]},
                                {"player_pick", {cards[0], cards[1]}}})["result"],
                  1);
        nlohmann::json report = {{"token", token()}, {"game_id", open["game_id"]}};
        report["actions"] = win ? nlohmann::json{"raise", "fold"} : nlohmann::json{"fold"};
        report["player_mutiple"] = win ? 1 : 0;
        report["enemy_mutiple"] = 0;
        report["fold"] = win ? 1 : 0;
        settled = gstest::call(*server, "/game/first_bet", report);
        ASSERT_EQ(settled["result"], 2);
        // What the lobby and the battle screen hold by the time the result panel shows.
        GameConfig::game_openBetInfo = std::make_shared<OpenBetInfo>(JsonValue(open.dump()));
        GameConfig::game_table = (*GameConfig::game_tableList)[0];
        GameConfig::game_playerInfo->coin(settled["player_coin"].get<double>());
    }

    // The result panel of that match, as the battle screen shows it.
    void showResult() {
        panel = plat::create<ResultPanel>();
        panel->setName("result");
        panel->setPosition(360, 500);
        std::dynamic_pointer_cast<plat::Container>(h->find("screens"))->addChild(panel);
        auto& p = *GameConfig::game_playerInfo;
        const int gain = settled["level"] == p.level()
                             ? settled["exp"].get<int>() - int(p.exp())
                             : int(p.next_exp() - p.exp()) + settled["exp"].get<int>();
        panel->fnDisplayPanel(settled["winlose"].get<double>(), gain, settled["level"], 0,
                              settled["reward_coin"].get<double>(), settled["reward_diamond"]);
        p.level(settled["level"].get<double>());
        p.exp(settled["exp"].get<double>());
        p.next_exp(settled["next_exp"].get<double>());
        GameConfig::game_playerRecord(
            std::make_shared<PlayerRecord>(JsonValue(settled["player_record"].dump())));
        h->advanceMs(600);  // the fill
    }

    bool played(const std::string& name) {
        for (const auto& c : h->sound().plays()) {
            if (c->soundName() == name) return true;
        }
        return false;
    }
    std::string view(const std::string& part) { return "screens/result/double/" + part; }
    std::shared_ptr<DoubleView> doubleView() { return panel->m_coDoublePanel; }
    // Frames enough for the calls queued now to have their replies.
    void replies() { h->advanceFrames(10); }
    std::vector<nlohmann::json> bets() {
        std::vector<nlohmann::json> out;
        for (const auto& r : server->requestsTo(gs::DOUBLE_BET)) out.push_back(r.fields);
        return out;
    }
    std::string record() {
        return LocalSaver::instance().getText(EnumLocalSave::DOUBLE_RECORD).value_or("<none>");
    }
};

}  // namespace resulttest
