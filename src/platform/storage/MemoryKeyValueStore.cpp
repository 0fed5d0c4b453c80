#include "platform/storage/MemoryKeyValueStore.h"

namespace plat {

std::optional<StoreValue> MemoryKeyValueStore::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemoryKeyValueStore::set(const std::string& key, const StoreValue& value) {
    values_.insert_or_assign(key, value);
    ++writes_;
}

void MemoryKeyValueStore::clear() {
    values_.clear();
    ++writes_;
}

std::vector<std::string> MemoryKeyValueStore::keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& [k, v] : values_) out.push_back(k);
    return out;
}

std::shared_ptr<KeyValueStore> MemoryKeyValueStoreProvider::open(const std::string& name) {
    return store(name);
}

std::shared_ptr<MemoryKeyValueStore> MemoryKeyValueStoreProvider::store(const std::string& name) {
    auto& s = stores_[name];
    if (!s) s = std::make_shared<MemoryKeyValueStore>();
    return s;
}

}  // namespace plat
