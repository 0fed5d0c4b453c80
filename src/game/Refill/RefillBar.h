#pragma once
#include <memory>

#include "platform/display/Container.h"

namespace plat {
class Clip;
}

// The bank's bar: the time until the bank is full, the coins in it and a fill slice.
class RefillBar : public plat::Container {
  public:
    static constexpr double kSliceWidth = 200;

    void construct() override;

    void showClock(double hour, double minute, double second);
    // "current / max" and the slice; a figure below 0 or not a number shows as 0.
    void showCoin(double current, double max);

    const std::shared_ptr<plat::Clip>& art() const { return m_mc; }

  private:
    std::shared_ptr<plat::Clip> m_mc;
};
