#pragma once
#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace plat {

// A callable with identity: "the same operation of the same object" compares equal, so a
// list can refuse a second registration and remove exactly the one it was given.
// Holds its owner strongly (what a running program holds stays alive) unless made weak(),
// which listeners on an owner's own children use to avoid ownership cycles.
template <class... Args>
class Callback {
  public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    // Bind a member function of a shared object.
    template <class T, class M>
    static Callback member(const std::shared_ptr<T>& owner, M method) {
        T* raw = owner.get();
        return keyed(owner, method,
                     [raw, method](Args... a) { (raw->*method)(std::forward<Args>(a)...); });
    }

    // Identity of (owner, method) with another body: adapters keep the identity of what
    // they adapt, so adding and removing the same method finds the same entry.
    template <class T, class M>
    static Callback keyed(const std::shared_ptr<T>& owner, M method,
                          std::function<void(Args...)> body) {
        Callback c;
        c.strong_ = owner;
        c.weak_ = owner;
        c.owner_ = owner.get();
        c.setKey(&method, sizeof(method));
        c.fn_ = std::move(body);
        return c;
    }

    // A lambda owned by an object, with an explicit key so it can be found again.
    template <class T>
    static Callback lambda(const std::shared_ptr<T>& owner, const void* key,
                           std::function<void(Args...)> f) {
        Callback c;
        c.strong_ = owner;
        c.weak_ = owner;
        c.owner_ = owner.get();
        c.setKey(&key, sizeof(key));
        c.fn_ = std::move(f);
        return c;
    }

    // A free function or lambda with no owner. Without a key it equals only its copies.
    static Callback fn(std::function<void(Args...)> f, const void* key = nullptr) {
        Callback c;
        c.fn_ = std::move(f);
        if (key) {
            c.setKey(&key, sizeof(key));
        } else {
            static std::atomic<unsigned long long> counter{0};
            unsigned long long id = ++counter;
            c.owner_ = &counter;
            c.setKey(&id, sizeof(id));
        }
        return c;
    }

    explicit operator bool() const { return static_cast<bool>(fn_); }

    // Calls through unless empty or the weakly held owner is gone.
    void operator()(Args... args) const {
        if (!fn_) return;
        if (owner_ && !strong_ && weakOwned_) {
            auto keep = weak_.lock();
            if (!keep) return;
            auto f = fn_;  // the call may drop this callback
            f(std::forward<Args>(args)...);
            return;
        }
        auto f = fn_;  // the call may drop this callback
        auto keep = strong_;
        f(std::forward<Args>(args)...);
    }

    bool operator==(const Callback& o) const {
        if (!fn_ || !o.fn_) return !fn_ && !o.fn_;
        return owner_ == o.owner_ && keyLen_ == o.keyLen_ &&
               std::memcmp(key_.data(), o.key_.data(), keyLen_) == 0;
    }
    bool operator!=(const Callback& o) const { return !(*this == o); }

    // The same callback holding its owner weakly.
    Callback weak() const {
        Callback c = *this;
        if (c.strong_) {
            c.strong_.reset();
            c.weakOwned_ = true;
        }
        return c;
    }
    // A strong copy of a weak callback while its owner lives; empty once the owner is gone.
    // A running timer uses it to hold its listeners' owners only while it runs.
    Callback locked() const {
        Callback c = *this;
        if (c.weakOwned_) {
            c.strong_ = c.weak_.lock();
            if (!c.strong_) return Callback();
            c.weakOwned_ = false;
        }
        return c;
    }
    bool expired() const { return weakOwned_ && weak_.expired(); }
    const void* owner() const { return owner_; }

  private:
    void setKey(const void* p, std::size_t n) {
        static_assert(sizeof(key_) >= 2 * sizeof(void*));
        keyLen_ = n < key_.size() ? n : key_.size();
        std::memcpy(key_.data(), p, keyLen_);
    }

    std::function<void(Args...)> fn_;
    std::shared_ptr<void> strong_;
    std::weak_ptr<void> weak_;
    bool weakOwned_ = false;
    const void* owner_ = nullptr;
    std::array<unsigned char, 16> key_{};
    std::size_t keyLen_ = 0;
};

// bind(this, &Class::method) inside a member of a plat::Object subclass.
template <class T, class R, class... A>
Callback<A...> bind(T* self, R (T::*method)(A...)) {
    auto owner = std::static_pointer_cast<T>(static_cast<Object*>(self)->shared_from_this());
    return Callback<A...>::member(owner, method);
}

}  // namespace plat
