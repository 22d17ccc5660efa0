/*
 * Renders a line or a single particle offscreen and compares individual pixels with the expected
 * colour or the background. The pixels are found by projecting world points through the scene's
 * camera, so the checks hold wherever the objects land in the picture.
 */
#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "tests/render/RenderScene.h"

namespace df::test {
namespace {

const Color kStream{0.95f, 0.85f, 0.6f, 1.0f};

// A failed render is recorded as a test failure, and the caller still gets an image, though an
// empty one.
RgbaImage MustRender(RenderScene& scene) {
    auto image = scene.Render();
    EXPECT_TRUE(image.has_value()) << "no offscreen OpenGL context";
    return image.value_or(RgbaImage{});
}

Rgb At(const RgbaImage& image, Vec2 p) {
    return PixelAt(image, static_cast<int>(p.x), static_cast<int>(p.y));
}

TEST(EffectsRender, ALineIsARibbonOfItsWidthFacingTheCamera) {
    RenderScene scene;
    GameObject* go = GameObject::Create("Stream");
    auto* line = go->AddComponent<LineRenderer>();
    line->SetPositions({{-2, 0, 5}, {2, 0, 5}});
    line->SetWidth(0.4f);
    line->SetColor(kStream);
    const RgbaImage image = MustRender(scene);
    EXPECT_TRUE(Near(At(image, scene.ScreenOf({1, 0, 5})), kStream))
        << Describe(At(image, scene.ScreenOf({1, 0, 5})));
    // A width of 0.4 reaches 0.2 to either side of the centre line, so 0.35 is outside it; the
    // next point lies past the end at x = 2.
    EXPECT_TRUE(Near(At(image, scene.ScreenOf({1, 0.35f, 5})), RenderScene::kBackground));
    EXPECT_TRUE(Near(At(image, scene.ScreenOf({2.5f, 0, 5})), RenderScene::kBackground));

    // In the object's own space the points move with it.
    line->useWorldSpace = false;
    go->transform().SetPosition({0, 1, 0});
    const RgbaImage moved = MustRender(scene);
    EXPECT_TRUE(Near(At(moved, scene.ScreenOf({1, 1, 5})), kStream));
    EXPECT_TRUE(Near(At(moved, scene.ScreenOf({1, 0, 5})), RenderScene::kBackground));
}

TEST(EffectsRender, ParticlesAreRoundSpritesInTheirColour) {
    RenderScene scene;
    GameObject* go = GameObject::Create("sparkle");
    go->transform().SetPosition({0, 0, 5});
    auto* fx = go->AddComponent<ParticleEffect>();
    // With no speed the particle stays at the object's position, where the pixels are sampled.
    fx->startSpeed = 0;
    fx->startSize = 1.0f;
    fx->startColor = fx->endColor = Color(0.2f, 1.0f, 0.4f, 1);
    fx->startLifetime = 10;
    fx->emissionRate = 0;
    fx->burstCount = 1;
    fx->Stop();  // it started on being added, before the burst was set
    fx->Play();
    // A short step lets the burst appear while leaving nearly all of the 10 s lifetime.
    fx->Simulate(0.01f);
    ASSERT_EQ(fx->particleCount(), 1);
    const RgbaImage image = MustRender(scene);
    // A size of 1 gives a radius of 0.5: the point (0.47, 0.47) is inside the quad but about 0.66
    // from the centre.
    EXPECT_TRUE(Near(At(image, scene.ScreenOf({0, 0, 5})), fx->startColor, 10))
        << Describe(At(image, scene.ScreenOf({0, 0, 5})));
    // The quad's corner lies outside the disc.
    EXPECT_TRUE(Near(At(image, scene.ScreenOf({0.47f, 0.47f, 5})), RenderScene::kBackground, 10));

    // Clearing bit 12 hides just the sparkle's layer, so its centre shows the background.
    go->SetLayer(12);
    scene.camera->cullingMask = ~(1u << 12);
    EXPECT_TRUE(Near(At(MustRender(scene), scene.ScreenOf({0, 0, 5})), RenderScene::kBackground));
}

}  // namespace
}  // namespace df::test
