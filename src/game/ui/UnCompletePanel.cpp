/*
 * Stays hidden until fnDisplay receives a loss, then zeroes the pending figures on the player and
 * opens the level-up sheet if the match brought a reward. Panel and sheet have separate visible
 * flags, and the sheet is seen only when both are set.
 */
#include "ui/UnCompletePanel.h"

#include "GameConfig.h"
#include "base/ZoDisableTextField.h"
#include "model/PlayerInfo.h"
#include "platform/core/Numbers.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "ui/LevelUpPanel.h"

void UnCompletePanel::construct() {
    plat::Container::construct();
    // The message sheet is kept but never placed on the screen.
    m_mc = plat::platform().art->createAs<plat::Clip>("Poker_Msg_Panel");
    if (auto yes = m_mc->getChildByName("btn_yes")) yes->setVisible(false);
    if (auto no = m_mc->getChildByName("btn_no")) no->setVisible(false);
    if (auto ok = m_mc->getChildByName("btn_ok")) {
        ZoDisableTextField::fnSetButtonAndDisableAllTextField(ok);
        ok->addEventListener(plat::MouseEvent::CLICK,
                             plat::listener(this, &UnCompletePanel::fnOkHandler));
    }
    m_coLevelUp = plat::create<LevelUpPanel>();
    m_coLevelUp->setName("levelUp");
    m_coLevelUp->setPosition(360, 600);
    m_coLevelUp->setVisible(false);
    addChild(m_coLevelUp);
    setVisible(false);
}

void UnCompletePanel::fnDisplay(double nWinLose, double nRewardCoin, double nRewardDiamond) {
    // The negated test turns away NaN as well as draws and wins.
    if (!(nWinLose < 0)) return;
    const auto& player = GameConfig::game_playerInfo;
    // Returns before anything is cleared or shown, so a call without a player leaves the panel as
    // it was.
    if (!player) return;
    // Reported once: later visits to the menu in this sign-in find the fields at 0.
    player->uncomplete_winlose(0);
    // The rewards were passed in by value, so zeroing the player's fields does not affect the test
    // and the sheet below.
    player->reward_coin(0);
    player->reward_diamond(0);
    if (auto txt = m_mc->getChildByNameAs<plat::TextField>("txt_msg")) {
        txt->setText("\n\n上次未完成比賽的結果!");
    }
    setVisible(true);
    if (nRewardCoin > 0 || nRewardDiamond > 0) {
        m_coLevelUp->setVisible(true);
        m_coLevelUp->fnSetData(plat::toInt32(player->level()), nRewardCoin,
                               plat::toInt32(nRewardDiamond));
    }
}

void UnCompletePanel::fnOkHandler(plat::Event&) {
    setVisible(false);
}

void UnCompletePanel::fnDestory() {
    m_coLevelUp->fnDestory();
}
