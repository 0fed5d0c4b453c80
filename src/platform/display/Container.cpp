/*
 * Holds the ordered child list and the parent links, announces changes to them by events, and
 * combines the children's bounds and hit tests with its own. Adding goes through addChildAt() and
 * removal through detach(). Listeners run in the middle of both and may change the tree, so
 * indexes, parents and stages are looked up again after a dispatch. Hit tests carry the point
 * down, mapping it into a child's space with the inverse of that child's matrix.
 */
#include "platform/display/Container.h"

#include <algorithm>
#include <stdexcept>

#include "platform/display/Stage.h"

namespace plat {

namespace {

// Parents come before their children, and the list's shared pointers keep the nodes alive while
// listeners take the tree apart.
void collect(const DisplayObjectPtr& node, std::vector<DisplayObjectPtr>& out) {
    out.push_back(node);
    if (auto c = std::dynamic_pointer_cast<Container>(node)) {
        for (const auto& ch : c->children()) collect(ch, out);
    }
}

// Root first. Each node hears it only while still attached, since listeners may detach
// parts of the subtree as the broadcast runs.
void broadcastStageEvent(const DisplayObjectPtr& root, const char* type) {
    std::vector<DisplayObjectPtr> nodes;
    collect(root, nodes);
    for (const auto& n : nodes) {
        if (!n->stage()) continue;
        Event e(type);
        n->dispatchEvent(e);
    }
}

// The limit itself is allowed, since inserting at numChildren() means appending.
void checkIndex(int index, int limit) {
    if (index < 0 || index > limit) throw std::out_of_range("child index out of range");
}

}  // namespace

DisplayObjectPtr Container::addChild(DisplayObjectPtr child) {
    return addChildAt(std::move(child), numChildren());
}

DisplayObjectPtr Container::addChildAt(DisplayObjectPtr child, int index) {
    if (!child) throw std::invalid_argument("addChild: null child");
    if (child.get() == this)
        throw std::invalid_argument("addChild: a container cannot hold itself");
    // A cycle would leave the walks up the parents, as in root() and contains(), without an end.
    if (auto c = std::dynamic_pointer_cast<Container>(child); c && c->contains(this)) {
        throw std::invalid_argument("addChild: a container cannot hold its ancestor");
    }
    auto oldParent = child->parent();
    if (oldParent.get() == this) {
        checkIndex(index, numChildren());
        // The child already counts among the children, so the end is one lower: adding the bottom
        // one of three again asks for index 3 and moves it to 2. No events are sent on this path.
        setChildIndex(child, std::min(index, numChildren() - 1));
        return child;
    }
    checkIndex(index, numChildren());
    // Throws when no shared_ptr owns this container; doing it here means the old parent has not
    // been touched yet.
    auto self = std::static_pointer_cast<Container>(shared_from_this());
    // Both stages are read before the detach, after which the child no longer knows its old one.
    // Comparing them is what keeps a move within one stage free of stage events.
    auto oldStage = child->stage();
    auto newStage = stage();
    if (oldParent) {
        oldParent->detach(child, oldStage && oldStage != newStage);
        // A listener of the removal may have put the child somewhere else meanwhile.
        if (auto p = child->parent()) {
            // This second removal is silent: the child is unlinked without another round of
            // events, so no listener can move it again before the insert.
            auto& sib = p->children_;
            sib.erase(std::remove(sib.begin(), sib.end(), child), sib.end());
            child->parent_.reset();
            p->lookChanged();
        }
    }
    // The index was checked before the listeners ran; they may have shortened the list since, and
    // inserting past its end is undefined.
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
    child->parent_ = self;
    lookChanged();
    Event added(Event::ADDED, true);
    child->dispatchEvent(added);
    // An "added" listener may have removed the child or moved it, so its stage is checked once
    // more.
    if (newStage && newStage != oldStage && child->stage() == newStage) {
        broadcastStageEvent(child, Event::ADDED_TO_STAGE);
    }
    return child;
}

// Sends the events while the parent link still stands, so that "removed" can bubble through the
// old ancestors, and unlinks afterwards.
void Container::detach(const DisplayObjectPtr& child, bool leavingStage) {
    DisplayObjectPtr keep = child;  // alive until its events are done
    Event removed(Event::REMOVED, true);
    keep->dispatchEvent(removed);
    if (leavingStage && keep->stage()) broadcastStageEvent(keep, Event::REMOVED_FROM_STAGE);
    // Searched for only now, as listeners may have reordered the children or removed this one. If
    // it is gone, its parent link is left alone, because it may already belong to another
    // container.
    auto pos = std::find(children_.begin(), children_.end(), keep);
    if (pos != children_.end()) {
        children_.erase(pos);
        keep->parent_.reset();
        lookChanged();
    }
}

DisplayObjectPtr Container::removeChild(const DisplayObjectPtr& child) {
    if (!child || getChildIndex(child) < 0) {
        throw std::invalid_argument("removeChild: not a child of this container");
    }
    DisplayObjectPtr keep = child;
    detach(keep, stage() != nullptr);
    return keep;
}

DisplayObjectPtr Container::removeChildAt(int index) {
    return removeChild(getChildAt(index));
}

// Clamps its range instead of throwing. In an empty container the last index is -1, so the default
// call returns early.
void Container::removeChildren(int beginIndex, int endIndex) {
    int last = numChildren() - 1;
    if (endIndex < 0 || endIndex > last) endIndex = last;
    beginIndex = std::max(beginIndex, 0);
    if (beginIndex > endIndex) return;
    // A copy, since listeners can change children_ during the loop; a child they have already
    // removed is skipped.
    std::vector<DisplayObjectPtr> doomed(children_.begin() + beginIndex,
                                         children_.begin() + endIndex + 1);
    bool onStage = stage() != nullptr;
    for (const auto& c : doomed) {
        if (getChildIndex(c) >= 0) detach(c, onStage);
    }
}

DisplayObjectPtr Container::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) throw std::out_of_range("child index out of range");
    return children_[index];
}

