#pragma once
#include <memory>
#include <utility>

namespace plat {

// Base of everything that hands out callbacks to itself. Objects are always owned by
// shared_ptr; create<T>() runs construct() once ownership exists, so a constructor's
// registrations can bind `this`.
class Object : public std::enable_shared_from_this<Object> {
  public:
    virtual ~Object() = default;

    // Second half of construction, run by create<T>() with shared ownership in place.
    // Subclasses call their base's construct() first, as a constructor would.
    virtual void construct() {}

    template <class T>
    std::shared_ptr<T> self() {
        return std::static_pointer_cast<T>(shared_from_this());
    }
    template <class T>
    std::shared_ptr<const T> self() const {
        return std::static_pointer_cast<const T>(shared_from_this());
    }

  protected:
    Object() = default;
};

template <class T, class... A>
std::shared_ptr<T> create(A&&... args) {
    auto p = std::make_shared<T>(std::forward<A>(args)...);
    p->construct();
    return p;
}

}  // namespace plat
