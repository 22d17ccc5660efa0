#pragma once
// The persistent key-value store of ints, floats and strings. Every set is durable at once: there is
// no save call. A key holds one type; reading it as another type gives the caller's default.

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace df {

using StoreValue = std::variant<int, float, std::string>;

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    int GetInt(const std::string& key, int defaultValue = 0) const { return Read(key, defaultValue); }
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const {
        return Read(key, defaultValue);
    }
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const {
        return Read(key, defaultValue);
    }
    void SetInt(const std::string& key, int value) { Put(key, value); }
    void SetFloat(const std::string& key, float value) { Put(key, value); }
    void SetString(const std::string& key, const std::string& value) { Put(key, value); }
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Every key and value, sorted by key (for --dump-store).
    virtual std::vector<std::pair<std::string, StoreValue>> All() const = 0;

protected:
    // The value under key, whatever its type; nothing when there is none or it cannot be read.
    virtual std::optional<StoreValue> Find(const std::string& key) const = 0;
    virtual void Put(const std::string& key, const StoreValue& value) = 0;

private:
    template <class T>
    T Read(const std::string& key, const T& defaultValue) const {
        const std::optional<StoreValue> value = Find(key);
        const T* typed = value ? std::get_if<T>(&*value) : nullptr;
        return typed ? *typed : defaultValue;
    }
};

// The process-wide store the game reads and writes. Tests and the headless game install an in-memory
// one; the window game the SQLite file in the user's data folder.
class Store {
public:
    static KeyValueStore& Get();
    static void Install(std::unique_ptr<KeyValueStore> store);
};

}  // namespace df