DisplayObjectPtr Container::getChildByName(const std::string& name) const {
    for (const auto& c : children_) {
        if (c->name() == name) return c;
    }
    return nullptr;
}

int Container::getChildIndex(const DisplayObject* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) return static_cast<int>(i);
    }
    return -1;
}

// The index is the final position: moving A to 2 in A, B, C first leaves B, C and then gives B, C,
// A.
void Container::setChildIndex(const DisplayObjectPtr& child, int index) {
    int from = getChildIndex(child);
    if (from < 0) throw std::invalid_argument("setChildIndex: not a child of this container");
    if (index < 0 || index >= numChildren()) throw std::out_of_range("child index out of range");
    if (from == index) return;
    // The argument may refer to the very element about to be erased, so a separate reference is
    // kept.
    DisplayObjectPtr keep = children_[from];
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + index, keep);
    lookChanged();
}

void Container::swapChildren(const DisplayObjectPtr& a, const DisplayObjectPtr& b) {
    int ia = getChildIndex(a), ib = getChildIndex(b);
    if (ia < 0 || ib < 0)
        throw std::invalid_argument("swapChildren: not a child of this container");
    if (ia == ib) return;
    std::swap(children_[ia], children_[ib]);
    lookChanged();
}

// Climbs from the object instead of searching the subtree, so the cost is its depth.
bool Container::contains(const DisplayObject* obj) const {
    if (!obj) return false;
    if (obj == this) return true;
    for (auto p = obj->parent(); p; p = p->parent()) {
        if (p.get() == this) return true;
    }
    return false;
}

// The matrix is extended on the way down, so a child's box is measured directly in the target
// space. The mask is measured in this container's space and then mapped by m. Visibility plays no
// part here.
Rectangle Container::boundsThrough(const Matrix& m) const {
    Rectangle r = m.applyBounds(contentBounds());
    for (const auto& c : children_) r = r.unite(c->boundsThrough(m * c->localMatrix()));
    if (mask()) r = r.intersection(m.applyBounds(mask()->getBounds(this)));
    return r;
}

// Children are asked from the top down, and the container's own content last, as it lies beneath
// them. Turning mouseEnabled off on the container still lets its children be hit, unless
// mouseChildren is off as well.
DisplayObjectPtr Container::hitTarget(Point local) {
    if (!visible() || isMask() || !passesMask(local)) return nullptr;
    auto self = std::static_pointer_cast<DisplayObject>(shared_from_this());
    if (!mouseChildren_) return mouseEnabled() && shapeHit(local) ? self : nullptr;
    const auto snapshot = children_;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        Matrix lm = (*it)->localMatrix();
        // A child scaled to zero has no inverse and covers no area. Otherwise, for a child at x
        // 100 with scale 0.5, local x 110 becomes 20.
        if (!lm.invertible()) continue;
        if (auto t = (*it)->hitTarget(lm.inverted().apply(local))) return t;
    }
    return mouseEnabled() && contentHit(local) ? self : nullptr;
}

// Asks whether the shape covers the point, whatever mouseEnabled says.
bool Container::shapeHit(Point local) const {
    if (!visible() || isMask() || !passesMask(local)) return false;
    if (contentHit(local)) return true;
    for (const auto& c : children_) {
        Matrix lm = c->localMatrix();
        if (lm.invertible() && c->shapeHit(lm.inverted().apply(local))) return true;
    }
    return false;
}

}  // namespace plat
