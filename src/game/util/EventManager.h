#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"

// The global event bus: a name maps to an ordered list of callbacks, each listed once.
// Registrations hold their owners strongly, as a running program would.
class EventManager {
  public:
    using Callback = plat::Listener;

    static EventManager& instance();
    // One bus: a copy would take registrations that no trigger ever reaches.
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

    void register_(const std::string& name, const Callback& callback);
    void remove(const std::string& name, const Callback& callback);
    // Calls as many callbacks as the list held when the trigger began, each read at its
    // place at that moment: later registrations wait, removals shift the rest forward.
    void trigger(plat::Event& event);
    void destroy();

    bool has(const std::string& name, const Callback& callback) const;
    std::size_t count(const std::string& name) const;

  private:
    EventManager() = default;
    std::map<std::string, std::vector<Callback>> map_;
};
