#pragma once
// The taiyaki's rules that need no scene: how done the bake is, how the bake cools while the finger is
// up, where the cooktop's marker stands, the colours of the crust and the cut face, the plane of the
// cut and the resource paths of a fish model's cake.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace df {

class GameData;
struct LevelData;

// The five colour texts of a batter and a filling, parsed; a text that is no HTML colour gives
// transparent black.
struct SnapperBakeColors {
    Color outBase{0, 0, 0, 0};     // the batter's mixColor1Base: the crust
    Color outShadow{0, 0, 0, 0};   // the batter's mixColor2Shadow: the crust's shadow
    Color outSection{0, 0, 0, 0};  // the batter's sectionColor
    Color inSection{0, 0, 0, 0};   // the filling's sectionColor
    Color inShadow{0, 0, 0, 0};    // the filling's mixColor2Shadow
    // The texts as found, in the order above (empty when the taste or the field is missing).
    std::array<std::string, 5> texts;

    bool complete() const;
    // Batter section, filling section, filling shadow: regions 1, 2 and 3 of the section template.
    std::vector<Color> SectionPalette() const { return {outSection, inSection, inShadow}; }
};

class SnapperBakeRules {
  public:
    // 0 underdone (below the perfect mark), 2 burnt (at or past a burnt mark below 1), 1 otherwise.
    static int Degree(float fraction, float perfectValue, float failValue);
    // "GameCurCuiPiScore": 0 for a well-done bake, 1 for the others.
    static float CookingPenalty(int degree) { return degree == 1 ? 0.0f : 1.0f; }
    // The bake timer after one frame with the finger up: it runs back while above 0 and may end a
    // little below 0, never further.
    static float Cool(float timer, float dt) { return timer > 0 ? timer - dt : timer; }
    // The cooktop marker's local x for a share of the bake, the share held to 0..1.
    static float MarkerX(float originX, float endX, float percent);
    // The bake-limit record of a taiyaki level: openMouldLimit[0] cut to a whole number, 0 when absent.
    static int BakeLimitId(const LevelData& level);

    // "#RRGGBB" (or any HTML colour) as a colour; transparent black when the text does not parse.
    static Color HtmlColorOrClear(const std::string& text);
    // The batter's and the filling's colours, found by taste name.
    static SnapperBakeColors Colors(const GameData& gd, const std::string& tasteOutName,
                                    const std::string& tasteInName);

    // The vertical plane through origin that holds the camera's line of sight: the fish is cut into a
    // left and a right half as the player sees it. rayDirection points down.
    static Plane CutPlane(const Vec3& origin, const Vec3& rayDirection, const Vec3& cameraForward);

    // Resource paths of a fish model ("Model21").
    static std::string CakeTemplatePath(const std::string& modelName) { return "SnapperBakePrefab/" + modelName; }
    static std::string CrustTexturePath(const std::string& modelName, int degree) {
        return "SpritePrefab/SnapperBakeDegree/" + modelName + "_" + std::to_string(degree);
    }
    static std::string NormalTexturePath(const std::string& modelName) {
        return "SpritePrefab/SnapperBakeDegree/" + modelName + "_Normal";
    }
    static std::string SliceClipPath(const std::string& modelName) {
        return "SnapperBakePrefab/Animation/" + modelName;
    }
    static std::string ProgressTexturePath(int limitId) {
        return "SnapperBakeProgressTexture/" + std::to_string(limitId);
    }
    static std::string MouldTemplatePath(const std::string& modelName) {
        return "SnapperBakeModelPrefab/" + modelName;
    }
    static std::string MouldHalfTemplatePath(const std::string& modelName) {
        return "SnapperBakeModelBPrefab/" + modelName;
    }
};

}  // namespace df
