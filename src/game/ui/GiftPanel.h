#pragma once
#include <memory>

#include "platform/display/Container.h"

// Stand-in until the gift panel lands: the single instance, hidden.
class GiftPanel : public plat::Container {
  public:
    static std::shared_ptr<GiftPanel> fnGetInstance();
    void construct() override;
};
