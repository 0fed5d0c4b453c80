#include "util/EventManager.h"

#include <algorithm>

EventManager& EventManager::instance() {
    static EventManager bus;
    return bus;
}

void EventManager::register_(const std::string& name, const Callback& callback) {
    if (!callback) return;
    auto& list = map_[name];
    if (std::find(list.begin(), list.end(), callback) != list.end()) return;
    list.push_back(callback);
}

void EventManager::remove(const std::string& name, const Callback& callback) {
    auto it = map_.find(name);
    if (it == map_.end()) return;
    auto pos = std::find(it->second.begin(), it->second.end(), callback);
    if (pos == it->second.end()) return;
    // The last hold on an owner may go with it, and its destructor may remove its own.
    Callback dropped = std::move(*pos);
    it->second.erase(pos);
}

void EventManager::trigger(plat::Event& event) {
    auto it = map_.find(event.type());
    if (it == map_.end()) return;
    const std::string name = event.type();
    const std::size_t n = it->second.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A callback may have shortened the list, emptied the map or registered anew.
        auto cur = map_.find(name);
        if (cur == map_.end() || i >= cur->second.size()) continue;
        Callback cb = cur->second[i];
        cb(event);
    }
}

void EventManager::destroy() {
    // Owners released here may remove their registrations as they go: they find the bus
    // already empty.
    auto dropped = std::move(map_);
    map_.clear();
}

bool EventManager::has(const std::string& name, const Callback& callback) const {
    auto it = map_.find(name);
    return it != map_.end() &&
           std::find(it->second.begin(), it->second.end(), callback) != it->second.end();
}

std::size_t EventManager::count(const std::string& name) const {
    auto it = map_.find(name);
    return it == map_.end() ? 0 : it->second.size();
}
