/*
 * Supplies what display objects share: transforms, bounds, masks, point tests, property access by
 * name and a global change counter. Local matrices are chained up the parents into global ones,
 * and point tests go the other way through inverses. An object in use as a mask is counted in
 * maskUses_, which takes it out of ordinary hit testing and makes its changes count even when it
 * is hidden. Changes to the look pass through lookChanged(), which raises the counter if they can
 * show.
 */
#include "platform/display/DisplayObject.h"

#include <atomic>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "platform/display/Container.h"
#include "platform/display/Stage.h"

namespace plat {

namespace {
std::atomic<long> g_live{0};
std::uint64_t g_changes = 0;  // the runtime is single-threaded
}  // namespace

DisplayObject::DisplayObject() {
    ++g_live;
}

DisplayObject::~DisplayObject() {
    // Gives the use back, so an object that no longer masks anything can be hit again.
    if (mask_) --mask_->maskUses_;
    --g_live;
}

long DisplayObject::liveCount() {
    return g_live.load();
}

std::uint64_t DisplayObject::changeCount() {
    return g_changes;
}

void DisplayObject::markChanged() {
    ++g_changes;
}

// Climbs towards the root and gives up at a hidden ancestor or a root that is not a Stage. A mask
// met on the way ends the climb with a change counted, because it may clip something shown
// elsewhere. Pass ownVisibility when the visible flag itself changed: an object just hidden still
// needs a redraw to vanish.
void DisplayObject::lookChanged(bool ownVisibility) const {
    // Hidden and detached subtrees animate too (a loading overlay's coin bobs while hidden);
    // only what can show, or a mask that clips what shows, is worth a redraw.
    if (!ownVisibility && !visible_ && maskUses_ == 0) return;
    // Keeps the parent behind the raw node pointer alive for the next round.
    std::shared_ptr<const DisplayObject> hold;
    const DisplayObject* node = this;
    for (;;) {
        if (node->maskUses_ > 0) break;
        auto p = node->parent();
        if (!p) {
            if (!dynamic_cast<const Stage*>(node)) return;
            break;
        }
        if (!p->visible_ && p->maskUses_ == 0) return;
        hold = p;
        node = p.get();
    }
    markChanged();
}

std::shared_ptr<EventDispatcher> DisplayObject::bubbleParent() const {
    return parent();
}

// Null while the topmost ancestor is not a Stage.
std::shared_ptr<Stage> DisplayObject::stage() const {
    return std::dynamic_pointer_cast<Stage>(root());
}

// A detached object is its own root. It must be owned by a shared_ptr, so this cannot be called
// from a constructor.
std::shared_ptr<DisplayObject> DisplayObject::root() const {
    auto node = std::const_pointer_cast<DisplayObject>(
        std::static_pointer_cast<const DisplayObject>(shared_from_this()));
    while (auto p = node->parent()) node = p;
    return node;
}

// Scales first, then rotates (in degrees), then moves. Rotation 90 with scaleX 2 and scaleY 1
// gives about 0, 2, -1, 0 for the first four values.
Matrix DisplayObject::localMatrix() const {
    double rad = rotation_ * std::numbers::pi / 180.0;
    double cs = std::cos(rad), sn = std::sin(rad);
    if (rotation_ == 0) cs = 1, sn = 0;
    return {cs * scaleX_, sn * scaleX_, -sn * scaleY_, cs * scaleY_, x_, y_};
}

Matrix DisplayObject::globalMatrix() const {
    Matrix m = localMatrix();
    // The parent goes on the left, so that the child's own transform applies first.
    for (auto p = parent(); p; p = p->parent()) m = p->localMatrix() * m;
    return m;
}

Rectangle DisplayObject::boundsThrough(const Matrix& m) const {
    Rectangle r = m.applyBounds(contentBounds());
    if (mask_) r = r.intersection(m.applyBounds(mask_->getBounds(this)));
    return r;
}

Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    if (!targetSpace || targetSpace == this) return boundsThrough(Matrix{});
    // Goes up to the root and down again into the target, which is meaningful when both hang under
    // the same root.
    Matrix toTarget = targetSpace->globalMatrix().inverted() * globalMatrix();
    return boundsThrough(toTarget);
}

// Measured in the parent's space, after scale and rotation: a box 100 by 20 turned by 90 degrees
// is 20 wide.
double DisplayObject::width() const {
    return boundsThrough(localMatrix()).width;
}
double DisplayObject::height() const {
    return boundsThrough(localMatrix()).height;
}

