/*
 * Holds one process-wide set of render values behind static accessors: each call goes through
 * Current() to the same object, so a change made anywhere is seen by the next reader. Values are
 * stored as given, except that the shadow distance is floored at 0.
 */
#include "engine/render/RenderSettings.h"

namespace df {
namespace {
struct Values {
    float shadowDistance = 40.0f;
    Color ambientLight{0.21f, 0.23f, 0.26f, 1.0f};
    float ambientIntensity = 1.0f;
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
};

// Built on first call, so code running during another file's static initialisation already finds
// the defaults.
Values& Current() {
    static Values values;
    return values;
}
}  // namespace

float RenderSettings::shadowDistance() {
    return Current().shadowDistance;
}
void RenderSettings::SetShadowDistance(float distance) {
    Current().shadowDistance = distance < 0 ? 0 : distance;
}
Color RenderSettings::ambientLight() {
    return Current().ambientLight;
}
void RenderSettings::SetAmbientLight(const Color& c) {
    Current().ambientLight = c;
}
float RenderSettings::ambientIntensity() {
    return Current().ambientIntensity;
}
void RenderSettings::SetAmbientIntensity(float intensity) {
    Current().ambientIntensity = intensity;
}
bool RenderSettings::fog() {
    return Current().fog;
}
void RenderSettings::SetFog(bool on) {
    Current().fog = on;
}
Color RenderSettings::fogColor() {
    return Current().fogColor;
}
void RenderSettings::SetFogColor(const Color& c) {
    Current().fogColor = c;
}
void RenderSettings::Reset() {
    // Assigning a fresh Values resets by the struct's initialisers; a new field needs no line
    // here.
    Current() = Values{};
}

}  // namespace df
