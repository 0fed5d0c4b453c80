#include "platform/display/TouchScroller.h"

#include <algorithm>
#include <cmath>

#include "platform/display/MouseEvent.h"
#include "platform/display/Rect.h"
#include "platform/display/Stage.h"

namespace plat {

TouchScroller::TouchScroller(double viewportWidth, double viewportHeight)
    : viewportWidth_(std::max(0.0, viewportWidth)),
      viewportHeight_(std::max(0.0, viewportHeight)) {}

void TouchScroller::construct() {
    Container::construct();
    pad_ = create<Rect>(viewportWidth_, viewportHeight_, 0x000000, 0);
    pad_->setName("pad");
    mask_ = create<Rect>(viewportWidth_, viewportHeight_);
    mask_->setName("mask");
    content_ = create<Container>();
    content_->setName("content");
    content_->setMask(mask_);
    addChild(pad_);
    addChild(content_);
    addChild(mask_);
    addEventListener(MouseEvent::MOUSE_DOWN, listener(this, &TouchScroller::onPress));
    addEventListener(Event::REMOVED_FROM_STAGE, listener(this, &TouchScroller::onRemovedFromStage));
}

double TouchScroller::maxScroll() const {
    // The children's own bounds: the content's bounds are clipped to the viewport.
    Rectangle b;
    for (const auto& child : content_->children()) b = b.unite(child->getBounds(content_.get()));
    if (b.isEmpty()) return 0;
    return std::max(0.0, b.bottom() - viewportHeight_);
}

void TouchScroller::scrollTo(double position) {
    if (std::isnan(position)) return;
    const double clamped = std::clamp(position, 0.0, maxScroll());
    content_->setX(0);
    if (clamped == position_ && content_->y() == -clamped) return;
    position_ = clamped;
    content_->setY(-clamped);
    Event e(SCROLL);
    dispatchEvent(e);
}

double TouchScroller::localY(Event& e) const {
    auto* m = dynamic_cast<MouseEvent*>(&e);
    if (!m) return pressY_;
    return globalToLocal({m->stageX(), m->stageY()}).y;
}

void TouchScroller::onPress(Event& e) {
    auto s = stage();
    if (!s) return;
    endPress();
    pressing_ = true;
    pressY_ = localY(e);
    pressPosition_ = position_;
    pressStage_ = s;
    // Moves and the release may happen anywhere on the stage, not only over the viewport.
    s->addEventListener(MouseEvent::MOUSE_MOVE, listener(this, &TouchScroller::onMove));
    s->addEventListener(MouseEvent::MOUSE_UP, listener(this, &TouchScroller::onRelease));
}

void TouchScroller::onMove(Event& e) {
    if (!pressing_) return;
    const double dy = localY(e) - pressY_;
    if (!dragging_ && std::abs(dy) > kDragThreshold) {
        dragging_ = true;
        // The release then lands on the content layer, not on the row the press started
        // on, so the stage sends that row no click.
        content_->setMouseChildren(false);
    }
    if (dragging_) scrollTo(pressPosition_ - dy);
}

void TouchScroller::onRelease(Event&) {
    // The stage chose the release's target before this runs, so the row can be opened to
    // the pointer again here without turning the drag into a click.
    endPress();
}

void TouchScroller::onRemovedFromStage(Event&) {
    endPress();
}

void TouchScroller::endPress() {
    if (auto s = pressStage_.lock()) {
        s->removeEventListener(MouseEvent::MOUSE_MOVE, listener(this, &TouchScroller::onMove));
        s->removeEventListener(MouseEvent::MOUSE_UP, listener(this, &TouchScroller::onRelease));
    }
    pressStage_.reset();
    pressing_ = false;
    dragging_ = false;
    content_->setMouseChildren(true);
}

}  // namespace plat
