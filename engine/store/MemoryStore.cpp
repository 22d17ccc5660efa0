#include "engine/store/MemoryStore.h"

namespace df {

template <class T>
T MemoryStore::Read(const std::string& key, const T& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
}

int MemoryStore::GetInt(const std::string& key, int defaultValue) const {
    return Read(key, defaultValue);
}

float MemoryStore::GetFloat(const std::string& key, float defaultValue) const {
    return Read(key, defaultValue);
}

std::string MemoryStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return Read(key, defaultValue);
}

void MemoryStore::SetInt(const std::string& key, int value) {
    values_.insert_or_assign(key, value);
}

void MemoryStore::SetFloat(const std::string& key, float value) {
    values_.insert_or_assign(key, value);
}

void MemoryStore::SetString(const std::string& key, const std::string& value) {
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
    return {values_.begin(), values_.end()};
}

}  // namespace df
