#pragma once
#include <memory>

#include "platform/display/Container.h"

namespace plat {
class Clip;
class Event;
}  // namespace plat

class ResultPanelCoin;
class ResultPanelDiamond;

// What a prize code brought: the coins and diamonds on a message sheet with one OK. One
// instance for the run, hidden until fnSetData.
class GiftPanel : public plat::Container {
  public:
    static std::shared_ptr<GiftPanel> fnGetInstance();
    // Drops the single panel, so that a test starts a fresh run.
    static void fnResetForTest();
    void construct() override;

    // Shows the panel with the amounts; an amount of 0 or less (NaN too) is not shown.
    void fnSetData(double nRewardCoin, double nRewardDiamond);

    const std::shared_ptr<ResultPanelCoin>& coin() const { return m_coCoin; }
    const std::shared_ptr<ResultPanelDiamond>& diamond() const { return m_coDiamond; }

  private:
    void fnOkHandler(plat::Event&);

    std::shared_ptr<plat::Clip> m_mcPanel;
    std::shared_ptr<ResultPanelCoin> m_coCoin;
    std::shared_ptr<ResultPanelDiamond> m_coDiamond;
};
