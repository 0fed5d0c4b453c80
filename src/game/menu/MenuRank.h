#pragma once
#include "platform/display/Container.h"

// The menu's money-rank box; the menu handles its tap (to the rank screen).
class MenuRank : public plat::Container {
  public:
    void construct() override;

    // The language child of the art, the box's button.
    const plat::DisplayObjectPtr& button() const { return m_mc; }

  private:
    plat::DisplayObjectPtr m_mc;
};
