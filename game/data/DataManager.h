#pragma once
// Reads packaged text resources into records.

#include <memory>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/Resources.h"
#include "game/data/DataError.h"

namespace df {

class DataManager {
  public:
    static DataManager& GetInstance();

    // The resource at filename parsed into a new T; null with *error filled when the file is missing,
    // is not JSON, or holds a value of the wrong kind for a field (a whole number out of range or with
    // a fraction included).
    template <class T>
    std::unique_ptr<T> ReadObject(const std::string& filename, DataError* error) {
        Json json;
        if (!ReadJson(filename, json, error)) return nullptr;
        if (!json.is_object()) {
            Fail(filename, json, "the file must hold one JSON object", error);
            return nullptr;
        }
        auto object = std::make_unique<T>();
        try {
            from_json(json, *object);
        } catch (const Json::exception& e) {
            Fail(filename, json, e.what(), error);
            return nullptr;
        } catch (const JsonFieldError& e) {
            Fail(filename, json, e.what(), error);
            return nullptr;
        }
        return object;
    }

    // The parsed JSON of a text resource; false with *error filled when missing or malformed.
    bool ReadJson(const std::string& filename, Json& out, DataError* error);

  private:
    DataManager() = default;
    void Fail(const std::string& filename, const Json& json, const std::string& what, DataError* error);
};

}  // namespace df
