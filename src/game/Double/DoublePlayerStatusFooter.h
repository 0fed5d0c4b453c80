#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Container.h"

namespace plat {
class Clip;
class TextField;
}  // namespace plat
class QuenboCoin;
class QuenboDiamond;
class TweenBashAni;

// The double-up view's own footer: the balances and the record, and the chips of the stake
// going out and of the winnings coming in. It changes only when called.
class DoublePlayerStatusFooter : public plat::Container {
  public:
    void construct() override;

    void fnCoinChange();
    void fnDiamondChange();
    // Above 0: ten chips of the amount come in; otherwise one chip of -nValue goes out.
    void fnBetCoins(double nValue);
    void fnSetWinLoseRate(int32_t nWin, int32_t nLose);
    void fnDestory();

    // "0.0%" without wins, else the wins' share with one decimal (2 and 1 give "66.7%").
    static std::string fnRateText(int32_t nWin, int32_t nLose);

    std::shared_ptr<plat::Clip> m_mc;
    std::shared_ptr<QuenboCoin> m_coCoin;
    std::shared_ptr<QuenboDiamond> m_coDiamond;
    double m_nBet = 0;

  private:
    void fnChipIn(int32_t total, int32_t done);
    void fnChipsInDone();
    void fnChipOutDone();
    plat::DisplayObjectPtr fnChip(double scale) const;
    void fnText(const char* name, const std::string& text);

    std::shared_ptr<TweenBashAni> m_coIn;
    std::shared_ptr<TweenBashAni> m_coOut;
};
