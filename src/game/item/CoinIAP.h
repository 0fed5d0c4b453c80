/*
 * Declares a button whose displayed amount trails the real balance, with the roll's target,
 * position and step held as state between timer ticks.
 */
#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/EventDispatcher.h"
#include "platform/display/Container.h"

class QuenboCoin;

namespace plat {
class Timer;
}

// The top bar's coin button: a figure that rolls to every new balance, and a tap that
// opens the exchange.
class CoinIAP : public plat::Container {
  public:
    static constexpr double kFigureX = 170;
    static constexpr double kFigureY = 16;
    static constexpr double kTickMs = 10;

    double m_nFinalCoin = 0;
    double m_nCurrentCoin = 0;
    // Signed: positive while the figure climbs, negative while it falls.
    double m_nAddTickCoin = 0;
    // Number of ticks a large change is spread over, and also the gap up to which the step is a
    // single coin. It is a divisor, so it must not be 0.
    int32_t m_nAniTick = 50;

    void construct() override;
    void fnDestory() {}

    const plat::DisplayObjectPtr& button() const { return m_mc; }
    const std::shared_ptr<QuenboCoin>& figure() const { return m_coCoin; }
    bool rolling() const;

  private:
    void onCoinChange(plat::Event&);
    void onUpTick(plat::Event&);
    void onDownTick(plat::Event&);
    void onClick(plat::Event&);
    void fnStop();

    plat::DisplayObjectPtr m_mc;
    std::shared_ptr<QuenboCoin> m_coCoin;
    std::shared_ptr<plat::Timer> m_timer;
    plat::Listener m_upTick;
    plat::Listener m_downTick;
};
