#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/Container.h"

class QuenboCoin;
class TweenBashAni;

// One side's chip pile: the chips that landed, the plate with the pile's total, and the
// chips still flying in, one ante each.
class BetCoin : public plat::Container {
  public:
    enum class Side { Player, Enemy };

    explicit BetCoin(Side side) : m_side(side) {}
    void construct() override;

    // The new pile total: the whole antes it adds fly in one after another.
    void m_nBetCoins(double total);

    Side side() const { return m_side; }
    // The total the plate shows now (the last chip to land shows the exact total).
    double shownTotal() const { return m_nShownTotal; }
    int32_t landedChips() const { return m_mcPile->numChildren(); }
    int32_t chipsInFlight() const { return m_nInFlight; }

  private:
    void fnFlyNext();
    void onChipLanded(int32_t total, int32_t done);
    static double bet();

    Side m_side;
    double m_nLastTotal = 0;
    double m_nShownTotal = 0;
    int32_t m_nInFlight = 0;
    std::shared_ptr<plat::Container> m_mcPile;
    plat::DisplayObjectPtr m_mcPlate;
    std::shared_ptr<QuenboCoin> m_mcTotal;
    std::shared_ptr<TweenBashAni> m_tweenBash;
    const std::vector<int32_t> m_arJitter = {-1, -2, -3, -4, -5, -6, -7, -8, -9, -10, 0,
                                             1,  2,  3,  4,  5,  6,  7,  8,  9,  10};
};
