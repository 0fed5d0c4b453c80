/*
 * Checks the event bus through probes that write their names to a shared log, so the order and
 * number of calls can be compared after each trigger. The bus is a single instance for the whole
 * process, so the fixture empties it before and after each test. Probes may also change the bus
 * while it is calling them. The last test looks at a bare GameEvent and uses no bus.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "event/GameEvent.h"
#include "util/EventManager.h"

namespace {

// Callbacks with names; each records its name and may act on the bus when called.
struct Probe : plat::Object {
    // Points to the fixture's log. A registered probe can outlive the test body, but TearDown
    // empties the bus while the log still exists.
    std::vector<std::string>* log = nullptr;
    std::string name;
    std::function<void()> action;
    void on(plat::Event&) {
        // The name is logged before the action runs, so a probe that removes itself or destroys
        // the bus still shows up.
        log->push_back(name);
        if (action) action();
    }
    // Makes a new listener at each call. The tests remove with a different one than they
    // registered, which works only because the bus matches listeners by what they are bound to.
    plat::Listener cb() { return plat::bind(this, &Probe::on); }
};

class EventManagerTest : public ::testing::Test {
  protected:
    void SetUp() override { bus.destroy(); }
    void TearDown() override { bus.destroy(); }

    std::shared_ptr<Probe> probe(const std::string& name) {
        auto p = plat::create<Probe>();
        p->log = &log;
        p->name = name;
        return p;
    }
    // The event lives on the stack and the log is read right after this returns, so the tests rely
    // on the bus calling its listeners before trigger ends.
    void fire(const std::string& name = "E") {
        GameEvent e(name);
        bus.trigger(e);
    }

    EventManager& bus = EventManager::instance();
    std::vector<std::string> log;
};

TEST_F(EventManagerTest, RegisteringTwiceCallsOnceAndOneRemovalLeavesNone) {
    auto a = probe("a");
    bus.register_("E", a->cb());
    bus.register_("E", a->cb());
    fire();
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    bus.remove("E", a->cb());
    fire();
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(EventManagerTest, NullCallbackAndUnknownNamesChangeNothing) {
    bus.register_("E", plat::Listener());
    EXPECT_EQ(bus.count("E"), 0u);
    fire("never-registered");
    auto a = probe("a");
    bus.register_("E", a->cb());
    bus.remove("E", a->cb());
    fire();
    EXPECT_TRUE(log.empty());
}

TEST_F(EventManagerTest, ReentrantChangesFollowTheTriggerRule) {
    struct Case {
        const char* what;
        // acts on the probes a, b, c while a runs
        std::function<void(EventManager&, Probe&, Probe&, Probe&, Probe& late)> aDoes;
        std::vector<std::string> first;
        std::vector<std::string> second;
    };
    // The expected logs follow a walk by position over the list a, b, c. When a at position 0
    // removes itself, b moves to 0 and the walk goes on at 1, which is c; b is back in the next
    // trigger. A listener added during the walk waits for the next trigger, and one removed before
    // its turn is not called.
    const std::vector<Case> cases = {
        {"a removes itself: b is skipped once",
         [](EventManager& bus, Probe& a, Probe&, Probe&, Probe&) { bus.remove("E", a.cb()); },
         {"a", "c"},
         {"b", "c"}},
        {"a removes c",
         [](EventManager& bus, Probe&, Probe&, Probe& c, Probe&) { bus.remove("E", c.cb()); },
         {"a", "b"},
         {"a", "b"}},
        {"a registers a new one: it runs from the next trigger",
         [](EventManager& bus, Probe&, Probe&, Probe&, Probe& late) {
             bus.register_("E", late.cb());
         },
         {"a", "b", "c"},
         {"a", "b", "c", "late"}},
        {"a destroys the bus: nothing more runs",
         [](EventManager& bus, Probe&, Probe&, Probe&, Probe&) { bus.destroy(); },
         {"a"},
         {}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        // The actions of the previous case refer to variables of that pass, and the bus may still
        // hold its probes, so they must go before anything is fired again.
        bus.destroy();
        log.clear();
        auto a = probe("a"), b = probe("b"), c = probe("c"), late = probe("late");
        // Limits the change to the first trigger, so the second one shows the state it left
        // behind.
        bool once = true;
        a->action = [&] {
            if (once) tc.aDoes(bus, *a, *b, *c, *late);
            once = false;
        };
        // Registration order sets the calling order the logs expect; late is left out, as only one
        // case adds it.
        for (auto* p : {a.get(), b.get(), c.get()}) bus.register_("E", p->cb());
        fire();
        EXPECT_EQ(log, tc.first);
        log.clear();
        fire();
        EXPECT_EQ(log, tc.second);
    }
}

TEST_F(EventManagerTest, RegistrationsWorkAgainAfterDestroy) {
    auto a = probe("a");
    bus.register_("E", a->cb());
    bus.destroy();
    fire();
    EXPECT_TRUE(log.empty());
    bus.register_("E", a->cb());
    fire();
    EXPECT_EQ(log, std::vector<std::string>{"a"});
}

TEST_F(EventManagerTest, RegistrationKeepsItsOwnerAlive) {
    std::weak_ptr<Probe> weak;
    {
        auto a = probe("a");
        weak = a;
        bus.register_("E", a->cb());
    }
    // The local pointer is gone, so only the registration can be holding the probe.
    ASSERT_FALSE(weak.expired());
    fire();
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    // The pointer from lock() and the listener are temporaries that die at the end of this
    // statement, so the probe is released before the next check.
    bus.remove("E", weak.lock()->cb());
    EXPECT_TRUE(weak.expired());
}

TEST(GameEventTest, TypeOnlyHasEmptyDetailAndDoesNotBubble) {
    GameEvent e(GameEvent::GAME_COIN_CHANGE_EVENT);
    EXPECT_EQ(e.detail(), "");
    EXPECT_FALSE(e.bubbles());
    EXPECT_FALSE(e.cancelable());
    EXPECT_FALSE(e.m_eventArgs.has_value());
}

}  // namespace
