#pragma once
#include <memory>

#include "platform/display/Container.h"

class CoinIAP;
class DiamondIAP;
class ExpBar;

// The global top bar: back button, coins with the exchange button, diamonds with the store
// button, and the experience bar.
class GameTopBar : public plat::Container {
  public:
    void construct() override;

    void fnShowBack();
    void fnHideBack();
    void fnDestory() {}
    bool backShown() const;

    const plat::DisplayObjectPtr& back() const { return m_mcBack; }
    const std::shared_ptr<DiamondIAP>& diamondIAP() const { return m_coDiamondIAP; }
    const std::shared_ptr<CoinIAP>& coinIAP() const { return m_coCoinIAP; }
    const std::shared_ptr<ExpBar>& expBar() const { return m_coExpBar; }

  private:
    void onBack(plat::Event&);

    plat::DisplayObjectPtr m_mc;
    plat::DisplayObjectPtr m_mcBack;
    std::shared_ptr<DiamondIAP> m_coDiamondIAP;
    std::shared_ptr<CoinIAP> m_coCoinIAP;
    std::shared_ptr<ExpBar> m_coExpBar;
};
