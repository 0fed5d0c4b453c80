#pragma once
#include <limits>
#include <memory>

#include "platform/display/Container.h"

// A diamond amount in the small digit art "Poker_Number_Diamond_Small", with thousands commas.
class QuenboDiamond : public plat::Container {
  public:
    static constexpr const char* GLYPH_CLASS = "Poker_Number_Diamond_Small";

    double m_nDiamond = std::numeric_limits<double>::quiet_NaN();  // NaN until the first draw

    void construct() override;

    // Keeps the value and draws it right-aligned: the rightmost glyph at the origin.
    void fnSetValue(double value);
    // The same, then moved right by its own width, so it grows rightwards.
    void fnSetValue2(double value);
    void fnDestory() {}

  private:
    void draw(bool leftAligned);
    std::shared_ptr<plat::Container> m_container;
};
