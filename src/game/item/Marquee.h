#pragma once
#include <memory>

#include "platform/display/Container.h"

namespace plat {
class Clip;
}

// The strip above the duel table: a container holding the self-running marquee art.
class Marquee : public plat::Container {
  public:
    void construct() override;

    const std::shared_ptr<plat::Clip>& art() const { return m_mcMarquee; }

  private:
    std::shared_ptr<plat::Clip> m_mcMarquee;
};
