#include "platform/core/EventDispatcher.h"

#include <algorithm>

namespace plat {

void EventDispatcher::addEventListener(const std::string& type, const Listener& listener) {
    if (!listener) return;
    auto& list = listeners_[type];
    // Drop entries whose owners are gone, so lists don't grow with dead weak holds.
    std::erase_if(list, [](const Listener& l) { return l.expired(); });
    if (std::find(list.begin(), list.end(), listener) != list.end()) return;
    list.push_back(listener.weak());
}

void EventDispatcher::removeEventListener(const std::string& type, const Listener& listener) {
    auto it = listeners_.find(type);
    if (it == listeners_.end()) return;
    auto& list = it->second;
    auto pos = std::find(list.begin(), list.end(), listener);
    if (pos != list.end()) list.erase(pos);
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    auto it = listeners_.find(type);
    if (it == listeners_.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [](const Listener& l) { return !l.expired(); });
}

void EventDispatcher::removeAllEventListeners() {
    listeners_.clear();
}

void EventDispatcher::invoke(Event& event) {
    auto it = listeners_.find(event.type());
    if (it == listeners_.end()) return;
    const std::vector<Listener> snapshot = it->second;
    for (const auto& l : snapshot) {
        if (event.stoppedNow_) break;
        l(event);
    }
}

bool EventDispatcher::dispatchEvent(Event& event) {
    // The path is fixed now and every node on it stays alive until the dispatch ends.
    std::vector<std::shared_ptr<EventDispatcher>> path;
    path.push_back(std::static_pointer_cast<EventDispatcher>(shared_from_this()));
    if (event.bubbles()) {
        for (auto p = bubbleParent(); p; p = p->bubbleParent()) path.push_back(p);
    }
    event.target_ = this;
    event.stopped_ = event.stoppedNow_ = false;
    for (std::size_t i = 0; i < path.size(); ++i) {
        event.phase_ = i == 0 ? EventPhase::AtTarget : EventPhase::Bubbling;
        event.currentTarget_ = path[i].get();
        path[i]->invoke(event);
        if (event.stopped_) break;
    }
    event.currentTarget_ = nullptr;
    event.phase_ = EventPhase::None;
    return !event.isDefaultPrevented();
}

}  // namespace plat
