#pragma once
#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/display/Geometry.h"
#include "platform/tween/Tweenable.h"

namespace plat {

class Container;
class Stage;

// A node of the display tree. Always owned by shared_ptr (make it with plat::create<T>()).
// A parent holds its children strongly; a child knows its parent weakly.
//
// Coordinates: x, y place the node's origin in its parent; scale and rotation (degrees,
// clockwise) turn about that origin. Bounds cover the node's own content and all its
// children, visible or not, clipped by a mask where one is set.
class DisplayObject : public EventDispatcher, public Tweenable {
  public:
    DisplayObject();
    ~DisplayObject() override;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    // Display objects alive in the process; tests check that leaving a screen frees all.
    static long liveCount();

    // Counts the changes to what stages draw: a place, scale, alpha, visibility, frame,
    // text, look or child list of a node that can show (see lookChanged) took a new value.
    // A renderer that sees the same count as at its last present can skip drawing.
    static std::uint64_t changeCount();
    static void markChanged();

    // What kind of node this is, for walkers and dumps ("Clip", "TextField", ...).
    virtual const char* kind() const { return "DisplayObject"; }

    const std::string& name() const { return name_; }
    void setName(std::string n) { changeTo(name_, std::move(n)); }
    // The art symbol this node was built from; empty for nodes made by code.
    const std::string& symbol() const { return symbol_; }
    void setSymbol(std::string s) { changeTo(symbol_, std::move(s)); }

    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double v) { changeTo(x_, v); }
    void setY(double v) { changeTo(y_, v); }
    void setPosition(double px, double py) { changeTo(x_, px), changeTo(y_, py); }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    void setScaleX(double v) { changeTo(scaleX_, v); }
    void setScaleY(double v) { changeTo(scaleY_, v); }
    double rotation() const { return rotation_; }
    void setRotation(double degrees) { changeTo(rotation_, degrees); }
    // 0..1; an alpha-0 object still takes the pointer.
    double alpha() const { return alpha_; }
    void setAlpha(double v) { changeTo(alpha_, v < 0 ? 0 : (v > 1 ? 1 : v)); }
    // A hidden object is neither drawn nor hit.
    bool visible() const { return visible_; }
    void setVisible(bool v) {
        if (visible_ == v) return;
        visible_ = v;
        lookChanged(true);
    }
    // False makes the node transparent to the pointer: hits pass to what lies beneath.
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }
    // A look only (the desktop shows a hand over it); it changes no hit.
    bool useHandCursor() const { return useHandCursor_; }
    void setUseHandCursor(bool v) { useHandCursor_ = v; }

    // Width and height of the bounds in the parent's space. Setting them scales the node,
    // except for boxes with a size of their own (text fields, rectangles), which resize.
    double width() const;
    double height() const;
    virtual void setWidth(double w);
    virtual void setHeight(double h);

    std::shared_ptr<Container> parent() const { return parent_.lock(); }
    // The stage this node is attached to, or null.
    std::shared_ptr<Stage> stage() const;
    std::shared_ptr<DisplayObject> root() const;  // topmost ancestor (itself when parentless)

    // Transform from this node's space to its parent's.
    Matrix localMatrix() const;
    // Transform from this node's space to the space of its topmost ancestor (the stage).
    Matrix globalMatrix() const;
    Point localToGlobal(Point p) const { return globalMatrix().apply(p); }
    Point globalToLocal(Point p) const { return globalMatrix().inverted().apply(p); }

    // Bounds in targetSpace's coordinates; null means this node's own space.
    Rectangle getBounds(const DisplayObject* targetSpace) const;
    Rectangle getBounds(const std::shared_ptr<DisplayObject>& targetSpace) const {
        return getBounds(targetSpace.get());
    }
    // Point in global (stage) coordinates. shapeFlag false tests the global bounding box;
    // true tests the content itself (visible content, masks honoured).
    bool hitTestPoint(double gx, double gy, bool shapeFlag = false) const;

    // Clips this node's drawing and hits. A mask is not drawn and takes no hit itself.
    // Throws std::invalid_argument for the node itself or one of its ancestors.
    const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
    void setMask(std::shared_ptr<DisplayObject> m);
    bool isMask() const { return maskUses_ > 0; }

    // Free slot for the button looks of the game, kept on the node itself.
    std::any& buttonState() { return buttonState_; }
    const std::any& buttonState() const { return buttonState_; }

    // x, y, alpha, scaleX, scaleY, rotation, width, height.
    bool tweenGet(const std::string& prop, double& out) const override;
    bool tweenSet(const std::string& prop, double value) override;

    std::shared_ptr<EventDispatcher> bubbleParent() const override;

    // Own content (not children) in local space; empty for pure containers.
    virtual Rectangle contentBounds() const { return {}; }
    // Whether a local point touches own content (not children).
    virtual bool contentHit(Point local) const {
        return contentBounds().contains(local.x, local.y);
    }

    // Bounds of this subtree mapped by m (this node's space -> some target space).
    virtual Rectangle boundsThrough(const Matrix& m) const;
    // Pointer target under a point given in this node's own space; null when nothing here
    // takes it. Honours visible, masks, mouseEnabled and mouseChildren.
    virtual std::shared_ptr<DisplayObject> hitTarget(Point local);
    // Whether visible content of this subtree lies under a local point, pointer flags aside.
    virtual bool shapeHit(Point local) const;

  protected:
    // Counts a change of this node's look when it can show: it is on a stage with itself
    // (unless its own visibility is what changed) and every ancestor visible, or it is part
    // of a mask. What cannot show is counted when it comes to show (shown, added).
    void lookChanged(bool ownVisibility = false) const;
    // Sets a drawn property, counting a change only when the value is new.
    template <class T, class V>
    void changeTo(T& field, V&& value) {
        if (field == value) return;
        field = std::forward<V>(value);
        lookChanged();
    }
    // Whether the mask (if any) lets a point of this node's space through.
    bool passesMask(Point local) const;

  private:
    friend class Container;
    std::weak_ptr<Container> parent_;
    std::string name_;
    std::string symbol_;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    bool useHandCursor_ = false;
    std::shared_ptr<DisplayObject> mask_;
    int maskUses_ = 0;
    std::any buttonState_;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace plat
