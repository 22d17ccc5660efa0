#pragma once
// Scene-wide render values the renderer reads each frame: shadow distance, ambient light, fog.

#include "engine/core/Math.h"

namespace df {

class RenderSettings {
public:
    static float shadowDistance();
    static void SetShadowDistance(float distance);  // negative values become 0
    static Color ambientLight();
    static void SetAmbientLight(const Color& c);
    static float ambientIntensity();
    static void SetAmbientIntensity(float intensity);
    static bool fog();
    static void SetFog(bool on);
    static Color fogColor();
    static void SetFogColor(const Color& c);
    // Back to the defaults (tests start from them).
    static void Reset();
};

}  // namespace df
