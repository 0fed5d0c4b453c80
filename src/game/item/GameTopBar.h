#pragma once
#include "platform/display/Container.h"

// Stand-in until the top bar lands: only the back button's visibility.
class GameTopBar : public plat::Container {
  public:
    void fnShowBack() { m_bBackShown = true; }
    void fnHideBack() { m_bBackShown = false; }
    void fnDestory() {}
    bool backShown() const { return m_bBackShown; }

  private:
    bool m_bBackShown = false;
};
