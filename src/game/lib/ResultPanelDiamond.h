#pragma once
#include <memory>

#include "platform/display/Container.h"

// A signed diamond amount in the large digit art beside the diamond icon, centred about
// 200 units right of the origin.
class ResultPanelDiamond : public plat::Container {
  public:
    static constexpr const char* GLYPH_CLASS = "Poker_Number_Diamond";
    static constexpr const char* ICON = "Poker_Quenbo_Diamond";

    void construct() override;
    void fnSetValue(double value);

    // 0.4 above 9999999 (by absolute value), else 0.5.
    static double fnScaleFor(double value);

  private:
    std::shared_ptr<plat::DisplayObject> m_icon;
    std::shared_ptr<plat::Container> m_container;
};
