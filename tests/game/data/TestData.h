#pragma once
// Helpers of the data tests: an in-memory store and the shipped data file.

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Json.h"
#include "engine/store/KeyValueStore.h"

namespace df::test {

class FakeStore : public KeyValueStore {
  public:
    int GetInt(const std::string& key, int d) const override {
        auto it = values_.find(key);
        return it != values_.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : d;
    }
    float GetFloat(const std::string& key, float d) const override {
        auto it = values_.find(key);
        return it != values_.end() && std::holds_alternative<float>(it->second) ? std::get<float>(it->second)
                                                                                : d;
    }
    std::string GetString(const std::string& key, const std::string& d) const override {
        auto it = values_.find(key);
        return it != values_.end() && std::holds_alternative<std::string>(it->second)
                   ? std::get<std::string>(it->second)
                   : d;
    }
    void SetInt(const std::string& key, int v) override { values_[key] = v; }
    void SetFloat(const std::string& key, float v) override { values_[key] = v; }
    void SetString(const std::string& key, const std::string& v) override { values_[key] = v; }
    bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
    void DeleteKey(const std::string& key) override { values_.erase(key); }
    void DeleteAll() override { values_.clear(); }
    std::vector<std::pair<std::string, StoreValue>> All() const override {
        return {values_.begin(), values_.end()};
    }

  private:
    std::map<std::string, StoreValue> values_;
};

inline void InstallFreshStore() {
    Store::Install(std::make_unique<FakeStore>());
}

inline std::string ReadSourceFile(const std::string& relative) {
    std::ifstream in(std::string(DF_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline Json ShippedGameDataJson() {
    return Json::parse(ReadSourceFile("assets/data/game_data.json"));
}

}  // namespace df::test
