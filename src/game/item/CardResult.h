#pragma once
#include <memory>
#include <string>

#include "platform/display/Container.h"

namespace plat {
class Clip;
}

// The banner naming a side's final hand at the showdown.
class CardResult : public plat::Container {
  public:
    void construct() override;

    // Shows the banner with the hand's frame; a name outside the table keeps the frame.
    void fnShowResult(const std::string& name);

    // The frame of a server hand name, 0 for a name outside the table.
    static int fnFrameOf(const std::string& name);

    const std::shared_ptr<plat::Clip>& shownName() const { return m_mcShown; }

  private:
    plat::DisplayObjectPtr m_mcBase;
    std::shared_ptr<plat::Container> m_mcResult;
    std::shared_ptr<plat::Clip> m_mcShown;
    std::shared_ptr<plat::Clip> m_mcAni;
};
