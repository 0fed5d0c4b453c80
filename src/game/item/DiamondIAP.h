#pragma once
#include <memory>

#include "platform/display/Container.h"

class QuenboDiamond;

// The top bar's diamond button: the player's diamonds, and a tap that opens the store.
class DiamondIAP : public plat::Container {
  public:
    static constexpr double kFigureX = 170;
    static constexpr double kFigureY = 16;

    void construct() override;
    void fnDestory() {}

    const plat::DisplayObjectPtr& button() const { return m_mc; }
    const std::shared_ptr<QuenboDiamond>& figure() const { return m_coDiamond; }

  private:
    void onDiamondChange(plat::Event&);
    void onClick(plat::Event&);

    plat::DisplayObjectPtr m_mc;
    std::shared_ptr<QuenboDiamond> m_coDiamond;
};
