// Pointers on the page's canvas as the game's screen sees them: the pixel ratio, the flip to a
// bottom-left origin, and releases off the canvas.

#include <gtest/gtest.h>

#include "gfx/web/CanvasPoint.h"

namespace df {
namespace {

TEST(CanvasPoint, LandsOnThePixelUnderItFromTheBottomLeftAtAnyPixelRatio) {
    struct Case {
        double x, y, cssW, cssH;
        int w, h;
        Vec2 expected;
    };
    const Case cases[] = {
        {0, 0, 540, 960, 540, 960, {0.5f, 959.5f}},          // the top left corner
        {539.9, 959.9, 540, 960, 540, 960, {539.5f, 0.5f}},  // the bottom right one
        {270, 480, 540, 960, 540, 960, {270.5f, 479.5f}},
        {100, 100, 400, 800, 800, 1600, {200.5f, 1399.5f}},  // devicePixelRatio 2
        {100.75, 10.25, 400, 800, 1200, 2400, {302.5f, 2369.5f}},  // 3, between CSS pixels
        {-40, 2000, 540, 960, 540, 960, {0.5f, 0.5f}},       // released left of and below the canvas
        {900, -5, 540, 960, 540, 960, {539.5f, 959.5f}},     // right of and above it
    };
    for (const Case& c : cases) {
        const Vec2 p = CanvasPointToScreen(c.x, c.y, c.cssW, c.cssH, c.w, c.h);
        EXPECT_EQ(p, c.expected) << "css " << c.x << ", " << c.y << " on " << c.cssW << " x " << c.cssH
                                 << " drawn at " << c.w << " x " << c.h;
    }
}

}  // namespace
}  // namespace df
