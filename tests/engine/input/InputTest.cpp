/*
 * Pins how pointer events pushed into an engine's InputSystem turn into the touch and mouse state
 * that the static Input calls report. Each test builds its own Engine, pushes events, then calls
 * Tick; a pushed event shows in Input after a tick, so the order is push, tick, read.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace df {
namespace {

TEST(InputTest, TouchPhasesBeganAndEndedExactlyOnce) {
    Engine engine;
    InputSystem& in = engine.input();
    // A whole tap pushed at once still takes two ticks: down on one, up on the next.
    in.Push({PointerEventKind::TouchDown, {10, 20}, 0});
    in.Push({PointerEventKind::TouchUp, {10, 20}, 0});
    struct Expect {
        int count;
        TouchPhase phase;
    };
    // An ended touch still counts on its last tick, hence 1, 1, 0. The third phase is filler: with
    // a count of 0 there is no touch to read.
    const Expect ticks[] = {{1, TouchPhase::Began}, {1, TouchPhase::Ended}, {0, TouchPhase::Began}};
    for (const Expect& e : ticks) {
        engine.Tick();
        ASSERT_EQ(Input::touchCount(), e.count);
        if (e.count) {
            EXPECT_EQ(Input::GetTouch(0).phase, e.phase);
        }
    }
}

TEST(InputTest, MovedAndStationaryFollowThePosition) {
    Engine engine;
    InputSystem& in = engine.input();
    in.Push({PointerEventKind::TouchDown, {0, 0}, 3});
    engine.Tick();
    in.Push({PointerEventKind::TouchMove, {5, 0}, 3});
    engine.Tick();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(5, 0));
    // GetTouch takes an index, here 0, while the finger keeps its own id, 3.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    // No event came before this tick, so the held finger turns Stationary.
    engine.Tick();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST(InputTest, MouseButtonDownHeldUp) {
    Engine engine;
    InputSystem& in = engine.input();
    in.Push({PointerEventKind::MouseDown, {100, 200}, 0});
    in.Push({PointerEventKind::MouseUp, {100, 200}, 0});
    engine.Tick();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vec2(100, 200));
    engine.Tick();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0) << "the mouse is not a touch";
}

TEST(InputTest, BlockedInputCancelsTouchesAndDropsEvents) {
    Engine engine;
    InputSystem& in = engine.input();
    in.Push({PointerEventKind::TouchDown, {0, 0}, 0});
    engine.Tick();
    in.SetBlocked(true);
    in.Push({PointerEventKind::MouseDown, {1, 1}, 0});
    engine.Tick();
    // The live touch gets one last tick as Canceled, still counted, before it is gone.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_FALSE(Input::GetMouseButton(0));
    engine.Tick();
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
}  // namespace df
