/*
 * Builds a strip from art and two figures, then fills it through fnSetData, which may be called
 * again for each new result. construct must come first, since fnSetData uses the art and both
 * figures unchecked. The labels are set together with the numbers, so each call fetches their text
 * anew.
 */
#include "item/MsgGainCoin.h"

#include "base/ZoDisableTextField.h"
#include "lib/QuenboCoin.h"
#include "lib/QuenboDiamond.h"
#include "lib/TxtLangTransfer.h"
#include "platform/core/NumberText.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"

void MsgGainCoin::construct() {
    Container::construct();
    setName("msgGainCoin");
    // The strip is for display alone and must not take taps from what lies beneath it.
    setMouseEnabled(false);
    setMouseChildren(false);
    m_mc = plat::platform().art->createAs<plat::Clip>("Poker_Msg_Gain_Coin");
    m_mc->setName("art");
    addChild(m_mc);
    m_coDiamond = plat::create<QuenboDiamond>();
    m_coDiamond->setName("diamond");
    m_coDiamond->setPosition(-250, 62);
    addChild(m_coDiamond);
    m_coCoin = plat::create<QuenboCoin>();
    m_coCoin->setName("coin");
    m_coCoin->setPosition(40, 62);
    addChild(m_coCoin);
}

void MsgGainCoin::fnSetData(double diamonds, double coins, double multiplier) {
    m_coDiamond->fnSetValue2(diamonds);
    m_coCoin->fnSetValue2(coins);
    ZoDisableTextField::fnSetText(m_mc->getChildByNameAs<plat::TextField>("txt_use"),
                                  TxtLangTransfer::USE());
    ZoDisableTextField::fnSetText(m_mc->getChildByNameAs<plat::TextField>("txt_gain"),
                                  TxtLangTransfer::GAIN());
    auto rate = m_mc->getChildByNameAs<plat::TextField>("txt_rate");
    // The rate field is optional in the art; checking it last lets the figures and labels be
    // filled either way.
    if (!rate) return;
    rate->setText(TxtLangTransfer::CRITICAL() + "X " + plat::numberToString(multiplier));
    // Set on each call in both directions, so a strip reused after a multiplier of 2 hides the
    // text again when the next one is 1.
    rate->setVisible(multiplier != 1);
}
