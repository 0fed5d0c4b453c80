#pragma once
#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace plat {

class DisplayObject;

// Pointer events. "mouseDown", "mouseUp", "click" and "mouseMove" bubble; "rollOver" and
// "rollOut" do not and go to each node the pointer enters or leaves.
class MouseEvent : public Event {
  public:
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* CLICK = "click";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* ROLL_OVER = "rollOver";
    static constexpr const char* ROLL_OUT = "rollOut";

    MouseEvent(std::string type, bool bubbles, double stageX, double stageY, double localX,
               double localY)
        : Event(std::move(type), bubbles, false),
          stageX_(stageX),
          stageY_(stageY),
          localX_(localX),
          localY_(localY) {}

    double stageX() const { return stageX_; }
    double stageY() const { return stageY_; }
    // The point in the target's own space.
    double localX() const { return localX_; }
    double localY() const { return localY_; }
    // Roll events: the node the pointer came from (rollOver) or went to (rollOut).
    std::shared_ptr<DisplayObject> relatedObject() const { return related_.lock(); }
    void setRelatedObject(const std::shared_ptr<DisplayObject>& o) { related_ = o; }

  private:
    double stageX_, stageY_, localX_, localY_;
    std::weak_ptr<DisplayObject> related_;
};

}  // namespace plat
