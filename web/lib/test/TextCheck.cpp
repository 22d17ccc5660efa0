// A page that draws every character of both language tables with the web build's glyph source from
// the font packed where the web build packs it, and reports what it got; text_check.mjs compares that
// with what SDL2_ttf gives natively.

#include <emscripten.h>

#include <chrono>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "gfx/FontLibrary.h"

namespace {

// The code points of UTF-8 text (the tables are well formed; anything else is skipped).
std::set<char32_t> CodePoints(const std::string& s) {
    std::set<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int extra = c < 0x80 ? 0 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size() + (extra == 0)) {
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.insert(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

}  // namespace

EM_JS(void, report_done, (const char* json), { Module.textCheckDone(JSON.parse(UTF8ToString(json))); });

int main() {
    const auto start = std::chrono::steady_clock::now();
    df::FontLibrary fonts;
    nlohmann::json out;
    out["source"] = fonts.source().name();
    out["file"] = df::FontLibrary::kDefaultFile;
    for (const char* language : {"en", "cn"}) {
        std::ifstream in(std::string("/assets/data/languages/") + language + ".json");
        const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
        std::set<char32_t> points;
        for (const auto& [key, value] : table.items())
            for (char32_t c : CodePoints(key + (value.is_string() ? value.get<std::string>() : ""))) points.insert(c);
        int drawn = 0, blank = 0;
        long advance = 0;
        nlohmann::json withoutInk = nlohmann::json::array();
        df::GlyphFace* face = fonts.Get("", 24);
        if (!face) break;
        for (char32_t c : points) {
            if (c <= U' ' || c == U'\u3000') continue;
            const df::GlyphBitmap g = face->Render(c);
            int ink = 0;
            for (auto v : g.coverage) ink += v > 64;
            if (ink > 0) ++drawn; else withoutInk.push_back(static_cast<unsigned>(c)), ++blank;
            advance += g.advance;
        }
        out[language] = {{"drawn", drawn}, {"withoutInk", withoutInk}, {"advance", advance}};
    }
    if (df::GlyphFace* face = fonts.Get("", 24)) {
        const df::FontMetrics m = face->Metrics();
        out["metrics24"] = {m.ascent, m.height, m.lineSkip};
    }
    out["ms"] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    report_done(out.dump().c_str());
    return 0;
}
