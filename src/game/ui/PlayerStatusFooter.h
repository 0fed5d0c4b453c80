#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/display/Container.h"

class QuenboCoin;
class QuenboDiamond;
class TweenBashAni;

namespace plat {
class TextField;
}

// The battle footer: the player's coins and diamonds, coins moving in and out of the coin
// figure, and the player's wins, losses and win rate.
class PlayerStatusFooter : public plat::Container {
  public:
    void construct() override;
    ~PlayerStatusFooter() override;

    // The coin figure shows the player's coins again, without animation.
    void fnCoinChange();
    // Above 0: chips fly into the coin figure, one per ante; otherwise the figure counts
    // -amount down, one ante every 0.25 s. Either way it ends on the player's coins.
    void fnBetCoins(double amount);
    void fnSetWinLoseRate(int32_t win, int32_t lose, double rate);
    void fnDestory();

    // "0.0" without a win; otherwise the win share in percent, one decimal, ties rounded
    // away from zero.
    static std::string fnRateText(int32_t win, int32_t lose);

    const std::shared_ptr<QuenboCoin>& coin() const { return m_mcCoin; }
    const std::shared_ptr<QuenboDiamond>& diamond() const { return m_mcDiamond; }
    const std::shared_ptr<TweenBashAni>& flyIn() const { return m_tweenBash; }
    std::shared_ptr<plat::TextField> field(const std::string& name) const;

  private:
    void onDiamondChange(plat::Event& e);
    void onRecordChange(plat::Event& e);
    void onFlyInLanded(int32_t total, int32_t done);
    void onFlyInDone();
    void onCountDownStep(int32_t total, int32_t done);
    void onCountDownDone();
    void fnRemoveRegistrations();
    static double bet();

    std::shared_ptr<plat::Container> m_mcFooter;
    std::shared_ptr<QuenboCoin> m_mcCoin;
    std::shared_ptr<QuenboDiamond> m_mcDiamond;
    std::shared_ptr<TweenBashAni> m_tweenBash;
    std::shared_ptr<TweenBashAni> m_tweenCountDown;
    // What one chip or one step of the count adds: an ante, or more past the most chips.
    double m_nFlyStep = 0;
    double m_nCountStep = 0;
    // Held weakly by the bus and taken off it when the footer goes.
    plat::Listener m_onDiamond;
    plat::Listener m_onRecord;
};
