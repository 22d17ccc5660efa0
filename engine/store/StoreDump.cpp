#include "engine/store/StoreDump.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/Json.h"

namespace df {
namespace {

// The shortest decimal that reads back as this float, as a double, so 0.1f prints as 0.1 and not as
// the nearest double's 0.10000000149011612.
double ShortestDouble(float value) {
    char text[32];
    auto result = std::to_chars(text, text + sizeof text - 1, value);
    *result.ptr = '\0';
    return std::strtod(text, nullptr);
}

}  // namespace

std::string DumpStoreJson(const KeyValueStore& store) {
    Json object = Json::object();
    for (const auto& [key, value] : store.All()) {
        if (const int* i = std::get_if<int>(&value))
            object[key] = *i;
        else if (const float* f = std::get_if<float>(&value))
            object[key] = std::isfinite(*f) ? Json(ShortestDouble(*f)) : Json(nullptr);
        else
            object[key] = std::get<std::string>(value);
    }
    // Invalid UTF-8 in a stored string is replaced rather than failing the whole dump.
    return object.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace df
