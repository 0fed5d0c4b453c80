#pragma once
#include <memory>

#include "platform/display/Container.h"

// The experience gained, beside the experience icon, in the digit art "Poker_Number_Exp".
class ResultPanelExp : public plat::Container {
  public:
    static constexpr const char* GLYPH_CLASS = "Poker_Number_Exp";
    static constexpr const char* ICON = "Poker_Quenbo_Exp";

    void construct() override;
    // With its sign, without commas, centred 200 units right of the origin.
    void fnSetValue(double value);

  private:
    plat::DisplayObjectPtr m_mc;
    std::shared_ptr<plat::Container> m_container;
};
