/*
 * Builds the level-up sheet from one art clip and four displays laid over it, fills them in
 * fnSetData and hides the sheet on OK. construct has to come first, as the other methods use the
 * children it makes. fnDestory ends what construct and fnSetData started: the OK listener and the
 * arrow's bob.
 */
#include "ui/LevelUpPanel.h"

#include "base/ZoDisableTextField.h"
#include "handler/QXZSoundHandler.h"
#include "lib/ResultPanelCoin.h"
#include "lib/ResultPanelDiamond.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/MouseEvent.h"
#include "ui/LevelUpArrow.h"

void LevelUpPanel::construct() {
    plat::Container::construct();
    m_mc = plat::platform().art->createAs<plat::Clip>("Poker_Result_Level_Up_Panel");
    m_mc->setName("panel");
    addChild(m_mc);
    m_coArrow = plat::create<LevelUpArrow>();
    m_coArrow->setName("arrow");
    m_coArrow->setPosition(-150, -120);
    addChild(m_coArrow);
    m_coLevel = plat::create<ResultPanelCoin>();
    m_coLevel->setName("level");
    // The level uses the same display class as the coins; with m_mc hidden, only what the display
    // keeps outside that clip is seen.
    m_coLevel->m_mc->setVisible(false);
    m_coLevel->setPosition(-200, -130);
    addChild(m_coLevel);
    m_coCoin = plat::create<ResultPanelCoin>();
    m_coCoin->setName("coin");
    m_coCoin->setPosition(-230, -10);
    addChild(m_coCoin);
    m_coDiamond = plat::create<ResultPanelDiamond>();
    m_coDiamond->setName("diamond");
    m_coDiamond->setPosition(-230, 70);
    addChild(m_coDiamond);

    m_btnOk = m_mc->getChildByName("btn_ok");
    ZoDisableTextField::fnSetButtonAndDisableAllTextField(m_btnOk);
    m_btnOk->addEventListener(plat::MouseEvent::CLICK,
                              plat::listener(this, &LevelUpPanel::fnOkHandler));
}

void LevelUpPanel::fnSetData(int32_t nLevel, double nRewardCoin, int32_t nRewardDiamond) {
    // Restarts the bob from y 0, also after an fnStop, so the sheet can be filled again for a
    // later level.
    m_coArrow->fnTweenEffect();
    m_coLevel->fnSetValue(nLevel, false, false);
    m_coCoin->fnSetValue(nRewardCoin, true, false);
    m_coDiamond->fnSetValue(nRewardDiamond);
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSoundResult();
}

void LevelUpPanel::fnOkHandler(plat::Event&) {
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound000();
    setVisible(false);
}

void LevelUpPanel::fnDestory() {
    m_btnOk->removeEventListener(plat::MouseEvent::CLICK,
                                 plat::listener(this, &LevelUpPanel::fnOkHandler));
    m_coArrow->fnStop();
}
