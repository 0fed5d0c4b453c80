#pragma once
#include <memory>

#include "Skill/SkillView.h"
#include "platform/core/Object.h"

// Stand-in until this feature lands: the controller keeps its view.
class SkillController : public plat::Object {
  public:
    explicit SkillController(std::shared_ptr<SkillView> view) : m_view(std::move(view)) {}

  private:
    std::shared_ptr<SkillView> m_view;
};
