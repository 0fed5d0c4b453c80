#pragma once
#include <cstdint>
#include <deque>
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
    // The chips are a picture of the amount: past this many on one pile (or in one flight to
    // the footer) each chip stands for more than an ante, and the figure still shows it all.
    static constexpr int32_t kMostChips = 40;
    // Chips for a change of `amount`: one an ante, at most kMostChips.
    static int32_t fnChipsFor(double amount, double unit);

    explicit BetCoin(Side side) : m_side(side) {}
    void construct() override;

    // The new pile total: the whole antes it adds fly in one after another.
    void m_nBetCoins(double total);

    Side side() const { return m_side; }
    // The total the plate shows now (the last chip to land shows the exact total).
    double shownTotal() const { return m_nShownTotal; }
    int32_t landedChips() const { return m_mcPile->numChildren(); }
    int32_t chipsInFlight() const { return static_cast<int32_t>(m_arInFlight.size()); }

  private:
    void fnFlyNext();
    void onChipLanded(int32_t total, int32_t done);
    static double bet();

    Side m_side;
    double m_nLastTotal = 0;
    double m_nShownTotal = 0;
    std::deque<double> m_arInFlight;  // what each chip still flying adds, first to land first
    std::shared_ptr<plat::Container> m_mcPile;
    plat::DisplayObjectPtr m_mcPlate;
    std::shared_ptr<QuenboCoin> m_mcTotal;
    std::shared_ptr<TweenBashAni> m_tweenBash;
    const std::vector<int32_t> m_arJitter = {-1, -2, -3, -4, -5, -6, -7, -8, -9, -10, 0,
                                             1,  2,  3,  4,  5,  6,  7,  8,  9,  10};
};
