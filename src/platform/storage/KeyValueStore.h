#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace plat {

// One stored value; it keeps its type across runs (a flag stays a flag).
class StoreValue {
  public:
    enum class Kind { Text, Flag, Integer };

    StoreValue(std::string text) : v_(std::move(text)) {}
    StoreValue(const char* text) : v_(std::string(text ? text : "")) {}
    StoreValue(bool flag) : v_(flag) {}
    template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) StoreValue(I integer)
        : v_(static_cast<std::int64_t>(integer)) {}

    Kind kind() const { return static_cast<Kind>(v_.index()); }
    bool isText() const { return kind() == Kind::Text; }
    bool isFlag() const { return kind() == Kind::Flag; }
    bool isInteger() const { return kind() == Kind::Integer; }

    // The value of the other kinds is the empty text, false or 0.
    std::string text() const { return isText() ? std::get<std::string>(v_) : std::string(); }
    bool flag() const { return isFlag() && std::get<bool>(v_); }
    std::int64_t integer() const { return isInteger() ? std::get<std::int64_t>(v_) : 0; }

    friend bool operator==(const StoreValue&, const StoreValue&) = default;

    static const char* kindName(Kind k);

  private:
    std::variant<std::string, bool, std::int64_t> v_;
};

// A named persistent store of typed values. Every set() is written through before it
// returns; when the write fails the value is still held for this run and retried with
// the next write.
class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;

    // Absent when the key was never saved.
    virtual std::optional<StoreValue> get(const std::string& key) const = 0;
    virtual void set(const std::string& key, const StoreValue& value) = 0;
    virtual void clear() = 0;
    virtual std::vector<std::string> keys() const = 0;
};

// Opens stores by name; the same name gives the same store for the life of the provider.
class KeyValueStoreProvider {
  public:
    virtual ~KeyValueStoreProvider() = default;
    virtual std::shared_ptr<KeyValueStore> open(const std::string& name) = 0;
};

}  // namespace plat
