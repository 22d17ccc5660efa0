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

}  // namespace

std::string DumpStoreJson(const KeyValueStore& store) {
    auto entries = store.All();
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : entries) {
        if (!first) out += ",";
        first = false;
        out += Json(key).dump();
        out += ":";
        if (const int* i = std::get_if<int>(&value))
            out += std::to_string(*i);
        else if (const float* f = std::get_if<float>(&value))
            out += FloatText(*f);
        else
            out += Json(std::get<std::string>(value)).dump();
    }
    return out + "}";
}

}  // namespace df
