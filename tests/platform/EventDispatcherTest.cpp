/*
 * Checks how plat::EventDispatcher identifies, holds and calls its listeners. A Node supplies the
 * parent link that bubbling follows, and a Recorder notes the type of every event it hears, so the
 * tests can count deliveries. The cases cover adding a listener twice, an owner that dies, a path
 * that changes during dispatch, and a method inherited by a subclass.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/EventDispatcher.h"

namespace {

struct Node : plat::EventDispatcher {
    std::shared_ptr<Node> parent;
    std::shared_ptr<plat::EventDispatcher> bubbleParent() const override { return parent; }
};

struct Recorder : plat::Object {
    std::vector<std::string> seen;
    void on(plat::Event& e) { seen.push_back(e.type()); }
};

TEST(EventDispatcher, SameListenerTwiceIsHeardOnceAndRemovedOnce) {
    auto n = plat::create<Node>();
    auto r = plat::create<Recorder>();
    n->addEventListener("x", plat::listener(r.get(), &Recorder::on));
    // A separate listener value for the same object and method. It has to count as equal to the
    // first, so one dispatch is heard once and one removal is enough.
    n->addEventListener("x", plat::listener(r.get(), &Recorder::on));
    plat::Event e("x");
    n->dispatchEvent(e);
    EXPECT_EQ(r->seen.size(), 1u);
    n->removeEventListener("x", plat::listener(r.get(), &Recorder::on));
    n->dispatchEvent(e);
    EXPECT_EQ(r->seen.size(), 1u);
}

TEST(EventDispatcher, ListenersHoldOwnersWeakly) {
    auto n = plat::create<Node>();
    auto r = plat::create<Recorder>();
    std::weak_ptr<Recorder> w = r;
    n->addEventListener("x", plat::listener(r.get(), &Recorder::on));
    r.reset();
    // The listener is still registered here, so expiry proves that it holds no strong reference to
    // its owner.
    EXPECT_TRUE(w.expired());
    plat::Event e("x");
    n->dispatchEvent(e);
    // By the end of a dispatch that met the dead owner, its entry must be gone.
    EXPECT_FALSE(n->hasEventListener("x"));
}

TEST(EventDispatcher, BubblesAlongThePathFixedAtDispatch) {
    auto root = plat::create<Node>();
    auto mid = plat::create<Node>();
    auto leaf = plat::create<Node>();
    mid->parent = root;
    leaf->parent = mid;
    std::vector<std::string> order;
    auto l = plat::Listener::fn([&](plat::Event& e) {
        order.push_back(e.currentTarget() == leaf.get()  ? "leaf"
                        : e.currentTarget() == mid.get() ? "mid"
                                                         : "root");
        // Cuts the chain while the first listener runs. mid and root must still be reached,
        // because the path was settled before any listener was called.
        if (e.currentTarget() == leaf.get()) leaf->parent.reset();  // detach during dispatch
    });
    for (auto& n : {root, mid, leaf}) n->addEventListener("b", l);
    plat::Event e("b", true);
    leaf->dispatchEvent(e);
    EXPECT_EQ(order, (std::vector<std::string>{"leaf", "mid", "root"}));
    plat::Event nb("b", false);
    mid->dispatchEvent(nb);
    // An event that does not bubble is heard at mid alone, so the three entries become four.
    EXPECT_EQ(order.size(), 4u);
}

struct DerivedRecorder : Recorder {};

TEST(EventDispatcher, InheritedMethodFromASubclassHasTheBaseIdentity) {
    auto n = plat::create<Node>();
    auto r = plat::create<DerivedRecorder>();
    // Registered once through the base pointer and once through the derived one. Both must yield
    // the same identity, or the event would be heard twice.
    n->addEventListener("x", plat::listener(static_cast<Recorder*>(r.get()), &Recorder::on));
    n->addEventListener("x", plat::listener(r.get(), &Recorder::on));
    plat::Event e("x");
    n->dispatchEvent(e);
    EXPECT_EQ(r->seen.size(), 1u);
    n->removeEventListener("x", plat::listener(r.get(), &Recorder::on));
    EXPECT_FALSE(n->hasEventListener("x"));
}

}  // namespace
