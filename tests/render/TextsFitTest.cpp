// Every text the interface shows while a popsicle, taiyaki, McFlurry and cone level is played, in
// English and in Chinese, fits its box as the window lays it out: no line runs past the box's sides,
// no wrapped line falls out of its top or bottom.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/session/AutoPlayer.h"
#include "content/session/GameSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gfx/FontLibrary.h"
#include "gfx/GlyphAtlas.h"
#include "gfx/TextDrawer.h"

namespace df::test {
namespace {

struct Case {
    int level;
    const char* lang;
};

// What of a text of a font size does not fit a box of that many reference units, or empty.
std::string Overflow(TextDrawer& drawer, GlyphAtlas& atlas, const std::string& utf8, const std::string& font,
                     int fontSize, float lineSpacing, const Vec2& box) {
    TextStyle style;
    style.font = font;
    style.fontSize = static_cast<float>(fontSize);
    style.lineSpacing = lineSpacing;
    const int size = std::max(1, fontSize);
    const float height = static_cast<float>(atlas.Metrics(font, size).height);
    for (const PlacedGlyph& g : drawer.Layout(utf8, style, size, box.x, box.y)) {
        if (g.glyph->width == 0) continue;  // spaces
        if (g.x < -1 || g.x + static_cast<float>(g.glyph->advance) > box.x + 1) return "runs past its sides";
        if (g.y < -1 || g.y + height > box.y + 1) return "falls out of its top or bottom";
    }
    // A word of letters too wide for the box is broken between two letters: Chinese may break
    // anywhere, a word may not.
    std::string word;
    for (std::size_t i = 0; i <= utf8.size(); ++i) {
        const char c = i < utf8.size() ? utf8[i] : ' ';
        if (c != ' ' && c != '\n') {
            word += c;
            continue;
        }
        const std::u32string points = TextDrawer::Decode(word);
        const bool letters =
            !word.empty() && std::all_of(points.begin(), points.end(), [](char32_t p) { return p < 0x2E80; });
        if (letters) {
            std::set<float> rows;
            for (const PlacedGlyph& g : drawer.Layout(word, style, size, box.x, 1e6f)) rows.insert(g.y);
            if (rows.size() > 1) return "breaks the word \"" + word + "\"";
        }
        word.clear();
    }
    return {};
}

class TextsFit : public testing::TestWithParam<Case> {};

TEST_P(TextsFit, EveryShownTextFitsItsBox) {
    Resources::SetAssetRoot(std::string(DF_SOURCE_DIR) + "/assets");
    SessionOptions options;
    options.level = GetParam().level;
    options.language = GetParam().lang;
    GameSession session(options);
    session.Start();
    FontLibrary fonts;
    GlyphAtlas atlas(fonts);
    TextDrawer drawer(atlas);
    AutoPlayOptions play;
    play.levels = 1;
    AutoPlayer player(session, play);
    std::set<std::string> reported, seen;
    std::vector<std::string> faults;
    std::function<void(const Transform&)> walk = [&](const Transform& t) {
        for (int i = 0; i < t.childCount(); ++i) {
            const Transform* child = t.GetChild(i);
            const GameObject* object = child->gameObject();
            if (!object->activeSelf()) continue;
            const Text* text = object->GetComponent<Text>();
            if (const RectTransform* rect = RectOf(*object); text && rect && !text->text.empty()) {
                seen.insert(text->text);
                const std::string why = Overflow(drawer, atlas, text->text, text->font, text->fontSize,
                                                 text->lineSpacing, rect->size());
                if (!why.empty() && reported.insert(object->name() + text->text).second)
                    faults.push_back(object->name() + " \"" + text->text + "\" " + why + " (" +
                                     GameSession::Phase() + ")");
            }
            walk(*child);
        }
    };
    double next = 0;
    AutoPlayer::Status status;
    while ((status = player.BeforeTick()) == AutoPlayer::Status::Running) {
        session.Tick();
        if (session.time() < next) continue;
        next = session.time() + 0.25;
        Canvas::ForceUpdateCanvases();
        for (const Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) walk(canvas->transform());
    }
    ASSERT_EQ(status, AutoPlayer::Status::Done) << player.failure();
    EXPECT_GT(seen.size(), 15u) << "the level's prompts, tips, labels and cards were looked at";
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

TEST(TextsFitCheck, ATextTooLongForItsBoxIsCaughtOneThatFitsIsNot) {
    Resources::SetAssetRoot(std::string(DF_SOURCE_DIR) + "/assets");
    FontLibrary fonts;
    GlyphAtlas atlas(fonts);
    TextDrawer drawer(atlas);
    auto fits = [&](const std::string& utf8, const Vec2& box) {
        return Overflow(drawer, atlas, utf8, "", 38, 1, box);
    };
    EXPECT_EQ(fits("PICK YOUR FLAVOR", Vec2(520, 76)), "");
    EXPECT_EQ(fits("挑选口味", Vec2(520, 76)), "");
    // Wrapped onto a second line that the box has no room for; one word wider than the box.
    EXPECT_EQ(fits("PICK YOUR FLAVOR", Vec2(200, 40)), "falls out of its top or bottom");
    EXPECT_EQ(fits("STRAWBERRY", Vec2(60, 400)), "breaks the word \"STRAWBERRY\"");
}

INSTANTIATE_TEST_SUITE_P(FoodLines, TextsFit,
                         testing::Values(Case{1, "en"}, Case{1, "cn"}, Case{12, "en"}, Case{12, "cn"},
                                         Case{21, "en"}, Case{21, "cn"}, Case{37, "en"}, Case{37, "cn"}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level) + "_" + info.param.lang;
                         });

}  // namespace
}  // namespace df::test
