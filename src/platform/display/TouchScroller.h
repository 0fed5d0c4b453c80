#pragma once
#include <memory>

#include "platform/display/Container.h"

namespace plat {

class Rect;
class Stage;

// A vertical touch scroll: a fixed viewport whose origin is its top-left corner, showing a
// content layer that the pointer drags up and down. There is no horizontal scrolling.
//
// The scroll position is how far the content has moved up: 0 shows its top, maxScroll()
// its bottom. A press anywhere in the viewport may start a drag; once the pointer has
// moved more than kDragThreshold units from the press, the press is a drag and the object
// it started on gets no click. Below the threshold, taps reach the content as usual.
// "scroll" (not bubbling) is sent on the scroller whenever the position changes.
class TouchScroller : public Container {
  public:
    static constexpr double kDragThreshold = 10;  // in the scroller's own units
    static constexpr const char* SCROLL = "scroll";

    TouchScroller(double viewportWidth, double viewportHeight);
    void construct() override;
    const char* kind() const override { return "TouchScroller"; }

    // The scrolled layer; what is added to it scrolls. Its x stays 0.
    const std::shared_ptr<Container>& content() const { return content_; }

    double viewportWidth() const { return viewportWidth_; }
    double viewportHeight() const { return viewportHeight_; }

    double scrollPosition() const { return position_; }
    // Content bottom minus viewport height, 0 when the content fits.
    double maxScroll() const;
    // Jumps to a position, clamped to 0..maxScroll().
    void scrollTo(double position);
    bool dragging() const { return dragging_; }

  private:
    void onPress(Event& e);
    void onMove(Event& e);
    void onRelease(Event& e);
    void onRemovedFromStage(Event& e);
    void endPress();
    double localY(Event& e) const;

    double viewportWidth_;
    double viewportHeight_;
    std::shared_ptr<Rect> pad_;   // takes presses where the content has nothing
    std::shared_ptr<Rect> mask_;  // clips the content's drawing and hits to the viewport
    std::shared_ptr<Container> content_;
    std::weak_ptr<Stage> pressStage_;
    bool pressing_ = false;
    bool dragging_ = false;
    double pressY_ = 0;
    double pressPosition_ = 0;
    double position_ = 0;
};

using TouchScrollerPtr = std::shared_ptr<TouchScroller>;

}  // namespace plat
