#pragma once
// JSON through nlohmann-json. Records are filled by exact field name: absent keys keep the record's
// defaults and unknown keys are ignored.

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace df {

using Json = nlohmann::json;

struct JsonError {
    std::string message;  // "name:line:column: what went wrong"
    int line = 0;
    int column = 0;
};

// Parses text; on failure returns nullopt and fills error with the position of the fault.
std::optional<Json> ParseJson(std::string_view text, std::string_view sourceName, JsonError* error);

// A JSON object of strings ({"TAP TO PLAY": "..."}); non-string values are skipped.
std::optional<std::map<std::string, std::string>> ParseStringObject(std::string_view text,
                                                                    std::string_view sourceName,
                                                                    JsonError* error);

// The numbers a record takes: a whole-number field an integer, a number field any finite number, both
// within +-kMaxRecordNumber, so that the game's sums and steps of one never overflow and every value
// converts to a float without loss of range. The reader would otherwise wrap 4294967298 into 2 and cut
// 2.9 to 2 without a word.
inline constexpr long long kMaxRecordNumber = 100'000'000;

// A number a record field cannot take; what() says why, for the field's name to go before it
// ("must be a whole number, not 2.9").
class JsonFieldError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

namespace json_detail {
void ReadNumber(const Json& value, int& out, bool inList);
void ReadNumber(const Json& value, float& out, bool inList);

template <class T>
void ReadField(const Json& j, const char* key, T& field) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float>) {
        ReadNumber(*it, field, false);
    } else if constexpr (std::is_same_v<T, std::vector<int>> || std::is_same_v<T, std::vector<float>>) {
        if (!it->is_array()) {
            it->get_to(field);  // the reader's own type error
            return;
        }
        T values;
        values.reserve(it->size());
        for (const Json& element : *it) {
            typename T::value_type v{};
            ReadNumber(element, v, true);
            values.push_back(v);
        }
        field = std::move(values);
    } else {
        it->get_to(field);
    }
}
template <class T>
void WriteField(Json& j, const char* key, const T& field) {
    j[key] = field;
}
}  // namespace json_detail

}  // namespace df

#define DF_JSON_READ_ONE(field) ::df::json_detail::ReadField(j, #field, r.field);
#define DF_JSON_WRITE_ONE(field) ::df::json_detail::WriteField(j, #field, r.field);

// Declares from_json/to_json for a record, reading only the keys present. For a derived record list
// the base fields too (or call the base's from_json first).
#define DF_JSON_RECORD(Type, ...)                                                 \
    inline void from_json(const ::df::Json& j, Type& r) {                         \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(DF_JSON_READ_ONE, __VA_ARGS__))  \
    }                                                                             \
    inline void to_json(::df::Json& j, const Type& r) {                           \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(DF_JSON_WRITE_ONE, __VA_ARGS__)) \
    }