void DisplayObject::setWidth(double w) {
    // The unscaled width: content 200 wide set to 100 gets scaleX 0.5. With no width there is
    // nothing to divide by, and the scale stays.
    double own = boundsThrough(Matrix{}).width;
    if (own > 0) changeTo(scaleX_, w / own);
}

void DisplayObject::setHeight(double h) {
    double own = boundsThrough(Matrix{}).height;
    if (own > 0) changeTo(scaleY_, h / own);
}

bool DisplayObject::passesMask(Point local) const {
    if (!mask_) return true;
    // The mask is placed by its own transform chain; map the point through stage space.
    Point g = globalMatrix().apply(local);
    Matrix mg = mask_->globalMatrix();
    // A mask squashed to nothing covers no point, so nothing passes.
    if (!mg.invertible()) return false;
    Point ml = mg.inverted().apply(g);
    // A mask works by its shape whether or not it is shown.
    if (mask_->contentHit(ml)) return true;
    // The mask's children are tested one by one because shapeHit() on the mask itself would answer
    // false: it refuses objects in use as masks.
    auto c = std::dynamic_pointer_cast<Container>(mask_);
    if (!c) return false;
    for (const auto& ch : c->children()) {
        Matrix lm = ch->localMatrix();
        if (lm.invertible() && ch->shapeHit(lm.inverted().apply(ml))) return true;
    }
    return false;
}

bool DisplayObject::shapeHit(Point local) const {
    if (!visible_ || maskUses_ > 0) return false;
    return passesMask(local) && contentHit(local);
}

std::shared_ptr<DisplayObject> DisplayObject::hitTarget(Point local) {
    if (!visible_ || maskUses_ > 0 || !mouseEnabled_) return nullptr;
    if (!passesMask(local) || !contentHit(local)) return nullptr;
    return std::static_pointer_cast<DisplayObject>(shared_from_this());
}

// Without shapeFlag the upright bounding box decides, so an empty corner beside a rotated shape
// counts as a hit.
bool DisplayObject::hitTestPoint(double gx, double gy, bool shapeFlag) const {
    if (!shapeFlag) {
        return getBounds(root().get()).contains(gx, gy);
    }
    Matrix g = globalMatrix();
    if (!g.invertible()) return false;
    return shapeHit(g.inverted().apply({gx, gy}));
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> m) {
    if (m.get() == this) throw std::invalid_argument("a display object cannot mask itself");
    // An ancestor's bounds include this object, whose bounds would ask for the mask's again,
    // without end. The checks come before any change, so a throw leaves the old mask in place.
    for (auto p = parent(); p && m; p = p->parent()) {
        if (p.get() == m.get()) throw std::invalid_argument("an ancestor cannot be a mask");
    }
    if (mask_ == m) return;
    // One object may mask several others; it stays out of hit testing until the last of them lets
    // go.
    if (mask_) --mask_->maskUses_;
    mask_ = std::move(m);
    if (mask_) ++mask_->maskUses_;
    lookChanged();
}

// An unknown name returns false and leaves out untouched. Width and height are computed from the
// bounds, not stored.
bool DisplayObject::tweenGet(const std::string& prop, double& out) const {
    if (prop == "x")
        out = x_;
    else if (prop == "y")
        out = y_;
    else if (prop == "alpha")
        out = alpha_;
    else if (prop == "scaleX")
        out = scaleX_;
    else if (prop == "scaleY")
        out = scaleY_;
    else if (prop == "rotation")
        out = rotation_;
    else if (prop == "width")
        out = width();
    else if (prop == "height")
        out = height();
    else
        return false;
    return true;
}

// Takes the same names as tweenGet() and goes through the setters, so setting width or height
// really changes a scale.
bool DisplayObject::tweenSet(const std::string& prop, double v) {
    if (prop == "x")
        setX(v);
    else if (prop == "y")
        setY(v);
    else if (prop == "alpha")
        setAlpha(v);
    else if (prop == "scaleX")
        setScaleX(v);
    else if (prop == "scaleY")
        setScaleY(v);
    else if (prop == "rotation")
        setRotation(v);
    else if (prop == "width")
        setWidth(v);
    else if (prop == "height")
        setHeight(v);
    else
        return false;
    return true;
}

}  // namespace plat
