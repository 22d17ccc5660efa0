/*
 * Checks how wall time becomes game ticks and how SDL mouse events become game pointer events.
 * TickPacer keeps state between frames, so its tests feed it sequences of frame times;
 * PointerEventFromSdl is given hand-made events with the window and drawable sizes, so no window
 * is opened.
 */
#include <SDL.h>

#include <gtest/gtest.h>

#include "gfx/TickPacer.h"
#include "gfx/Window.h"

namespace df {
namespace {

constexpr double kTick = 1.0 / 60.0;

TEST(TickPacer, RunsTheTicksWallTimeAsksFor) {
    struct Case {
        double wall;
        int ticks;
    };
    // Zero and negative times run nothing, and four ticks just reach the limit without dropping
    // any.
    const Case cases[] = {{kTick, 1}, {2 * kTick, 2}, {0.4 * kTick, 0}, {0, 0}, {-1.0, 0}, {4 * kTick, 4}};
    for (const Case& c : cases) {
        // A fresh pacer for each case, or the 0.4 left by one would count towards the next.
        TickPacer pacer;
        EXPECT_EQ(pacer.Advance(c.wall), c.ticks) << c.wall;
        EXPECT_EQ(pacer.droppedTicks(), 0);
    }
}

TEST(TickPacer, CarriesPartTicksOverToTheNextFrame) {
    TickPacer pacer;
    EXPECT_EQ(pacer.Advance(0.6 * kTick), 0);
    // 0.6 + 0.6 = 1.2 gives one tick and leaves 0.2, which the next 0.8 completes to another.
    EXPECT_EQ(pacer.Advance(0.6 * kTick), 1);
    EXPECT_EQ(pacer.Advance(0.8 * kTick), 1);
    // A steady 60 Hz display gives one tick a frame, however the frames fall.
    int total = 0;
    for (int i = 0; i < 600; ++i) total += pacer.Advance(kTick);
    EXPECT_EQ(total, 600);
}

TEST(TickPacer, RunsAtMostFourTicksAndDropsTheRest) {
    TickPacer pacer;
    // Of ten ticks due, four run and six are dropped.
    EXPECT_EQ(pacer.Advance(10 * kTick), TickPacer::kMaxTicksPerFrame);
    EXPECT_EQ(pacer.droppedTicks(), 6);
    // What was dropped does not come back later.
    EXPECT_EQ(pacer.Advance(kTick), 1);
}

// Coordinates are SDL's, with y counted from the top; the fields not set here stay zero.
SDL_Event MouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

TEST(PointerEventFromSdl, FlipsYSoTheOriginIsBottomLeft) {
    auto down = PointerEventFromSdl(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 0), 540, 960, 540, 960);
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->kind, PointerEventKind::MouseDown);
    EXPECT_EQ(down->id, 0);
    EXPECT_FLOAT_EQ(down->position.x, 10);
    EXPECT_FLOAT_EQ(down->position.y, 959);  // SDL's top row is our highest row

    auto up = PointerEventFromSdl(MouseButton(SDL_MOUSEBUTTONUP, 0, 959), 540, 960, 540, 960);
    ASSERT_TRUE(up.has_value());
    EXPECT_EQ(up->kind, PointerEventKind::MouseUp);
    EXPECT_FLOAT_EQ(up->position.y, 0);
}

TEST(PointerEventFromSdl, ScalesWindowPointsToDrawablePixels) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 270;
    move.motion.y = 480;
    // The drawable is twice the window's size, and a point maps to the middle of the pixels it
    // covers: (270 + 0.5) * 2 - 0.5 = 540.5. For y the same gives 960.5 from the top, and 1919 -
    // 960.5 = 958.5 from the bottom.
    auto p = PointerEventFromSdl(move, 540, 960, 1080, 1920);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->kind, PointerEventKind::MouseMove);
    EXPECT_NEAR(p->position.x, 540.5f, 1e-3f);
    // Window point 270 covers drawable pixels 540 and 541; row 480 from the top covers rows 958 and 959.
    EXPECT_NEAR(p->position.y, 958.5f, 1e-3f);
}

TEST(PointerEventFromSdl, OtherEventsAreNotPointers) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(PointerEventFromSdl(key, 540, 960, 540, 960).has_value());
}

}  // namespace
}  // namespace df
