#pragma once
#include <memory>

#include "platform/display/Container.h"

namespace plat {
class Clip;
class Event;
class TextField;
}  // namespace plat

// The first-run walk-through: thirteen pages in both languages over everything, paged with
// next and previous, hidden after the last page.
class Teach : public plat::Container {
  public:
    static constexpr int PAGES = 13;

    void construct() override;

  private:
    void fnNext(plat::Event&);
    void fnPrevious(plat::Event&);
    void fnWritePage();

    std::shared_ptr<plat::Clip> m_mcTeach;
    std::shared_ptr<plat::Clip> m_mcTW;
    std::shared_ptr<plat::Clip> m_mcEN;
    plat::DisplayObjectPtr m_btnNext;
    plat::DisplayObjectPtr m_btnPrevious;
    std::shared_ptr<plat::TextField> m_txtPage;
};
