// The web build's rasteriser (stb_truetype) held against the window build's (SDL2_ttf) on every text
// the game shows: each character of both language tables gets ink, and sizes and metrics agree
// closely enough that a text laid out in one build fits where it fits in the other. DF_TEST_FONT names
// another font file for stb to draw from (the web build's cut-down font, see tests/render/web_font.cmake);
// SDL2_ttf always draws from the full default font.

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "gfx/FontLibrary.h"
#include "gfx/GlyphSource.h"
#include "gfx/TextDrawer.h"

namespace df::test {
namespace {

// Every code point of the table's texts (and keys), blanks left out.
std::set<char32_t> CodePointsOf(const std::string& language) {
    std::ifstream in(std::string(DF_SOURCE_DIR) + "/assets/data/languages/" + language + ".json");
    const nlohmann::json table = nlohmann::json::parse(in);
    std::set<char32_t> points;
    for (const auto& [key, value] : table.items()) {
        for (char32_t c : TextDrawer::Decode(key + (value.is_string() ? value.get<std::string>() : "")))
            if (c > U' ' && c != U'\u3000') points.insert(c);
    }
    for (char32_t c = U'0'; c <= U'9'; ++c) points.insert(c);
    return points;
}

std::string StbFont() {
    const char* file = std::getenv("DF_TEST_FONT");
    return file && *file ? file : FontLibrary::kDefaultFile;
}

class GlyphSources : public ::testing::TestWithParam<const char*> {
  protected:
    std::unique_ptr<GlyphSource> stb = MakeStbGlyphSource();
    std::unique_ptr<GlyphSource> ttf = MakeSdlTtfGlyphSource();
};

TEST_P(GlyphSources, EveryCharacterOfTheTableHasInkAndAnAdvanceLikeSdlTtfs) {
    const std::set<char32_t> points = CodePointsOf(GetParam());
    ASSERT_GT(points.size(), 40u);
    for (int size : {14, 32}) {
        std::string why;
        auto a = stb->Open(StbFont(), size, &why);
        auto b = ttf->Open(FontLibrary::kDefaultFile, size, &why);
        ASSERT_TRUE(a && b) << why;
        long sumA = 0, sumB = 0;
        int chinese = 0;
        for (char32_t c : points) {
            const GlyphBitmap ga = a->Render(c), gb = b->Render(c);
            ASSERT_GT(ga.width * ga.height, 0) << "U+" << std::hex << static_cast<unsigned>(c) << " has no ink";
            int ink = 0;
            for (auto v : ga.coverage) ink += v > 64;
            EXPECT_GT(ink, 0) << "U+" << std::hex << static_cast<unsigned>(c);
            EXPECT_NEAR(ga.advance, gb.advance, 1 + size / 16) << "U+" << std::hex << static_cast<unsigned>(c);
            // The ink sits where FreeType puts it, give or take rounding and hinting.
            EXPECT_NEAR(ga.offsetY, gb.offsetY, 1 + size / 10) << "U+" << std::hex << static_cast<unsigned>(c);
            EXPECT_NEAR(ga.height, gb.height, 1 + size / 10) << "U+" << std::hex << static_cast<unsigned>(c);
            sumA += ga.advance;
            sumB += gb.advance;
            chinese += c >= 0x4E00 && c <= 0x9FFF;
        }
        EXPECT_NEAR(static_cast<double>(sumA) / static_cast<double>(sumB), 1.0, 0.05) << "size " << size;
        if (std::string(GetParam()) == "cn") {
            EXPECT_GT(chinese, 40);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, GlyphSources, ::testing::Values("en", "cn"));

TEST(StbGlyphSource, MetricsMatchSdlTtfsAndGrowWithTheSize) {
    auto stb = MakeStbGlyphSource();
    auto ttf = MakeSdlTtfGlyphSource();
    int lastSkip = 0;
    for (int size : {10, 24, 64}) {
        auto a = stb->Open(FontLibrary::kDefaultFile, size, nullptr);
        auto b = ttf->Open(FontLibrary::kDefaultFile, size, nullptr);
        ASSERT_TRUE(a && b);
        const FontMetrics ma = a->Metrics(), mb = b->Metrics();
        EXPECT_NEAR(ma.ascent, mb.ascent, 1) << size;
        EXPECT_NEAR(ma.height, mb.height, 1) << size;
        EXPECT_NEAR(ma.lineSkip, mb.lineSkip, 1) << size;
        EXPECT_GT(ma.ascent, size / 2);
        EXPECT_GE(ma.lineSkip, ma.height - 1);
        EXPECT_GT(ma.lineSkip, lastSkip);
        lastSkip = ma.lineSkip;
        // A space is blank and still moves the pen.
        const GlyphBitmap space = a->Render(U' ');
        EXPECT_EQ(space.width * space.height, 0);
        EXPECT_GT(space.advance, 0);
    }
}

TEST(StbGlyphSource, AFileThatIsNoFontIsTurnedAwayWithAReason) {
    auto stb = MakeStbGlyphSource();
    std::string why;
    EXPECT_EQ(stb->Open("/nonexistent/font.ttf", 16, &why), nullptr);
    EXPECT_NE(why.find("/nonexistent/font.ttf"), std::string::npos) << why;
    const std::string junk = std::string(DF_BINARY_DIR) + "/not_a_font.ttf";
    std::ofstream(junk) << "this is plain text and no font at all";
    why.clear();
    EXPECT_EQ(stb->Open(junk, 16, &why), nullptr);
    EXPECT_FALSE(why.empty());
    // The library falls back to the default font for a resource whose file does not open.
    FontLibrary fonts(MakeStbGlyphSource());
    fonts.Register("Font/broken", junk);
    GlyphFace* face = fonts.Get("Font/broken", 16);
    ASSERT_NE(face, nullptr);
    EXPECT_GT(face->Render(U'好').width, 5);
}

}  // namespace
}  // namespace df::test
