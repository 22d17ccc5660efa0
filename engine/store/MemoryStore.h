#pragma once
// The store kept in memory only: tests and headless runs, where nothing must touch the disk.

#include <map>
#include <string>

#include "engine/store/KeyValueStore.h"

namespace df {

class MemoryStore : public KeyValueStore {
public:
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::vector<std::pair<std::string, StoreValue>> All() const override;

protected:
    std::optional<StoreValue> Find(const std::string& key) const override;
    void Put(const std::string& key, const StoreValue& value) override;

private:
    std::map<std::string, StoreValue, std::less<>> values_;
};

}  // namespace df
