#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace plat {

// A display object with ordered children; index 0 is drawn first (bottom).
//
// Events on the child: "added" after it joins a parent, "removed" before it leaves one
// (both bubble). "addedToStage" / "removedFromStage" go to every node of the subtree, the
// subtree's root first, only when the subtree really joins or leaves a stage:
// re-parenting within the same stage and depth changes send none. "removedFromStage" is
// sent while the subtree is still attached, "addedToStage" once it is.
//
// A child removed during a dispatch that reaches it is kept alive by the dispatch until
// it ends; removal itself holds the child until its events are done.
class Container : public DisplayObject {
  public:
    const char* kind() const override { return "Container"; }

    // Adding a child that has a parent moves it here; adding an existing child of this
    // container moves it to the given depth. Throws std::invalid_argument for null, this
    // container itself or an ancestor of it, std::out_of_range for a bad index.
    DisplayObjectPtr addChild(DisplayObjectPtr child);
    DisplayObjectPtr addChildAt(DisplayObjectPtr child, int index);
    // Throws std::invalid_argument when child is not a child of this container.
    DisplayObjectPtr removeChild(const DisplayObjectPtr& child);
    DisplayObjectPtr removeChildAt(int index);  // std::out_of_range for a bad index
    // Removes children beginIndex..endIndex inclusive (endIndex -1: to the last).
    void removeChildren(int beginIndex = 0, int endIndex = -1);

    int numChildren() const { return static_cast<int>(children_.size()); }
    DisplayObjectPtr getChildAt(int index) const;  // std::out_of_range for a bad index
    // First child with this name, or null.
    DisplayObjectPtr getChildByName(const std::string& name) const;
    template <class T>
    std::shared_ptr<T> getChildByNameAs(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(getChildByName(name));
    }
    // -1 when not a child (no throw: callers use it as a membership test too).
    int getChildIndex(const DisplayObject* child) const;
    int getChildIndex(const DisplayObjectPtr& child) const { return getChildIndex(child.get()); }
    // Moves an existing child; std::invalid_argument / std::out_of_range as above.
    void setChildIndex(const DisplayObjectPtr& child, int index);
    void swapChildren(const DisplayObjectPtr& a, const DisplayObjectPtr& b);
    // True for this container itself and any descendant.
    bool contains(const DisplayObject* obj) const;
    bool contains(const DisplayObjectPtr& obj) const { return contains(obj.get()); }

    // False makes the container the pointer target for hits on any of its descendants.
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }

    // Children in depth order; copy it before changing the tree while walking.
    const std::vector<DisplayObjectPtr>& children() const { return children_; }

    Rectangle boundsThrough(const Matrix& m) const override;
    DisplayObjectPtr hitTarget(Point local) override;
    bool shapeHit(Point local) const override;

  private:
    void detach(const DisplayObjectPtr& child, bool leavingStage);
    std::vector<DisplayObjectPtr> children_;
    bool mouseChildren_ = true;
};

using ContainerPtr = std::shared_ptr<Container>;

}  // namespace plat
