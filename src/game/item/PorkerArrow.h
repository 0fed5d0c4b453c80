#pragma once
#include <memory>

#include "platform/display/Container.h"

namespace plat {
class Clip;
}

// The arrow over a card that can be tapped: bobs up and down for as long as it exists.
class PorkerArrow : public plat::Container {
  public:
    void construct() override;
    // Stops the bobbing for good.
    void fnDestory();

    const std::shared_ptr<plat::Clip>& art() const { return m_mcArrow; }

  private:
    void fnBobUp();
    void fnBobDown();

    std::shared_ptr<plat::Clip> m_mcArrow;
    bool m_bDestroyed = false;
};
