#include <gtest/gtest.h>

#include <cstdlib>

#include "gfx/MultisampleTarget.h"
#include "tests/render/RenderScene.h"

namespace df::test {
namespace {

// Pixels that are neither the background nor the cube's face: the blend along a smoothed edge.
int BlendedPixels(const RgbaImage& image, const Color& face) {
    int n = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Rgb p = PixelAt(image, x, y);
            if (!Near(p, RenderScene::kBackground, 12) && !Near(p, face, 12)) ++n;
        }
    return n;
}

TEST(Multisample, FourSamplesSmoothTheEdgesAndLeaveTheInsideAlone) {
    RenderScene scene;
    const Color red(0.9f, 0.1f, 0.1f, 1);
    GameObject* cube = scene.AddCube({0, 0, 4}, red);
    cube->transform().SetEulerAngles({0, 0, 30});  // slanted edges, where hard pixels show stairs
    auto hard = scene.Render();
    auto smooth = RenderToImage(scene.engine, 4);
    ASSERT_TRUE(hard && smooth) << "no offscreen OpenGL context";
    EXPECT_LT(BlendedPixels(*hard, red), 10);
    EXPECT_GT(BlendedPixels(*smooth, red), 60);
    const Vec2 centre = scene.ScreenOf({0, 0, 3.5f});
    const Rgb inside = PixelAt(*smooth, static_cast<int>(centre.x), static_cast<int>(centre.y));
    EXPECT_TRUE(Near(inside, red)) << Describe(inside);
    // Back to one sample: the same hard picture as before.
    auto again = scene.Render();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->pixels, hard->pixels);
}

TEST(Multisample, SoftwareRasterizersAreToldApart) {
    struct Case {
        const char* name;
        bool software;
    };
    for (const Case& c :
         {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
          Case{"Google SwiftShader", true}, Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
          Case{"NVIDIA GeForce RTX 3060/PCIe/SSE2", false}, Case{nullptr, true}})
        EXPECT_EQ(IsSoftwareRenderer(c.name), c.software) << (c.name ? c.name : "(none)");
}

}  // namespace
}  // namespace df::test
