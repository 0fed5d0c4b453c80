#pragma once
#include "platform/display/Container.h"

// The menu's refill bank box: its button, with the bank's single view shown over it. A tap
// asks the bank for a collect.
class MenuBank : public plat::Container {
  public:
    void construct() override;

    const plat::DisplayObjectPtr& button() const { return m_mc; }

  private:
    void onClick(plat::Event&);

    plat::DisplayObjectPtr m_mc;
};
