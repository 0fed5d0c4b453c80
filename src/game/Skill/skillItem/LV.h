#pragma once
#include <cstdint>
#include <memory>

#include "platform/display/Container.h"

class QuenboExpSmall;

// A skill row's level badge: the level art with the level in small digits right after it.
class LV : public plat::Container {
  public:
    void construct() override;

    void fnSetLV(std::int32_t level);

    const std::shared_ptr<QuenboExpSmall>& number() const { return m_coLevel; }

  private:
    plat::DisplayObjectPtr m_mc;
    std::shared_ptr<QuenboExpSmall> m_coLevel;
};
