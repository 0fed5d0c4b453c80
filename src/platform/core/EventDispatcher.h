#pragma once
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Callback.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace plat {

using Listener = Callback<Event&>;

// Adapts a member taking a derived event type; events of another type are skipped.
template <class T, class E>
Listener listener(T* self, void (T::*method)(E&)) {
    auto owner = std::static_pointer_cast<T>(static_cast<Object*>(self)->shared_from_this());
    if constexpr (std::is_same_v<E, Event>) {
        return Listener::member(owner, method);
    } else {
        T* raw = owner.get();
        return Listener::keyed(owner, method, [raw, method](Event& e) {
            if (auto* d = dynamic_cast<E*>(&e)) (raw->*method)(*d);
        });
    }
}

// The same for a method inherited from a base class: the identity is the base's, so
// listener(this, &Base::onX) from a subclass finds what the base registered.
template <class T, class B, class E>
requires(!std::is_same_v<T, B> && std::is_base_of_v<B, T>) Listener
    listener(T* self, void (B::*method)(E&)) {
    return listener(static_cast<B*>(self), method);
}

// Listener lists per type. Listeners hold their owners weakly: a dispatcher is usually a
// child of the object listening on it. Dispatch runs the target, then for bubbling events
// each ancestor on the path fixed when dispatch began; each node's list is copied as the
// node is reached, and every node on the path is kept alive until dispatch ends.
class EventDispatcher : public Object {
  public:
    void addEventListener(const std::string& type, const Listener& listener);
    void removeEventListener(const std::string& type, const Listener& listener);
    bool hasEventListener(const std::string& type) const;
    void removeAllEventListeners();

    // Returns false when a cancelable event's default was prevented.
    bool dispatchEvent(Event& event);

  protected:
    // The next node of the bubbling path; display objects answer their parent.
    virtual std::shared_ptr<EventDispatcher> bubbleParent() const { return nullptr; }

  private:
    void invoke(Event& event);
    std::map<std::string, std::vector<Listener>> listeners_;
};

}  // namespace plat
