#pragma once
#include <cstdint>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

// A map that counts its entries. Values are nullable (pointers, shared pointers); a null
// value is never stored: putting one removes the key. The order of keys() and values()
// is the map's own.
template <class K, class V>
class ZoHashMap {
  public:
    static constexpr const char* NULL_KEY_ERROR = "cannot put a value with undefined or null key!";

    struct Pair {
        K key;
        V value;
    };

    // The previous value, or null. A null key throws std::invalid_argument.
    V put(const K& key, V value) {
        if (isNull(key)) throw std::invalid_argument(NULL_KEY_ERROR);
        if (value == nullptr) return remove(key);
        auto [it, added] = map_.try_emplace(key, value);
        if (added) {
            ++length_;
            return V{};
        }
        return std::exchange(it->second, std::move(value));
    }

    V get(const K& key) const {
        auto it = map_.find(key);
        return it == map_.end() ? V{} : it->second;
    }
    V getValue(const K& key) const { return get(key); }

    V remove(const K& key) {
        auto it = map_.find(key);
        if (it == map_.end()) return V{};
        V old = std::move(it->second);
        map_.erase(it);
        --length_;
        return old;
    }

    int32_t size() const { return length_; }
    bool isEmpty() const { return length_ == 0; }
    bool containsKey(const K& key) const { return map_.count(key) != 0; }
    // By identity: the same object, not an equal one.
    bool containsValue(const V& value) const {
        for (const auto& [k, v] : map_) {
            if (v == value) return true;
        }
        return false;
    }

    std::vector<K> keys() const {
        std::vector<K> out;
        for (const auto& [k, v] : map_) out.push_back(k);
        return out;
    }
    std::vector<V> values() const {
        std::vector<V> out;
        for (const auto& [k, v] : map_) out.push_back(v);
        return out;
    }
    std::vector<Pair> pairs() const {
        std::vector<Pair> out;
        for (const auto& [k, v] : map_) out.push_back({k, v});
        return out;
    }

    void clear() {
        map_.clear();
        length_ = 0;
    }
    ZoHashMap clone() const { return *this; }

    std::string toString() const {
        std::ostringstream out;
        out << "HashMap Content:\n";
        for (const auto& [k, v] : map_) out << text(k) << " -> " << text(v) << "\n";
        return out.str();
    }

  private:
    // Keys that can be null: pointers, shared pointers and optionals.
    template <class T>
    static bool isNull(const T& key) {
        if constexpr (std::is_pointer_v<T>) {
            return key == nullptr;
        } else if constexpr (requires {
                                 typename T::element_type;
                                 key.get();
                             }) {
            return key.get() == nullptr;
        } else if constexpr (requires { key.has_value(); }) {
            return !key.has_value();
        } else {
            return false;
        }
    }
    template <class T>
    static std::string text(const T& v) {
        std::ostringstream s;
        if constexpr (requires { s << v; }) {
            s << v;
        } else {
            s << "[object]";
        }
        return s.str();
    }

    int32_t length_ = 0;
    std::unordered_map<K, V> map_;
};
