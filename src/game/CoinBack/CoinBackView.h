#pragma once
#include <memory>

#include "platform/display/Container.h"

// Stand-in until this feature lands: the single view.
class CoinBackView : public plat::Container {
  public:
    static std::shared_ptr<CoinBackView> instance() {
        static std::shared_ptr<CoinBackView> view = plat::create<CoinBackView>();
        return view;
    }
};
