#pragma once
#include <memory>

#include "Refill/RefillView.h"
#include "platform/core/Object.h"

// Stand-in until this feature lands: the controller keeps its view.
class RefillController : public plat::Object {
  public:
    explicit RefillController(std::shared_ptr<RefillView> view) : m_view(std::move(view)) {}

  private:
    std::shared_ptr<RefillView> m_view;
};
