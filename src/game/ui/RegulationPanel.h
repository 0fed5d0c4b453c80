#pragma once
#include <memory>

#include "platform/display/Container.h"

namespace plat {
class Clip;
class TouchScroller;
}  // namespace plat

// The rules of play as a scrolling sheet above the sign-up form. Made hidden; the scroll
// over the rules text is set up when the sheet first joins the stage.
class RegulationPanel : public plat::Container {
  public:
    // The viewport of the scroll, its top this far below the sheet's origin.
    static constexpr double VIEW_WIDTH = 720;
    static constexpr double VIEW_HEIGHT = 1090;
    static constexpr double VIEW_TOP = 40;

    void construct() override;

    void fnDisplay();

    const std::shared_ptr<plat::Clip>& sheet() const { return m_mcPanel; }
    // Null until the sheet has been on the stage.
    const std::shared_ptr<plat::TouchScroller>& scroller() const { return m_coScroll; }

  private:
    void onAddedToStage(plat::Event&);
    void onClose(plat::Event&);

    std::shared_ptr<plat::Clip> m_mcPanel;
    plat::DisplayObjectPtr m_mcRules;
    std::shared_ptr<plat::TouchScroller> m_coScroll;
};
