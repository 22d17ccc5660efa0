#include <string>

#include <gtest/gtest.h>

#include "engine/render/Texture2D.h"
#include "gfx/GlRenderer.h"
#include "tests/render/RenderScene.h"

namespace df::test {
namespace {

const Color kRed{0.9f, 0.1f, 0.1f, 1.0f};
const Color kGreen{0.1f, 0.8f, 0.2f, 1.0f};

RgbaImage MustRender(RenderScene& scene) {
    auto image = scene.Render();
    // No context here is a broken environment, not a pass: CI runs exactly this.
    EXPECT_TRUE(image.has_value()) << "no offscreen OpenGL context (SDL offscreen driver + EGL)";
    return image.value_or(RgbaImage{});
}

Rgb At(const RgbaImage& image, Vec2 p) {
    return PixelAt(image, static_cast<int>(p.x), static_cast<int>(p.y));
}

TEST(GlRenderer, DrawsTheCubeInItsColourRightOfCentreOnTheBackground) {
    RenderScene scene;
    const Vec3 cubeAt{1.5f, 0, 6};
    scene.AddCube(cubeAt, kRed);
    const RgbaImage image = MustRender(scene);
    ASSERT_EQ(image.width, RenderScene::kWidth);

    const Vec2 onCube = scene.ScreenOf(cubeAt + Vec3(0, 0, -0.5f));
    // In front and to the camera's right must be right of centre: the handedness survives to GL.
    EXPECT_GT(onCube.x, RenderScene::kWidth * 0.5f + 20);
    EXPECT_TRUE(Near(At(image, onCube), kRed)) << Describe(At(image, onCube));

    const Vec2 mirror{RenderScene::kWidth - onCube.x, onCube.y};
    EXPECT_TRUE(Near(At(image, mirror), RenderScene::kBackground)) << Describe(At(image, mirror));
    EXPECT_TRUE(Near(PixelAt(image, 2, 2), RenderScene::kBackground));
    EXPECT_TRUE(
        Near(PixelAt(image, RenderScene::kWidth - 3, RenderScene::kHeight - 3), RenderScene::kBackground));
    // The cube once into the key light's shadow map, once onto the picture.
    EXPECT_EQ(OffscreenRenderer()->stats().drawCalls, 2);
    EXPECT_EQ(OffscreenRenderer()->stats().triangles, 24);
}

// A cube hovering over a wide floor, lit from above and behind the camera.
struct ShadowScene {
    RenderScene scene;
    Vec3 cubeAt{0, -0.5f, 6};
    ShadowScene() {
        scene.light->transform().SetEulerAngles({60, 0, 0});
        GameObject* floor = scene.AddCube({0, -1.5f, 8}, kGreen);
        floor->transform().SetLocalScale({20, 0.1f, 20});
        scene.AddCube(cubeAt, kRed);
    }
    // Brightness of the floor along the picture's row under the cube's foot.
    std::vector<int> FloorRow(const RgbaImage& image) const {
        const int y = static_cast<int>(scene.ScreenOf({0, -1.45f, cubeAt.z + 0.2f}).y);
        std::vector<int> row;
        for (int x = 0; x < image.width; ++x) row.push_back(PixelAt(image, x, y).g);
        return row;
    }
};

TEST(GlRenderer, APieceCastsASoftShadowOnTheFloorUnderIt) {
    ShadowScene s;
    const std::vector<int> row = s.FloorRow(MustRender(s.scene));
    const int middle = RenderScene::kWidth / 2;
    const int lit = row[4];
    // Full light far to the side, the shadow colour (half) under the cube.
    EXPECT_NEAR(lit, kGreen.g * 255, 6);
    EXPECT_LT(row[middle], lit * 0.62) << "no shadow under the cube";
    // The edge is a ramp, not a step: some pixels between the two.
    int between = 0;
    for (int v : row)
        if (v > row[middle] + 20 && v < lit - 20) ++between;
    EXPECT_GE(between, 3);
}

// The map covers only the square round the cube: the wide floor is drawn plainly and a second time,
// with the shadow's taps, only over the pixels where the cube's shadow can fall, so the picture is
// the same as with taps everywhere (the tests above) at a part of their cost.
TEST(GlRenderer, AWideFloorTakesTheShadowTapsOnlyWhereTheShadowCanFall) {
    ShadowScene s;
    const RgbaImage image = MustRender(s.scene);
    // The map: the cube (the floor is too large to cast); the picture: the floor twice, the cube.
    EXPECT_EQ(OffscreenRenderer()->stats().drawCalls, 4);
    const std::vector<int> row = s.FloorRow(image);
    EXPECT_LT(row[RenderScene::kWidth / 2], row[4] * 0.62) << "no shadow under the cube";
}

// A crumb smaller than the shadow's soft edge would only leave a faint smudge: it is not drawn into
// the map, so a table strewn with sprinkles does not pay a shadow draw call for each.
TEST(GlRenderer, CrumbsSmallerThanTheShadowsSoftEdgeCastNone) {
    RenderScene scene;
    scene.light->transform().SetEulerAngles({60, 0, 0});
    GameObject* floor = scene.AddCube({0, -1.5f, 8}, kGreen);
    floor->transform().SetLocalScale({20, 0.1f, 20});
    scene.AddCube({0, -1.3f, 6}, kRed)->transform().SetLocalScale(Vec3(0.1f));
    MustRender(scene);
    EXPECT_EQ(OffscreenRenderer()->stats().drawCalls, 2);  // the floor and the crumb, no map
}

TEST(GlRenderer, ALightWithoutShadowsDrawsNoMapAndNoShadow) {
    ShadowScene s;
    s.scene.light->shadows = LightShadows::None;
    const std::vector<int> row = s.FloorRow(MustRender(s.scene));
    EXPECT_NEAR(row[RenderScene::kWidth / 2], row[4], 3);
    EXPECT_EQ(OffscreenRenderer()->stats().drawCalls, 2);  // the floor and the cube, nothing more
}

TEST(GlRenderer, UpIsUpOnThePicture) {
    RenderScene scene;
    const Vec3 cubeAt{0, 1.2f, 6};
    scene.AddCube(cubeAt, kGreen);
    const RgbaImage image = MustRender(scene);
    const Vec2 onCube = scene.ScreenOf(cubeAt + Vec3(0, 0, -0.5f));
    EXPECT_GT(onCube.y, RenderScene::kHeight * 0.5f + 15);
    EXPECT_TRUE(Near(At(image, onCube), kGreen)) << Describe(At(image, onCube));
    EXPECT_TRUE(Near(At(image, Vec2(onCube.x, RenderScene::kHeight - onCube.y)), RenderScene::kBackground));
}

TEST(GlRenderer, TheSideAwayFromTheLightTakesTheShadowColour) {
    RenderScene scene;
    const Vec3 cubeAt{0, 0, 5};
    scene.AddCube(cubeAt, kRed);
    // The light shines towards the camera, so the face the camera sees is in shadow.
    scene.light->transform().SetEulerAngles({0, 180, 0});
    const RgbaImage image = MustRender(scene);
    const Rgb p = At(image, scene.ScreenOf(cubeAt + Vec3(0, 0, -0.5f)));
    EXPECT_TRUE(Near(p, Color(kRed.r * 0.5f, kRed.g * 0.5f, kRed.b * 0.5f))) << Describe(p);
}

TEST(GlRenderer, ACameraSkipsLayersOutsideItsCullingMask) {
    RenderScene scene;
    const Vec3 cubeAt{0, 0, 5};
    scene.AddCube(cubeAt, kRed)->SetLayer(9);
    scene.camera->cullingMask = ~(1u << 9);
    const RgbaImage image = MustRender(scene);
    EXPECT_TRUE(Near(At(image, scene.ScreenOf(cubeAt)), RenderScene::kBackground));
}

TEST(GlRenderer, CamerasDrawByDepthIntoTheirViewports) {
    RenderScene scene;
    scene.AddCube({0, 0, 5}, kRed, 3.0f);
    GameObject* second = GameObject::Create("Left Camera");
    auto* left = second->AddComponent<Camera>();
    left->depth = 1;  // after the main camera, so it wins where they overlap
    left->viewportW = 0.5f;
    left->backgroundColor = Color(0.9f, 0.9f, 0.2f, 1);
    left->cullingMask = 0;  // sees nothing but its background
    const RgbaImage image = MustRender(scene);
    EXPECT_TRUE(Near(PixelAt(image, 10, 60), left->backgroundColor));
    EXPECT_TRUE(Near(PixelAt(image, 150, 5), RenderScene::kBackground));
    EXPECT_TRUE(Near(PixelAt(image, 85, 60), kRed)) << Describe(PixelAt(image, 85, 60));
}

TEST(GlRenderer, TexturesAreUploadedAgainWhenApplied) {
    RenderScene scene;
    const Vec3 cubeAt{0, 0, 5};
    GameObject* cube = scene.AddCube(cubeAt, Color::White());
    auto texture = std::make_shared<Texture2D>(2, 2);
    texture->Fill(kGreen);
    texture->Apply();
    cube->GetComponent<MeshRenderer>()->material()->SetMainTexture(texture);
    const Vec2 p = scene.ScreenOf(cubeAt + Vec3(0, 0, -0.5f));
    EXPECT_TRUE(Near(At(MustRender(scene), p), kGreen));

    texture->Fill(kRed);
    EXPECT_TRUE(Near(At(MustRender(scene), p), kGreen)) << "pixels show only after Apply";
    texture->Apply();
    EXPECT_TRUE(Near(At(MustRender(scene), p), kRed));
}

TEST(GlRenderer, VertexColoursAndTilingTintTheSurface) {
    RenderScene scene;
    const Vec3 cubeAt{0, 0, 5};
    GameObject* cube = scene.AddCube(cubeAt, Color::White());
    auto mesh = cube->GetComponent<MeshFilter>()->sharedMesh();
    mesh->colors.assign(mesh->vertices.size(), Color(0.2f, 0.4f, 1.0f, 1));
    const Vec2 p = scene.ScreenOf(cubeAt + Vec3(0, 0, -0.5f));
    EXPECT_TRUE(Near(At(MustRender(scene), p), Color(0.2f, 0.4f, 1.0f)));

    // Left half of the texture green, right half red; an offset of half a texture swaps them.
    mesh->colors.clear();
    auto texture = std::make_shared<Texture2D>(2, 1);
    texture->filterMode = FilterMode::Point;
    texture->SetPixel(0, 0, kGreen);
    texture->SetPixel(1, 0, kRed);
    texture->Apply();
    auto material = cube->GetComponent<MeshRenderer>()->material();
    material->SetMainTexture(texture);
    const Vec2 leftOfFace = scene.ScreenOf(cubeAt + Vec3(-0.25f, 0, -0.5f));
    EXPECT_TRUE(Near(At(MustRender(scene), leftOfFace), kGreen))
        << Describe(At(MustRender(scene), leftOfFace));
    material->SetMainTextureOffset({0.5f, 0});
    EXPECT_TRUE(Near(At(MustRender(scene), leftOfFace), kRed));
}

TEST(GlRenderer, ANormalMapTurnsTheLightOnTheSurface) {
    RenderScene scene;
    const Vec3 cubeAt{0, 0, 5};
    GameObject* cube = scene.AddCube(cubeAt, kRed);
    auto material = cube->GetComponent<MeshRenderer>()->material();
    auto bump = std::make_shared<Texture2D>(4, 4);
    const Vec2 p = scene.ScreenOf(cubeAt + Vec3(0, 0, -0.5f));

    bump->Fill(Color(0.5f, 0.5f, 1.0f));  // straight out: the face as it is
    bump->Apply();
    material->SetTexture("_BumpMap", bump);
    EXPECT_TRUE(Near(At(MustRender(scene), p), kRed)) << Describe(At(MustRender(scene), p));

    bump->Fill(Color(1.0f, 0.5f, 0.5f));  // along the surface: the light grazes it
    bump->Apply();
    const Rgb grazed = At(MustRender(scene), p);
    EXPECT_LT(grazed.r, 200) << Describe(grazed);
    EXPECT_GT(grazed.r, 100) << Describe(grazed);
}

TEST(GlRenderer, FlatMaterialsIgnoreTheLightAndTransparentOnesBlend) {
    RenderScene scene;
    scene.light->transform().SetEulerAngles({0, 180, 0});  // from behind: lit materials would be in shadow
    GameObject* flat = scene.AddCube({-1.5f, 0, 6}, kGreen);
    flat->GetComponent<MeshRenderer>()->material()->shader = "Unlit/Color";
    GameObject* glass = scene.AddCube({1.5f, 0, 6}, Color(1, 1, 1, 0.5f));
    auto glassMaterial = glass->GetComponent<MeshRenderer>()->material();
    glassMaterial->shader = "Unlit/Transparent";
    glassMaterial->renderQueue = 3000;
    const RgbaImage image = MustRender(scene);
    EXPECT_TRUE(Near(At(image, scene.ScreenOf({-1.5f, 0, 5.5f})), kGreen));
    const Rgb blended = At(image, scene.ScreenOf({1.5f, 0, 5.5f}));
    EXPECT_TRUE(Near(blended, Lerp(RenderScene::kBackground, Color::White(), 0.5f), 8)) << Describe(blended);
}

TEST(GlRenderer, AMeshChangedInPlaceIsDrawnAnew) {
    RenderScene scene;
    GameObject* cube = scene.AddCube({0, 0, 5}, kRed);
    const Vec2 centre = scene.ScreenOf({0, 0, 5});
    EXPECT_TRUE(Near(At(MustRender(scene), centre), kRed));
    auto mesh = cube->GetComponent<MeshFilter>()->sharedMesh();
    for (Vec3& v : mesh->vertices) v += Vec3(3, 0, 0);
    EXPECT_TRUE(Near(At(MustRender(scene), centre), RenderScene::kBackground));
}

TEST(GlRenderer, InactiveObjectsAndDisabledRenderersAreNotDrawn) {
    RenderScene scene;
    GameObject* a = scene.AddCube({-1.5f, 0, 6}, kRed);
    GameObject* b = scene.AddCube({1.5f, 0, 6}, kGreen);
    a->SetActive(false);
    b->GetComponent<MeshRenderer>()->SetEnabled(false);
    const RgbaImage image = MustRender(scene);
    EXPECT_TRUE(Near(At(image, scene.ScreenOf({-1.5f, 0, 5.5f})), RenderScene::kBackground));
    EXPECT_TRUE(Near(At(image, scene.ScreenOf({1.5f, 0, 5.5f})), RenderScene::kBackground));
    EXPECT_EQ(OffscreenRenderer()->stats().drawCalls, 0);
}

TEST(GlRenderer, APictureWrittenAsPngReadsBackTheSame) {
    RenderScene scene;
    scene.AddCube({1, 0, 5}, kRed);
    const RgbaImage image = MustRender(scene);
    const std::string path = std::string(DF_BINARY_DIR) + "/render_test_cube.png";
    ASSERT_TRUE(RenderToPng(scene.engine, path));
    const RgbaImage back = ReadPng(path);
    EXPECT_EQ(back.width, image.width);
    EXPECT_EQ(back.height, image.height);
    EXPECT_EQ(back.pixels, image.pixels);
}

}  // namespace
}  // namespace df::test
