#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "util/EventManager.h"

namespace {

// An owner held only by its bus registrations, whose destructor takes its other one off
// the bus, as a screen's parts do when the screen goes.
struct Owner : plat::Object {
    bool* gone = nullptr;
    void on(plat::Event&) {}
    void other(plat::Event&) {}
    plat::Listener otherCb;
    ~Owner() override {
        EventManager::instance().remove("B", otherCb);
        *gone = true;
    }
};

std::shared_ptr<Owner> registered(bool& gone) {
    auto o = plat::create<Owner>();
    o->gone = &gone;
    EventManager::instance().register_("A", plat::bind(o.get(), &Owner::on));
    // The second registration holds the owner weakly, so only the first keeps it.
    o->otherCb = plat::bind(o.get(), &Owner::other).weak();
    EventManager::instance().register_("B", o->otherCb);
    return o;
}

TEST(EventManagerRelease, AnOwnerReleasedByDestroyMayRemoveItsOtherRegistrations) {
    EventManager::instance().destroy();
    bool gone = false;
    registered(gone);
    EventManager::instance().destroy();
    EXPECT_TRUE(gone);
    EXPECT_EQ(EventManager::instance().count("B"), 0u);
}

TEST(EventManagerRelease, AnOwnerReleasedByARemoveMayRemoveItsOtherRegistrations) {
    EventManager::instance().destroy();
    bool gone = false;
    auto o = registered(gone);
    const auto cb = plat::bind(o.get(), &Owner::on).weak();
    o.reset();
    EventManager::instance().remove("A", cb);
    EXPECT_TRUE(gone);
    EXPECT_EQ(EventManager::instance().count("A"), 0u);
    EXPECT_EQ(EventManager::instance().count("B"), 0u);
    EventManager::instance().destroy();
}

}  // namespace
