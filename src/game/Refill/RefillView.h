#pragma once
#include <memory>

#include "platform/display/Container.h"

// Stand-in until this feature lands: the single view.
class RefillView : public plat::Container {
  public:
    static std::shared_ptr<RefillView> instance() {
        static std::shared_ptr<RefillView> view = plat::create<RefillView>();
        return view;
    }
    // Triggers "RefillInit", "RefillPause" and "RefillResume" once the bank lands.
    void init() {}
    void fnPause() {}
    void fnResume() {}
};
