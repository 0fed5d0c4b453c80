#pragma once
#include <memory>

#include "platform/display/Container.h"

namespace plat {
class Event;
}

// The help button of the settings sheet and the help sheet in the display language.
class HelpPanel : public plat::Container {
  public:
    void construct() override;

    const plat::DisplayObjectPtr& sheet() const { return m_mcSheet; }

  private:
    void fnToggle(plat::Event&);
    void fnHide(plat::Event&);

    plat::DisplayObjectPtr m_btnHelp;
    std::shared_ptr<plat::Container> m_mcPanel;
    plat::DisplayObjectPtr m_mcSheet;
};
