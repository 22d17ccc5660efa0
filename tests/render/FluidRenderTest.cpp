#include <gtest/gtest.h>

#include "engine/fluid/FluidCollider.h"
#include "engine/fluid/FluidEmitter.h"
#include "engine/fluid/FluidParticleRenderer.h"
#include "engine/fluid/FluidSolver.h"
#include "engine/physics/CupCollider.h"
#include "tests/render/RenderScene.h"

namespace df::test {
namespace {

const Color kStrawberry{0.95f, 0.25f, 0.3f, 1.0f};

// Fluid-coloured pixels: red clearly above green and blue, as the strawberry liquid is lit.
int CountFluidPixels(const RgbaImage& image) {
    int n = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.At(x, y);
            if (p[0] > 120 && p[0] > p[1] + 60 && p[0] > p[2] + 50) ++n;
        }
    return n;
}

// A strawberry pour settled in a cup in front of the camera.
struct PouredCup {
    RenderScene scene;
    FluidParticleRenderer* renderer = nullptr;
    FluidSolver* solver = nullptr;
    PouredCup() {
        solver = GameObject::Create("FluidSolver")->AddComponent<FluidSolver>();
        GameObject* cup = GameObject::Create("Cup");
        cup->transform().SetPosition({0, -0.4f, 3});
        cup->AddComponent<CupCollider>()->Set(CupCollider::Form::Round, {0.5f, 0, 0.5f}, 0.4f, 0.05f);
        cup->AddComponent<FluidCollider>();
        GameObject* outlet = GameObject::Create("EmitterOutlet");
        outlet->transform().SetPosition({0, 0.3f, 3});
        outlet->transform().SetEulerAngles({90, 0, 0});
        GameObject* go = GameObject::Create("Emitter", &outlet->transform());
        auto* emitter = go->AddComponent<FluidEmitter>();
        emitter->particleCount = 280;
        emitter->diskRadius = 0.05f;
        emitter->SetSolver(solver);
        emitter->speed = 2.0f;
        renderer = go->AddComponent<FluidParticleRenderer>();
        renderer->particleColor = kStrawberry;
        renderer->radiusScale = 1.5f;
        scene.engine.RunSeconds(3.0f);
    }
};

TEST(FluidRender, PouredLiquidIsDrawnInItsColourWhereTheCupHoldsIt) {
    PouredCup cup;
    auto image = cup.scene.Render();
    ASSERT_TRUE(image.has_value()) << "no offscreen OpenGL context";
    const int fluid = CountFluidPixels(*image);
    EXPECT_GT(fluid, 40) << "the settled liquid shows as a patch of its colour";
    // The patch lies around the cup's axis, low in the picture, not at the top.
    const Vec2 bottom = cup.scene.ScreenOf({0, -0.35f, 3});
    const Vec2 high = cup.scene.ScreenOf({0, 0.6f, 3});
    EXPECT_GT(image->At(static_cast<int>(bottom.x), static_cast<int>(bottom.y))[0], 120)
        << Describe(PixelAt(*image, static_cast<int>(bottom.x), static_cast<int>(bottom.y)));
    EXPECT_TRUE(
        Near(PixelAt(*image, static_cast<int>(high.x), static_cast<int>(high.y)), RenderScene::kBackground));
}

TEST(FluidRender, AHiddenRendererOrACameraThatSkipsItsLayerDrawsNoLiquid) {
    PouredCup cup;
    cup.renderer->SetEnabled(false);
    auto hidden = cup.scene.Render();
    ASSERT_TRUE(hidden.has_value());
    EXPECT_EQ(CountFluidPixels(*hidden), 0);
    cup.renderer->SetEnabled(true);
    cup.renderer->gameObject()->SetLayer(9);
    cup.scene.camera->cullingMask = ~(1u << 9);
    auto culled = cup.scene.Render();
    ASSERT_TRUE(culled.has_value());
    EXPECT_EQ(CountFluidPixels(*culled), 0);
}

TEST(FluidRender, APieceInFrontOfTheLiquidHidesIt) {
    PouredCup cup;
    auto open = cup.scene.Render();
    ASSERT_TRUE(open.has_value());
    ASSERT_GT(CountFluidPixels(*open), 40);
    // A wall between the camera and the cup, wider than the cup.
    cup.scene.AddCube({0, -0.3f, 2.0f}, Color(0.9f, 0.9f, 0.9f, 1), 0.9f);
    auto walled = cup.scene.Render();
    ASSERT_TRUE(walled.has_value());
    EXPECT_EQ(CountFluidPixels(*walled), 0);
}

// Bright peaks on the liquid per thousand of its pixels: every lit bead of a heap of beads carries a
// highlight of its own; one smooth surface has a few, where its curve meets the light.
double HighlightsPerThousand(const RgbaImage& image) {
    auto fluid = [&](int x, int y) {
        const std::uint8_t* p = image.At(x, y);
        return p[0] > 120 && p[0] > p[1] + 60 && p[0] > p[2] + 50;
    };
    auto luma = [&](int x, int y) {
        const std::uint8_t* p = image.At(x, y);
        return 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
    };
    int pixels = 0, peaks = 0;
    for (int y = 1; y + 1 < image.height; ++y)
        for (int x = 1; x + 1 < image.width; ++x) {
            if (!fluid(x, y)) continue;
            ++pixels;
            double around = 0;
            bool highest = true;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (!dx && !dy) continue;
                    around += luma(x + dx, y + dy);
                    if (luma(x + dx, y + dy) >= luma(x, y)) highest = false;
                }
            if (highest && luma(x, y) - around / 8 > 3) ++peaks;
        }
    return pixels ? 1000.0 * peaks / pixels : 1000.0;
}

TEST(FluidRender, TheSettledLiquidReadsAsOneSmoothSurfaceNotAsBeads) {
    PouredCup cup;
    // Close up, so each drop covers several pixels.
    cup.scene.camera->fieldOfView = 22;
    cup.scene.camera->transform().SetEulerAngles({12, 0, 0});
    auto image = cup.scene.Render();
    ASSERT_TRUE(image.has_value()) << "no offscreen OpenGL context";
    // Drawn drop by drop this scene has about 35; as one surface about 14.
    EXPECT_LT(HighlightsPerThousand(*image), 22);
}

}  // namespace
}  // namespace df::test
