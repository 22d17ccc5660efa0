#pragma once
// A small scene for the render tests: a camera at the origin looking along +Z, a light shining the
// same way (so faces turned to the camera are fully lit), no ambient light, and coloured cubes.

#include <memory>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "gfx/Screenshot.h"

namespace df::test {

// A unit cube with clockwise (front-facing) triangles, as the engine's meshes are wound.
std::shared_ptr<Mesh> CubeMesh(float size = 1.0f);

struct Rgb {
    int r, g, b;
};

// The channel values (0..255) at a pixel counted from the bottom left.
Rgb PixelAt(const RgbaImage& image, int x, int yFromBottom);
bool Near(const Rgb& pixel, const Color& expected, int tolerance = 6);
std::string Describe(const Rgb& pixel);

class RenderScene {
  public:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;
    static constexpr Color kBackground{0.1f, 0.2f, 0.6f, 1.0f};

    RenderScene();
    ~RenderScene();

    GameObject* AddCube(const Vec3& position, const Color& color, float size = 1.0f);
    std::optional<RgbaImage> Render() { return RenderToImage(engine); }
    // Where a world point lands on the picture, in pixels from the bottom left.
    Vec2 ScreenOf(const Vec3& world) const;

    Engine engine;
    Camera* camera = nullptr;
    Light* light = nullptr;
};

}  // namespace df::test
