#pragma once
#include <memory>

#include "platform/display/Container.h"

namespace plat {
class Rect;
class Event;
}  // namespace plat

// The "waiting for the server" overlay: a transparent shield over the design column with
// a bobbing coin. One flag, not a count: any number of shows is undone by one hide.
class Loading : public plat::Container {
  public:
    void construct() override;

    void fnDisplay(plat::Event&);
    void fnHide(plat::Event&);

    const plat::DisplayObjectPtr& coin() const { return m_mcLoading; }

  private:
    // The coin bobs from construction to the end of the run, shown or not.
    void fnBobUp();
    void fnBobDown();

    std::shared_ptr<plat::Rect> m_spShield;
    plat::DisplayObjectPtr m_mcLoading;
};
