#pragma once
// The persistent key-value store of ints, floats and strings. Every set is durable at once: there is
// no save call. A key holds one type; reading it as another type gives the caller's default.

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace df {

using StoreValue = std::variant<int, float, std::string>;

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Every key and value, sorted by key (for --dump-store).
    virtual std::vector<std::pair<std::string, StoreValue>> All() const = 0;
};

// The process-wide store the game reads and writes. Tests and the headless game install an in-memory
// one; the window game the SQLite file in the user's data folder.
class Store {
public:
    static KeyValueStore& Get();
    static void Install(std::unique_ptr<KeyValueStore> store);
};

}  // namespace df
