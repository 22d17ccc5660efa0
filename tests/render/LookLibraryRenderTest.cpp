/*
 * Builds one still scene from the content meshes, renders it offscreen once and compares the
 * pixels under chosen world points with palette colours. Place puts each mesh into the scene with
 * its own material, At projects a world point through the scene's camera and reads the pixel
 * there, and OneOf accepts several colours where a pattern is probed. The probes use the camera
 * and screen size as they are when called, so neither may change between the render and the last
 * check.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/look/LookTextures.h"
#include "content/look/Palette.h"
#include "content/meshes/GuestMeshes.h"
#include "content/meshes/MouldMeshes.h"
#include "content/meshes/PopsicleMeshes.h"
#include "content/meshes/PropMeshes.h"
#include "content/meshes/RoomMeshes.h"
#include "content/meshes/ToppingMeshes.h"
#include "engine/input/Input.h"
#include "gfx/PngWriter.h"
#include "tests/render/RenderScene.h"

namespace df::test {
namespace {

// Each call makes a new material, so recolouring or texturing one object through the returned
// pointer leaves the others as they were.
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

// Off the picture reads as an impossible colour, so the check fails instead of reading past the image.
Rgb At(const RgbaImage& image, const RenderScene& scene, const Vec3& world) {
    const Vec2 p = scene.ScreenOf(world);
    // The casts drop the fraction: a point at x = 134.7 reads column 134.
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return {-1, -1, -1};
    return PixelAt(image, x, y);
}

bool OneOf(const Rgb& pixel, std::initializer_list<Color> colours) {
    for (const Color& c : colours)
        if (Near(pixel, c, 10)) return true;
    return false;
}

// The popsicle table as the level's camera sees it, lit from the camera's side so lit faces show their
// albedo: the mould, an open lid, a popsicle in the cavity, the cloth and the props around it.
TEST(LookLibraryRender, ThePopsicleTableFromTheLevelCamera) {
    RenderScene scene;
    // This has to follow the scene's constructor, which sets the screen to 160 x 120; the probes
    // further down rely on the portrait size.
    Screen::SetSize(270, 480);
    // The level camera after the mould opens: (0, 13, 5) at (32, 180, 0), moved and tilted down.
    scene.camera->transform().SetPosition({-0.05f, 11.8f, 2.12f});
    scene.camera->transform().SetEulerAngles({58, 180, 0});
    scene.camera->fieldOfView = 40;
    scene.camera->backgroundColor = palette::kCream;
    scene.light->transform().SetEulerAngles({58, 180, 0});

    // Every height below is counted from the table's, so the whole setup moves with it.
    const float top = room::kTableHeight;
    Place(room::Table(), Vec3(0, top, 0))
        ->GetComponent<MeshRenderer>()
        ->material()
        ->SetMainTexture(look::WoodGrain());
    GameObject* cloth = Place(room::Tablecloth(), Vec3(0, top + 0.012f, 0), room::kClothEuler);
    auto clothMaterial = cloth->GetComponent<MeshRenderer>()->material();
    clothMaterial->SetMainTexture(look::Gingham(palette::kSkyBlue));
    clothMaterial->SetMainTextureScale({2, 2});
    const Vec3 mouldAt(0, top + 0.012f, -0.3f);
    GameObject* mouldGo = Place(mould::MouldBody(8), mouldAt);
    GameObject* lid = Place(mould::MouldLid(), Vec3(0));
    // The hinge position and opening angle set next are local to the mould. The mould is not
    // rotated, so the hinge's world position is simply mouldAt + LidHinge(), which the underside
    // probe relies on.
    lid->transform().SetParent(&mouldGo->transform(), false);
    lid->transform().SetLocalPosition(mould::LidHinge());
    lid->transform().SetLocalEulerAngles({mould::kLidOpenAngle, 0, 0});
    const mould::Pose pose = mould::PopsiclePose();
    // The pose is relative to the mould: its position is added to the mould's, and its angles
    // serve as world angles because the mould has none of its own.
    GameObject* pop = Place(popsicle::PopsicleBody(8), mouldAt + pose.position, pose.euler);
    pop->GetComponent<MeshRenderer>()->material()->SetColor("_Color", palette::kMint);
    Place(props::Coin(), Vec3(0.55f, top + 0.05f, 0.55f));
    Place(props::PourerBottle(), Vec3(-1.6f, top + 0.8f, -0.3f));
    Place(props::ToppingShaker(), Vec3(1.7f, top, -0.4f));
    Place(props::ChocolateBucket(), Vec3(-1.9f, top, 0.9f));
    // A row of eight from x = -0.9 to -0.34, even ones yellow and odd ones pink, each turned 37
    // degrees further than the one before, up to 259.
    for (int i = 0; i < 8; ++i)
        Place(toppings::Sprinkle(i % 2 ? palette::kDeepPink : palette::kButterYellow),
              Vec3(-0.9f + 0.08f * i, top + 0.03f, 0.9f), Vec3(0, 37.0f * i, 0));

    const auto image = scene.Render();
    ASSERT_TRUE(image.has_value()) << "no offscreen OpenGL context (SDL offscreen driver + EGL)";
    // Written ahead of the colour checks, so the picture is there to look at when one of them
    // fails.
    WritePng(std::string(DF_BINARY_DIR) + "/look_library_table.png", *image);

    // The mould's top beside the cavity, the popsicle inside it, the cloth, the coin.
    const Vec3 mouldTop = mouldAt + Vec3(0, mould::kBodyHeight, 0.3f);
    EXPECT_TRUE(Near(At(*image, scene, mouldTop), palette::kPastelPink, 10))
        << Describe(At(*image, scene, mouldTop));
    // Same height as the probe above but 0.3 further back, over the mould's middle, where mint
    // instead of pink shows that the popsicle is visible in the cavity.
    const Vec3 popsicleTop = mouldAt + Vec3(0, mould::kBodyHeight, 0);
    EXPECT_TRUE(Near(At(*image, scene, popsicleTop), palette::kMint, 10))
        << Describe(At(*image, scene, popsicleTop));
    const Vec3 clothPoint(-0.5f, top + 0.012f, 0.45f);
    // The point may fall on any square of the checked cloth: the full colour, the mix 55% of the
    // way to white, or white.
    EXPECT_TRUE(
        OneOf(At(*image, scene, clothPoint),
              {palette::kSkyBlue, Lerp(palette::kSkyBlue, palette::kWhite, 0.55f), palette::kWhite}))
        << Describe(At(*image, scene, clothPoint));
    // The open lid shows its underside to the camera.
    const Vec3 lidUnderside =
        mouldAt + mould::LidHinge() +
        QuatFromEuler(Vec3(mould::kLidOpenAngle, 0, 0)) * Vec3(0.45f, 0, mould::kDepth * 0.5f);
    // The probe repeats the lid's placement by hand: a point half the depth out from the hinge,
    // turned by the opening angle. A change to how the lid is placed above must be made there too.
    EXPECT_TRUE(Near(At(*image, scene, lidUnderside), palette::kPastelPink, 10))
        << Describe(At(*image, scene, lidUnderside));
    // The coin's origin is 0.05 above the table and the probed point another 0.03 above that.
    const Vec3 coinTop(0.55f, top + 0.05f + 0.03f, 0.55f);
    EXPECT_TRUE(Near(At(*image, scene, coinTop), palette::kGold, 12)) << Describe(At(*image, scene, coinTop));
}

}  // namespace
}  // namespace df::test
