#include "engine/store/StoreDump.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Json.h"

namespace df {
namespace {

std::string FloatText(float v) {
    if (!std::isfinite(v)) return "null";  // JSON has no NaN or infinity
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, end);
    // Keep it a float to a reader: 2 is written 2.0.
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

// A stored string that is not valid UTF-8 is written with replacement characters instead of making
// the dump throw.
std::string JsonText(const std::string& text) {
    return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::string DumpStoreJson(const KeyValueStore& store) {
    auto entries = store.All();
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : entries) {
        if (!first) out += ",";
        first = false;
        out += JsonText(key);
        out += ":";
        if (const int* i = std::get_if<int>(&value))
            out += std::to_string(*i);
        else if (const float* f = std::get_if<float>(&value))
            out += FloatText(*f);
        else
            out += JsonText(std::get<std::string>(value));
    }
    return out + "}";
}

}  // namespace df
