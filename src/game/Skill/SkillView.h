#pragma once
#include <memory>

#include "platform/display/Container.h"

// Stand-in until this feature lands: the single view.
class SkillView : public plat::Container {
  public:
    static std::shared_ptr<SkillView> instance() {
        static std::shared_ptr<SkillView> view = plat::create<SkillView>();
        return view;
    }
};
