#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/storage/KeyValueStore.h"

// The app's persistent store "LocalSave" (keys in EnumLocalSave). One instance, made on
// first use; every save is on disk when it returns.
class LocalSaver {
    // Explicit, so that only the class can make one: outside code can't write "{}".
    struct Token {
        explicit Token() = default;
    };

  public:
    static constexpr const char* STORE_NAME = "LocalSave";

    explicit LocalSaver(Token) {}
    static LocalSaver& instance();

    // A key with a fixed type (EnumLocalSave::typeOf) refuses a value of another type,
    // with a trace line, so that readers always find the type they expect.
    void save(const std::string& key, const plat::StoreValue& value);
    // Absent when the key was never saved.
    std::optional<plat::StoreValue> getValue(const std::string& key);
    void clear();

    // The same reads, absent also when the stored value has another type.
    std::optional<std::string> getText(const std::string& key);
    std::optional<bool> getFlag(const std::string& key);
    std::optional<std::int64_t> getInteger(const std::string& key);

  private:
    // The store of the installed platform; opened again when a test installs another.
    plat::KeyValueStore* store();

    std::weak_ptr<plat::KeyValueStoreProvider> provider_;
    std::shared_ptr<plat::KeyValueStore> store_;
};
