#pragma once
// The store kept in memory only: tests and headless runs, where nothing must touch the disk.

#include <map>
#include <string>

#include "engine/store/KeyValueStore.h"

namespace df {

class MemoryStore : public KeyValueStore {
public:
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::vector<std::pair<std::string, StoreValue>> All() const override;

private:
    template <class T>
    T Read(const std::string& key, const T& defaultValue) const;

    std::map<std::string, StoreValue, std::less<>> values_;
};

}  // namespace df
