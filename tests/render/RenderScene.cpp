/*
 * Sets up the small scene that render tests draw and the helpers that read the picture back. The
 * constructor first puts the global screen size and render settings into a known state, then
 * creates the camera and light; tests add cubes, render, map a world point to a pixel with
 * ScreenOf and judge it with PixelAt and Near.
 */
#include "tests/render/RenderScene.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Resources.h"
#include "engine/input/Input.h"

namespace df::test {

// Each face gets four vertices of its own, 24 in all, because corners shared between faces could
// not carry a separate flat normal for each.
std::shared_ptr<Mesh> CubeMesh(float size) {
    auto mesh = std::make_shared<Mesh>();
    const float h = size * 0.5f;
    const Vec3 normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    std::vector<std::uint32_t> tris;
    for (const Vec3& n : normals) {
        // Seen from outside: v up, u to the right (right = up x forward, forward = -n).
        const Vec3 v = std::fabs(n.y) > 0.5f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
        // For the face n = (0, 0, -1), v is (0, 1, 0) and u comes out as (1, 0, 0). The corners
        // then run bottom left, top left, top right, bottom right, which is clockwise from
        // outside.
        const Vec3 u = glm::cross(v, -n);
        const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
        const Vec3 c = n * h;
        for (const Vec2 corner : {Vec2(-1, -1), Vec2(-1, 1), Vec2(1, 1), Vec2(1, -1)}) {
            mesh->vertices.push_back(c + (u * corner.x + v * corner.y) * h);
            mesh->normals.push_back(n);
            mesh->uv.push_back((corner + 1.0f) * 0.5f);
        }
        // Both triangles share the diagonal from base to base + 2; the second face, with base 4,
        // gives 4 5 6 and 4 6 7.
        tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh->SetTriangles(std::move(tris));
    mesh->RecalculateBounds();
    return mesh;
}

Rgb PixelAt(const RgbaImage& image, int x, int y) {
    const std::uint8_t* p = image.At(x, y);
    return {p[0], p[1], p[2]};
}

bool Near(const Rgb& p, const Color& c, int tolerance) {
    auto close = [&](int v, float e) {
        // The limit is inclusive: 0.5 rounds to 128, so a tolerance of 6 accepts 122 to 134.
        return std::abs(v - static_cast<int>(std::lround(e * 255))) <= tolerance;
    };
    return close(p.r, c.r) && close(p.g, c.g) && close(p.b, c.b);
}

std::string Describe(const Rgb& p) {
    char text[48];
    std::snprintf(text, sizeof text, "(%d, %d, %d)", p.r, p.g, p.b);
    return text;
}

RenderScene::RenderScene() {
    Screen::SetSize(kWidth, kHeight);
    RenderSettings::Reset();
    // Must follow the reset, which would otherwise undo it.
    RenderSettings::SetAmbientLight(Color::Black());
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    camera = cam->AddComponent<Camera>();
    camera->backgroundColor = kBackground;
    camera->fieldOfView = 60;
    GameObject* sun = GameObject::Create("Light");
    light = sun->AddComponent<Light>();
    light->intensity = 1;
}

RenderScene::~RenderScene() {
    // The settings are global and would carry over into the next test. The screen size is not
    // restored; the next scene's constructor sets it again.
    RenderSettings::Reset();
}

GameObject* RenderScene::AddCube(const Vec3& position, const Color& color, float size) {
    GameObject* cube = GameObject::Create("Cube");
    cube->transform().SetPosition(position);
    cube->AddComponent<MeshFilter>()->SetSharedMesh(CubeMesh(size));
    auto material = std::make_shared<Material>("Toon", "CubeColour");
    material->SetColor("_Color", color);
    material->SetColor("_SColor", Color(0.5f, 0.5f, 0.5f, 1));
    cube->AddComponent<MeshRenderer>()->SetMaterial(material);
    return cube;
}

Vec2 RenderScene::ScreenOf(const Vec3& world) const {
    // Drops the depth and uses the camera's current pose, so ask after the camera has been placed.
    return Vec2(camera->WorldToScreenPoint(world));
}

}  // namespace df::test
