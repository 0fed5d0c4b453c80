#pragma once
#include <memory>

#include "platform/display/Container.h"

// A coin amount in the large digit art beside the coin icon, scaled down as it grows and
// centred about 200 units right of the origin.
class ResultPanelCoin : public plat::Container {
  public:
    static constexpr const char* GLYPH_CLASS = "Poker_Number_Coin";
    static constexpr const char* ICON = "Poker_Quenbo_Coin";

    // The coin icon; the level-up panel hides it to show a bare level.
    std::shared_ptr<plat::DisplayObject> m_mc;

    void construct() override;
    void fnSetValue(double value, bool withSign, bool withCommas);

    // The scale of an amount: 0.5 below 100000, 0.45 below 1000000, 0.4 below 10000000,
    // else 0.35 (by absolute value).
    static double fnScaleFor(double value);

  private:
    std::shared_ptr<plat::Container> m_container;
};
