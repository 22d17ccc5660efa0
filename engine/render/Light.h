#pragma once
// A light; its direction is its transform's forward axis. Enabled lights list themselves for the renderer.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace df {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;      // point and spot
    float spotAngle = 30.0f;  // degrees, spot
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 1.0f;
    unsigned cullingMask = 0xFFFFFFFFu;

    // Where the light shines, in world space.
    Vec3 direction() const;

    static const std::vector<Light*>& all();

    void OnEnable() override;
    void OnDisable() override;
    ~Light() override;
};

}  // namespace df
