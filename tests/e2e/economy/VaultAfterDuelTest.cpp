// The vault filled by a duel lost on the battle screen, then emptied from the menu.
#include <gtest/gtest.h>

#include <string>

#include "../battle/BattleWorld.h"
#include "CoinBack/CoinBackView.h"
#include "gameserver/EconomyRoutes.h"
#include "item/GameTopBar.h"
#include "lib/QuenboCoin.h"
#include "lib/QuenboDiamond.h"
#include "platform/display/TextField.h"
#include "item/BtnFold.h"
#include "ui/PlayerActionAll.h"

using battletest::Battle;
using battletest::card;

namespace {

TEST(VaultAfterDuel, AFoldedDuelFillsTheVaultAndTheMenuPaysItOut) {
    Battle w;
    // Set before the match is entered, so that the fold is reckoned with this pool and this skill
    // level.
    w.server->updatePlayer(lobbytest::kUuid, [](gs::PlayerState& p) {
        p.coinBackPool = 990;  // from earlier losses
        p.skills[5] = 20;      // 20 % of a lost pile comes back
    });
    gs::DealFix fix;
    fix.playerCards = {card(0, 0), card(2, 1), card(4, 2), card(6, 3), card(9, 0)};
    fix.whosTurn1 = 0;
    w.enterMatch(fix);
    // Being visible isn't enough: until mouseChildren is on, the buttons inside the actions take
    // no taps.
    ASSERT_TRUE(w.runUntil([&] {
        auto bar = w.bar();
        return bar && bar->visible() && bar->actions()->visible() && bar->actions()->mouseChildren();
    }));
    ASSERT_TRUE(w.tapObject(w.bar()->foldButton()));
    ASSERT_TRUE(w.runUntil([&] { return w.result() && w.result()->visible(); }));
    w.h->advanceMs(4000);
    // The fold loses a pile of 100, of which 20 % is 20, so the pool goes from 990 to 1010.
    EXPECT_EQ(w.server->player(lobbytest::kUuid)->coinBackPool, 1010) << "990 and 20 % of 100";
    EXPECT_DOUBLE_EQ(GameConfig::game_playerInfo->coin_back_pool(), 1010);

    // Back to the lobby, then the menu, whose vault shows the new pool at once.
    ASSERT_TRUE(w.h->tap(battletest::kBattle + "result/panel/btn_lobby/EN"));
    w.h->advanceFrames(30);
    ASSERT_EQ(w.h->currentScreen(), EnumSection::SECTION_LOBBY);
    ASSERT_TRUE(w.h->tap("topBar/back"));
    ASSERT_EQ(w.h->currentScreen(), EnumSection::SECTION_MENU);
    EXPECT_DOUBLE_EQ(CoinBackView::fnGetInstance()->pool()->m_nCoinValue, 1010);

    // Copies the record, so the payout below leaves these figures as they were.
    const auto before = *w.server->player(lobbytest::kUuid);
    ASSERT_TRUE(w.h->tap("screens/menu/coinBack/art/EN"));
    w.h->advanceFrames(30);
    // The top bar's coins count up over several frames, and the figure read below is final only
    // once that stops. The limit of 200 frames ends the wait if it never does.
    for (int i = 0; i < 200 && w.h->sectionAll()->topBar()->coinIAP()->rolling(); ++i)
        w.h->advanceFrames(1);
    const auto after = *w.server->player(lobbytest::kUuid);
    EXPECT_EQ(after.coinBackPool, 0);
    EXPECT_EQ(after.coin, before.coin + 1010);
    EXPECT_DOUBLE_EQ(CoinBackView::fnGetInstance()->pool()->m_nCoinValue, 0);
    // The last ledger row must name the withdrawal and end on the same balance as the player
    // record.
    const auto rows = w.server->ledger(lobbytest::kUuid);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back().reason, gs::reason::kCoinBackWithdraw);
    EXPECT_EQ(rows.back().after, after.coin);
    // The figure on the bar, the client's balance and the server's must all agree after the
    // payout.
    EXPECT_DOUBLE_EQ(w.h->sectionAll()->topBar()->coinIAP()->figure()->m_nCoinValue,
                     double(after.coin));
    EXPECT_DOUBLE_EQ(GameConfig::game_playerInfo->coin(), double(after.coin));
}

}  // namespace
