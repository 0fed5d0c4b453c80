#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"

// The global event bus: a name maps to an ordered list of callbacks, each listed once.
// Registrations hold their owners strongly, as a running program would.
class EventManager {
    struct Token {};

  public:
    using Callback = plat::Listener;

    explicit EventManager(Token) {}
    static EventManager& instance();

    void register_(const std::string& name, const Callback& callback);
    void remove(const std::string& name, const Callback& callback);
    // Calls as many callbacks as the list held when the trigger began, each read at its
    // place at that moment: later registrations wait, removals shift the rest forward.
    void trigger(plat::Event& event);
    void destroy();

    bool has(const std::string& name, const Callback& callback) const;
    std::size_t count(const std::string& name) const;

  private:
    std::map<std::string, std::vector<Callback>> map_;
};
