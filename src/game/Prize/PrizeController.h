#pragma once
#include <memory>

#include "Prize/PrizePanel.h"
#include "platform/core/Object.h"

// Stand-in until this feature lands: the controller keeps its view.
class PrizeController : public plat::Object {
  public:
    explicit PrizeController(std::shared_ptr<PrizePanel> view) : m_view(std::move(view)) {}
    // Asks for the number of waiting prizes once the mailbox lands.
    void loop() {}

  private:
    std::shared_ptr<PrizePanel> m_view;
};
