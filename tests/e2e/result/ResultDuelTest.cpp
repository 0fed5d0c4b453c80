// Whole duels against the local game server up to their result: the double-up won and lost,
// its time-out, its history across restarts, a level-up, and the three ways on.
#include <gtest/gtest.h>

#include "../battle/BattleWorld.h"
#include "Double/DoublePlayerStatusFooter.h"
#include "Double/DoubleView.h"
#include "Enum/EnumLocalSave.h"
#include "gameserver/Catalogue.h"
#include "gameserver/DoubleRoutes.h"
#include "item/BtnCall.h"
#include "item/DecisionTiemr.h"
#include "item/Poker.h"
#include "lib/QuenboCoin.h"
#include "lib/QuenboExpSmall.h"
#include "lib/ResultPanelCoin.h"
#include "lib/TxtLangTransfer.h"
#include "model/GameTable.h"
#include "model/OpenBetInfo.h"
#include "model/SecondBetInfo.h"
#include "module/EnemyModule.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"
#include "platform/storage/MemoryKeyValueStore.h"
#include "ui/LevelUpPanel.h"
#include "ui/PlayerActionAll.h"
#include "ui/PlayerStatusFooter.h"
#include "ui/ResultPanelExpBar.h"
#include "ui/UnCompletePanel.h"
#include "util/LocalSaver.h"

using battletest::Battle;
using battletest::call;
using battletest::card;
using battletest::winningDeal;

