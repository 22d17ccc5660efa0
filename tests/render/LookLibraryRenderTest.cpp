#include <gtest/gtest.h>

#include "content/look/Palette.h"
#include "content/meshes/MouldMeshes.h"
#include "content/meshes/PropMeshes.h"
#include "tests/render/RenderScene.h"

namespace df::test {
namespace {

GameObject* Place(const std::shared_ptr<Mesh>& mesh, const Vec3& at, const Vec3& euler = Vec3(0)) {
    GameObject* go = GameObject::Create(mesh->name);
    go->transform().SetPosition(at);
    go->transform().SetEulerAngles(euler);
    go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    auto material = std::make_shared<Material>("Toon", mesh->name);
    material->SetColor("_SColor", Color(0.5f, 0.5f, 0.5f, 1));
    go->AddComponent<MeshRenderer>()->SetMaterial(material);
    return go;
}

// The pieces stand in front of the test camera (looking along +z, lit from behind it), tilted so
// their lit tops face the camera: where a piece is, its palette colour must show.
TEST(LookLibraryRender, PiecesShowTheirPaletteColoursWhereTheyStand) {
    RenderScene scene;
    // The mould's top turned to face the camera: its body colour shows around the cavity.
    const Vec3 mouldAt(-1.2f, 0, 6);
    Place(mould::MouldBody(1), mouldAt, Vec3(-90, 0, 0));
    const Vec3 coinAt(1.3f, 0, 6);
    Place(props::Coin(), coinAt, Vec3(-90, 0, 0));
    auto image = scene.Render();
    ASSERT_TRUE(image.has_value()) << "no offscreen OpenGL context (SDL offscreen driver + EGL)";

    // A point on the mould's top face near its -x end, outside the cavity.
    const Vec3 onMouldTop = mouldAt + Vec3(-0.62f, 0.0f, -mould::kBodyHeight);
    const Rgb mouldPixel = PixelAt(*image, static_cast<int>(scene.ScreenOf(onMouldTop).x),
                                   static_cast<int>(scene.ScreenOf(onMouldTop).y));
    EXPECT_TRUE(Near(mouldPixel, palette::kPastelPink, 10)) << Describe(mouldPixel);
    const Vec2 coin = scene.ScreenOf(coinAt + Vec3(0, 0, -0.05f));
    const Rgb coinPixel = PixelAt(*image, static_cast<int>(coin.x), static_cast<int>(coin.y));
    EXPECT_TRUE(Near(coinPixel, palette::kGold, 10)) << Describe(coinPixel);
    EXPECT_TRUE(Near(PixelAt(*image, 80, 115), RenderScene::kBackground));
}

}  // namespace
}  // namespace df::test
