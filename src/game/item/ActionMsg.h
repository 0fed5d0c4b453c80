#pragma once
#include <memory>
#include <string>

#include "platform/display/Container.h"

namespace plat {
class Clip;
}

// The sign of a side's last betting action (raise, call, fold) with a ring beneath it.
class ActionMsg : public plat::Container {
  public:
    void construct() override;

    // Frame 1 raise, 2 call, 3 fold; another word leaves the frame. The ring then plays.
    void fnAction(const std::string& word);

    // The child shown for the display language.
    const std::shared_ptr<plat::Clip>& shownSign() const { return m_mcShown; }
    const std::shared_ptr<plat::Clip>& ring() const { return m_mcRing; }

  private:
    std::shared_ptr<plat::Container> m_mcMsg;
    std::shared_ptr<plat::Clip> m_mcShown;
    std::shared_ptr<plat::Clip> m_mcRing;
};
