#pragma once
#include <cstdint>
#include <memory>

#include "platform/display/Container.h"

// A small experience number in the digit art "Poker_Number_Exp_Small", without commas.
class QuenboExpSmall : public plat::Container {
  public:
    static constexpr const char* GLYPH_CLASS = "Poker_Number_Exp_Small";

    int32_t m_nExp = 0;

    void construct() override;

    // Keeps the value and draws it right-aligned.
    void fnSetValue(int32_t value);
    // Draws the value as given, left-aligned, and keeps it cut to an integer.
    void fnSetValue2(double value);
    // Adds to the kept value and redraws it left-aligned.
    void fnAddExpValue(int32_t v);

  private:
    void draw(double value, bool leftAligned);
    std::shared_ptr<plat::Container> m_container;
};
