/*
 * Answers the taiyaki's bake, colour and cut questions from plain values, so none of these
 * functions keeps state between calls. Colors looks up both tastes, stores the texts it finds and
 * parses the whole set at the end, so a missing taste simply ends as transparent black. complete()
 * tells that case apart afterwards, because it looks at the stored texts and not at the parsed
 * colours.
 */
#include "game/foods/SnapperBakeRules.h"

#include <algorithm>

#include "game/data/GameData.h"
#include "game/data/LevelData.h"
#include "game/world/GameScene.h"

namespace df {

bool SnapperBakeColors::complete() const {
    // A text that is filled but does not parse still counts as present here.
    return std::none_of(texts.begin(), texts.end(), [](const std::string& t) { return t.empty(); });
}

int SnapperBakeRules::Degree(float fraction, float perfectValue, float failValue) {
    // With marks 0.6 and 0.9, a fraction of 0.5 gives 0, 0.7 gives 1 and 0.95 gives 2.
    if (fraction < perfectValue) return 0;
    // A burnt mark at or past the full bake can never be reached.
    if (failValue < 1 && fraction >= failValue) return 2;
    return 1;
}

float SnapperBakeRules::MarkerX(float originX, float endX, float percent) {
    return originX + (endX - originX) * std::clamp(percent, 0.0f, 1.0f);
}

int SnapperBakeRules::BakeLimitId(const LevelData& level) {
    return level.openMouldLimit.empty() ? 0 : static_cast<int>(level.openMouldLimit[0]);
}

Color SnapperBakeRules::HtmlColorOrClear(const std::string& text) {
    Color color;
    return GameScene::TryParseHtmlColor(text, color) ? color : Color(0, 0, 0, 0);
}

SnapperBakeColors SnapperBakeRules::Colors(const GameData& gd, const std::string& tasteOutName,
                                           const std::string& tasteInName) {
    SnapperBakeColors colors;
    if (const TasteBase* out = gd.tastesDictByName.Get({WaterType::SnapperTasteOut, tasteOutName})) {
        colors.texts[0] = out->mixColor1Base;
        colors.texts[1] = out->mixColor2Shadow;
        colors.texts[2] = out->sectionColor;
    }
    if (const TasteBase* in = gd.tastesDictByName.Get({WaterType::SnapperTasteIn, tasteInName})) {
        colors.texts[3] = in->sectionColor;
        colors.texts[4] = in->mixColor2Shadow;
    }
    colors.outBase = HtmlColorOrClear(colors.texts[0]);
    colors.outShadow = HtmlColorOrClear(colors.texts[1]);
    colors.outSection = HtmlColorOrClear(colors.texts[2]);
    colors.inSection = HtmlColorOrClear(colors.texts[3]);
    colors.inShadow = HtmlColorOrClear(colors.texts[4]);
    return colors;
}

Plane SnapperBakeRules::CutPlane(const Vec3& origin, const Vec3& rayDirection, const Vec3& cameraForward) {
    // The two directions must not be parallel, or the cross product has no length to normalise.
    return Plane(glm::normalize(glm::cross(rayDirection, cameraForward)), origin);
}

}  // namespace df
