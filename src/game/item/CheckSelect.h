#pragma once
#include <memory>

#include "platform/display/Container.h"

namespace plat {
class Clip;
}

// The exchange panel's "skip the question" box: frame 1 checked, frame 2 unchecked. The
// state lives only in memory, so every run starts unchecked.
class CheckSelect : public plat::Container {
  public:
    bool m_bSelected = false;

    void construct() override;

    const std::shared_ptr<plat::Clip>& art() const { return m_mc; }

  private:
    void onTap(plat::Event&);

    std::shared_ptr<plat::Clip> m_mc;
};