namespace {

const std::string kResult = battletest::kBattle + "result/";

// The player checks and calls through both rounds and wins at the showdown; returns when
// the result panel's bar has filled.
void playToResult(Battle& w, const gs::DealFix& fix = winningDeal()) {
    w.enterMatch(fix);
    call(w);
    call(w);
    ASSERT_TRUE(w.runUntil([&] { return battletest::exchangeTurn(w); }));
    ASSERT_TRUE(w.tapObject(w.bar()->okButton()));
    call(w);
    call(w);
    ASSERT_TRUE(w.runUntil([&] { return w.result() && w.result()->visible(); }));
    ASSERT_TRUE(w.runUntil([&] { return !w.result()->m_mcMask->visible(); }, 5000));
}

std::shared_ptr<DoubleView> doubleView(Battle& w) {
    return w.result()->m_coDoublePanel;
}

// Taps Double and waits for the options to light.
void openDouble(Battle& w) {
    ASSERT_TRUE(w.h->tap(kResult + "panel/btn_double/EN"));
    ASSERT_TRUE(w.runUntil([&] { return doubleView(w)->m_arOptions[0]->mouseEnabled(); }, 3000));
}

// Everything the server holds is what the client and both footers show.
void expectBalancesAgree(Battle& w) {
    const auto p = w.server->player(lobbytest::kUuid);
    EXPECT_EQ(w.clientCoins(), static_cast<double>(p->coin));
    EXPECT_EQ(w.footer()->coin()->m_nCoinValue, static_cast<double>(p->coin));
    EXPECT_EQ(doubleView(w)->m_coFooter->m_coCoin->m_nCoinValue, static_cast<double>(p->coin));
}

std::string record() {
    return LocalSaver::instance().getText(EnumLocalSave::DOUBLE_RECORD).value_or("<none>");
}

TEST(ResultDuel, AWonDuelsDoubleUpWonPaysTheMultipleIntoTheFooter) {
    Battle w;
    playToResult(w);
    const double stake = GameConfig::game_2ndBetInfo->winlose;
    ASSERT_GT(stake, 0);
    EXPECT_TRUE(w.result()->m_txtSyetemCommissionMsg->visible());
    openDouble(w);
    const auto before = w.server->player(lobbytest::kUuid)->coin;
    w.server->fixNextDoubleCard(card(5, 3));  // a black card
    ASSERT_TRUE(w.h->tap(kResult + "double/panel/black"));
    ASSERT_TRUE(w.runUntil([&] { return !doubleView(w)->visible(); }, 10000));
    EXPECT_EQ(w.server->player(lobbytest::kUuid)->coin, before + static_cast<std::int64_t>(stake));
    expectBalancesAgree(w);
    EXPECT_EQ(w.requestCount(gs::DOUBLE_BET), 1u);
    EXPECT_EQ(record(), std::to_string(card(5, 3)));
    // Inside the limits other and the lobby stay; again is dark and nothing counts down.
    EXPECT_FALSE(w.result()->m_coDecisionTime->clock()->visible());
    w.h->tap(kResult + "panel/btn_again/EN");
    w.h->advanceFrames(2);
    EXPECT_EQ(w.h->currentScreen(), EnumSection::SECTION_BATTLE);
    ASSERT_TRUE(w.h->tap(kResult + "panel/btn_other/EN"));
}

TEST(ResultDuel, AWonDuelsDoubleUpLostTakesTheStakeAndTheFooterFollows) {
    Battle w;
    playToResult(w);
    const double stake = GameConfig::game_2ndBetInfo->winlose;
    openDouble(w);
    const auto before = w.server->player(lobbytest::kUuid)->coin;
    w.server->fixNextDoubleCard(battletest::kJoker);
    ASSERT_TRUE(w.h->tap(kResult + "double/panel/red"));
    ASSERT_TRUE(w.runUntil([&] { return !doubleView(w)->visible(); }, 10000));
    EXPECT_EQ(w.server->player(lobbytest::kUuid)->coin, before - static_cast<std::int64_t>(stake));
    expectBalancesAgree(w);
    EXPECT_EQ(doubleView(w)->m_coCoin->m_nCoinValue, 0);
}

TEST(ResultDuel, TheDoubleUpsTimeOutChoosesTheJokerAndAWinAboveTheLimitLeadsToTheLobby) {
    Battle w;
    playToResult(w);
    openDouble(w);
    w.server->fixNextDoubleCard(battletest::kJoker);
    ASSERT_TRUE(w.runUntil([&] { return w.requestCount(gs::DOUBLE_BET) == 1; }, 12000));
    EXPECT_EQ(w.lastRequest(gs::DOUBLE_BET)["bet_option"], 1);
    EXPECT_EQ(doubleView(w)->m_txtResult->text(), "x50");
    ASSERT_TRUE(w.runUntil([&] { return !doubleView(w)->visible(); }, 10000));
    expectBalancesAgree(w);
    // Fifty times the winnings lie above the table's limit: the panel asks to leave.
    ASSERT_GT(w.clientCoins(), GameConfig::game_table->limit_max);
    EXPECT_TRUE(w.h->showsText(TxtLangTransfer::PLEASE_EXIT_TABLE()));
    ASSERT_TRUE(w.h->tap("message/panel/btn_ok"));
    w.h->advanceFrames(2);
    EXPECT_EQ(w.h->currentScreen(), EnumSection::SECTION_LOBBY);
}

TEST(ResultDuel, ALevelReachedShowsTheLevelUpSheetAndTheNewLevel) {
    Battle w;
    // Five short of level 2: the win's experience passes the mark.
    w.server->updatePlayer(lobbytest::kUuid, [](gs::PlayerState& p) {
        p.level = 1;
        p.exp = gs::catalogue::nextExp(1) - 5;
    });
    playToResult(w);
    const auto p = w.server->player(lobbytest::kUuid);
    ASSERT_EQ(p->level, 2);
    auto sheet = w.result()->m_coLevelUp;
    EXPECT_TRUE(sheet->visible());
    EXPECT_EQ(GameConfig::game_playerInfo->level(), 2);
    EXPECT_EQ(w.result()->m_coExpBar->lv->m_nExp, 2);
    EXPECT_EQ(w.result()->m_coExpBar->exp->m_nExp, p->exp);
    ASSERT_TRUE(w.h->tap(kResult + "levelUp/panel/btn_ok"));
    EXPECT_FALSE(sheet->visible());
    ASSERT_TRUE(w.h->tap(kResult + "panel/btn_lobby/EN"));
    w.h->advanceFrames(2);
    EXPECT_EQ(w.h->currentScreen(), EnumSection::SECTION_LOBBY);
}

TEST(ResultDuel, AgainMeetsTheSameOpponentAndOtherAnotherThroughMatchmaking) {
    for (bool again : {true, false}) {
        SCOPED_TRACE(again);
        Battle w;
        playToResult(w);
        const std::string enemy = GameConfig::game_openBetInfo->enemy_uuid;
        const auto opened = w.requestCount(gs::GAME_OPEN_BET);
        w.server->fixNextDeal(winningDeal());
        ASSERT_TRUE(w.h->tap(kResult + (again ? "panel/btn_again/EN" : "panel/btn_other/EN")));
        w.h->advanceFrames(2);
        EXPECT_EQ(w.h->currentScreen(), EnumSection::SECTION_CONNECTING);
        ASSERT_TRUE(w.runUntil([&] { return w.battle() != nullptr; }, 15000));
        ASSERT_EQ(w.requestCount(gs::GAME_OPEN_BET), opened + 1);
        const auto sent = w.lastRequest(gs::GAME_OPEN_BET);
        if (again) {
            EXPECT_EQ(sent["assign"], enemy);
            EXPECT_EQ(GameConfig::game_openBetInfo->enemy_uuid, enemy);
        } else {
            EXPECT_EQ(sent["exclude"], enemy);
            EXPECT_NE(GameConfig::game_openBetInfo->enemy_uuid, enemy);
        }
    }
}

TEST(ResultDuel, TheCountdownsEndPlaysAgainInsideTheLimits) {
    Battle w;
    playToResult(w);
    const int before = GameConfig::change_enemy_remind;
    ASSERT_TRUE(
        w.runUntil([&] { return w.h->currentScreen() == EnumSection::SECTION_CONNECTING; }, 12000));
    EXPECT_TRUE(GameConfig::bAgain);
    EXPECT_EQ(GameConfig::change_enemy_remind, before - 1);
}

TEST(ResultDuel, TheLobbyButtonLeavesTheTableAndFreesTheBattleScreen) {
    Battle w;
    playToResult(w);
    // A double-up played before, its history strip and count included.
    w.h->advanceMs(1000);
    openDouble(w);
    ASSERT_TRUE(w.h->tap(kResult + "double/panel/spade"));
    ASSERT_TRUE(w.runUntil([&] { return !doubleView(w)->visible(); }, 10000));
    const long lobbyObjects = w.lobbyObjects;
    ASSERT_TRUE(w.h->tap(kResult + "panel/btn_lobby/EN"));
    w.h->advanceFrames(2);
    EXPECT_EQ(w.h->currentScreen(), EnumSection::SECTION_LOBBY);
    EXPECT_FALSE(GameConfig::game_table);
    // Nothing of the match runs on, and every display object of it is freed.
    w.h->advanceMs(10000);
    EXPECT_EQ(w.h->currentScreen(), EnumSection::SECTION_LOBBY);
    EXPECT_EQ(w.h->liveObjectsBesideTopBar(), lobbyObjects);
}

// A match given up in the background is settled by the server as lost and reported with the
// next sign-in; the menu hands those fields to the unfinished-match panel.
TEST(ResultDuel, AnUnfinishedMatchsResultIsShownOnceByTheUnfinishedMatchPanel) {
    Battle w;
    // Two short of level 2: even the loss's experience reaches it.
    w.server->updatePlayer(lobbytest::kUuid, [](gs::PlayerState& p) {
        p.level = 1;
        p.exp = gs::catalogue::nextExp(1) - 2;
    });
    w.enterMatch(winningDeal());
    ASSERT_TRUE(w.runUntil([&] { return playerTurn(w); }));
    w.h->backend().deactivate();
    w.h->advanceFrames(1);
    w.h->advanceMs(21000);
    w.h->backend().activate();
    w.h->advanceFrames(5);
    ASSERT_TRUE(w.h->tap("message/panel/btn_ok"));
    w.h->advanceMs(1000);
    auto& p = *GameConfig::game_playerInfo;
    ASSERT_LT(p.uncomplete_winlose(), 0);
    ASSERT_GT(p.reward_coin() + p.reward_diamond(), 0);
    EXPECT_EQ(p.level(), 2);

    auto panel = plat::create<UnCompletePanel>();
    std::dynamic_pointer_cast<plat::Container>(w.h->find("screens"))->addChild(panel);
    panel->fnDisplay(p.uncomplete_winlose(), p.reward_coin(), p.reward_diamond());
    EXPECT_TRUE(panel->visible());
    EXPECT_TRUE(panel->m_coLevelUp->visible());
    EXPECT_EQ(p.uncomplete_winlose(), 0);
    EXPECT_EQ(p.reward_coin(), 0);
    EXPECT_EQ(p.reward_diamond(), 0);
    ASSERT_TRUE(w.tapObject(panel->m_coLevelUp->m_btnOk));
    EXPECT_FALSE(panel->m_coLevelUp->visible());
    panel->fnDestory();
}

}  // namespace
