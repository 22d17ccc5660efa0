/*
 * Implements the store on a sorted map, with no type conversion: a value comes back as the
 * alternative it was put in as.
 */
#include "engine/store/MemoryStore.h"

namespace df {

std::optional<StoreValue> MemoryStore::Find(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemoryStore::Put(const std::string& key, const StoreValue& value) {
    // Replaces any earlier value, even one of another type.
    values_.insert_or_assign(key, value);
}

bool MemoryStore::HasKey(const std::string& key) const {
    return values_.count(key) > 0;
}

void MemoryStore::DeleteKey(const std::string& key) {
    values_.erase(key);
}

void MemoryStore::DeleteAll() {
    values_.clear();
}

std::vector<std::pair<std::string, StoreValue>> MemoryStore::All() const {
    // The map iterates in key order, which gives the sorting All() promises.
    return {values_.begin(), values_.end()};
}

}  // namespace df
