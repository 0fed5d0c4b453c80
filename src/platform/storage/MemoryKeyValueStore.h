#pragma once
#include <map>

#include "platform/storage/KeyValueStore.h"

namespace plat {

// A store that lives for the run only: tests, and the fallback when no file can be used.
class MemoryKeyValueStore : public KeyValueStore {
  public:
    std::optional<StoreValue> get(const std::string& key) const override;
    void set(const std::string& key, const StoreValue& value) override;
    void clear() override;
    std::vector<std::string> keys() const override;

    // Counts every set() and clear(), so tests can see that a write happened.
    int writes() const { return writes_; }

  private:
    std::map<std::string, StoreValue> values_;
    int writes_ = 0;
};

class MemoryKeyValueStoreProvider : public KeyValueStoreProvider {
  public:
    std::shared_ptr<KeyValueStore> open(const std::string& name) override;
    // The store of that name, made when first asked for.
    std::shared_ptr<MemoryKeyValueStore> store(const std::string& name);

  private:
    std::map<std::string, std::shared_ptr<MemoryKeyValueStore>> stores_;
};

}  // namespace plat
