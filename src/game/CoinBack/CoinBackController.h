#pragma once
#include <memory>

#include "CoinBack/CoinBackView.h"
#include "platform/core/Object.h"

// Stand-in until this feature lands: the controller keeps its view.
class CoinBackController : public plat::Object {
  public:
    explicit CoinBackController(std::shared_ptr<CoinBackView> view) : m_view(std::move(view)) {}

  private:
    std::shared_ptr<CoinBackView> m_view;
};
