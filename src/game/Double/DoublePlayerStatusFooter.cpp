/*
 * Shows balances and record, and animates chips between the pot and the balance. fnBetCoins
 * chooses the direction by sign and leaves the amount in m_nBet, which the sequencers' callbacks
 * use to move the coin figure. Balances are read from the shared player info at each call and
 * count as 0 without a player; nothing here writes to that info.
 */
#include "Double/DoublePlayerStatusFooter.h"

#include <cmath>
#include <vector>

#include "GameConfig.h"
#include "lib/QuenboCoin.h"
#include "lib/QuenboDiamond.h"
#include "lib/TweenBashAni.h"
#include "lib/TxtLangTransfer.h"
#include "model/PlayerInfo.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"
#include "ui/PlayerStatusFooter.h"

namespace {
constexpr int kChipsIn = 10;
constexpr double kPotX = 300, kPotY = 1085;
constexpr double kBalanceX = 481, kBalanceY = 1251;
constexpr double kChipSeconds = 0.25;

double playerCoin() {
    return GameConfig::game_playerInfo ? GameConfig::game_playerInfo->coin() : 0;
}
}  // namespace

void DoublePlayerStatusFooter::construct() {
    plat::Container::construct();
    m_mc = plat::platform().art->createAs<plat::Clip>("Poker_Game_Footer");
    m_mc->setName("footer");
    m_mc->setY(1200);
    addChild(m_mc);
    m_coCoin = plat::create<QuenboCoin>();
    m_coCoin->setName("coin");
    m_coCoin->setPosition(440, 1242);
    addChild(m_coCoin);
    m_coDiamond = plat::create<QuenboDiamond>();
    m_coDiamond->setName("diamond");
    m_coDiamond->setPosition(635, 1242);
    addChild(m_coDiamond);
    // The two sequencers are added last, so flying chips are drawn above the footer and its
    // figures.
    m_coIn = plat::create<TweenBashAni>();
    m_coIn->setName("chipsIn");
    addChild(m_coIn);
    m_coOut = plat::create<TweenBashAni>();
    m_coOut->setName("chipOut");
    addChild(m_coOut);
    for (const auto& field : m_mc->children()) field->setMouseEnabled(false);
}

void DoublePlayerStatusFooter::fnCoinChange() {
    m_coCoin->fnSetValue(playerCoin());
}

void DoublePlayerStatusFooter::fnDiamondChange() {
    m_coDiamond->fnSetValue(GameConfig::game_playerInfo ? GameConfig::game_playerInfo->diamond()
                                                        : 0);
}

// The same figure as the battle screen's footer, so the rate doesn't change between the two.
std::string DoublePlayerStatusFooter::fnRateText(int32_t nWin, int32_t nLose) {
    return PlayerStatusFooter::fnRateText(nWin, nLose) + "%";
}

// A field that the art lacks is passed over, so callers needn't check for it.
void DoublePlayerStatusFooter::fnText(const char* name, const std::string& text) {
    if (auto field = m_mc->getChildByNameAs<plat::TextField>(name)) field->setText(text);
}

void DoublePlayerStatusFooter::fnSetWinLoseRate(int32_t nWin, int32_t nLose) {
    fnText("txt_win", TxtLangTransfer::WIN() + ": ");
    fnText("txt_win_number", std::to_string(nWin));
    fnText("txt_lose", TxtLangTransfer::LOSE() + ": ");
    fnText("txt_lose_number", std::to_string(nLose));
    fnText("txt_rate", TxtLangTransfer::WIN_LOSE_RATE() + ":");
    fnText("txt_rate_number", fnRateText(nWin, nLose));
}

// Makes one flying chip: the base is hidden if the art has one, and the mouse is off so that the
// chip catches no clicks.
plat::DisplayObjectPtr DoublePlayerStatusFooter::fnChip(double scale) const {
    auto chip = plat::platform().art->createAs<plat::Clip>("Poker_Bet_Coin");
    if (auto base = chip->getChildByName("coin_base")) base->setVisible(false);
    chip->setScaleX(scale);
    chip->setScaleY(scale);
    chip->setMouseEnabled(false);
    return chip;
}

// The sequencers are children of the footer: their call-backs hold it weakly.
void DoublePlayerStatusFooter::fnBetCoins(double nValue) {
    if (nValue > 0) {
        // Each chip brings a tenth, rounded half up: 1234 gives floor(123.4 + 0.5) = 123 and ten
        // chips add 1230. fnChipsInDone then sets the exact balance.
        m_nBet = std::floor(nValue / kChipsIn + 0.5);
        std::vector<plat::DisplayObjectPtr> chips;
        for (int i = 0; i < kChipsIn; ++i) chips.push_back(fnChip(0.5));
        m_coIn->fnSetInit(chips, kPotX, kPotY, kBalanceX, kBalanceY, 0.5, 0.5, 1, kChipSeconds,
                          "easeOutExpo",
                          plat::bind(this, &DoublePlayerStatusFooter::fnChipIn).weak(),
                          plat::bind(this, &DoublePlayerStatusFooter::fnChipsInDone).weak());
    } else {
        // Turns the negative argument back into a positive stake: -200 is kept as 200 for
        // fnChipOutDone to subtract.
        m_nBet = -nValue;
        // fnChipOutDone hides this sequencer, so it has to be shown again before each use.
        m_coOut->setVisible(true);
        m_coOut->fnSetInit({fnChip(1)}, kBalanceX, kBalanceY, kPotX, kPotY, 0.5, 0.5, 1,
                           kChipSeconds, "easeOutExpo", {},
                           plat::bind(this, &DoublePlayerStatusFooter::fnChipOutDone).weak());
    }
}

// Called for the chips coming in; the figure grows by one share and the two counts are not needed.
void DoublePlayerStatusFooter::fnChipIn(int32_t, int32_t) {
    m_coCoin->fnAddCoinValue(m_nBet);
}

// Replaces the sum of rounded shares with the balance in the player info.
void DoublePlayerStatusFooter::fnChipsInDone() {
    m_coCoin->fnSetValue(playerCoin());
}

void DoublePlayerStatusFooter::fnChipOutDone() {
    m_coOut->setVisible(false);
    // Only the shown figure loses the stake: with 5000 in the player info and a stake of 200 it
    // reads 4800. The player info itself is left alone.
    m_coCoin->fnSetValue(playerCoin() - m_nBet);
}

void DoublePlayerStatusFooter::fnDestory() {
    m_coCoin->fnDestory();
    m_coDiamond->fnDestory();
}
