#pragma once
#include <limits>
#include <memory>

#include "platform/display/Container.h"

// A coin amount in the small digit art "Poker_Number_Coin_Small", with thousands commas.
class QuenboCoin : public plat::Container {
  public:
    static constexpr const char* GLYPH_CLASS = "Poker_Number_Coin_Small";

    double m_nCoinValue = 0;

    void construct() override;

    // Keeps the value and draws it right-aligned: the rightmost glyph at the origin.
    void fnSetValue(double value);
    // The same, then moved right by its own width, so it grows rightwards.
    void fnSetValue2(double value);

    // Add to or take from the kept value and redraw it right-aligned.
    void fnAddCoinValue(double v);
    void fnMinusCoinValue(double v);
    void fnDestory() {}

  private:
    void draw(bool leftAligned);
    std::shared_ptr<plat::Container> m_container;
};
