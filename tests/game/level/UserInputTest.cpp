/*
 * Feeds pointer events into a real engine and checks which callbacks a UserInput sends in each
 * frame. Events are pushed first and take effect at the next Tick, when a hook in the Input stage
 * polls the tracker. The recorded strings keep the order of the callbacks, so a test checks both
 * what was sent and in which order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/level/UserInput.h"

namespace df {
namespace {

// Polls a UserInput once per tick, the way the level controller does, and records the callbacks.
struct Poller {
    Engine engine;
    std::vector<std::string> calls;
    bool overInterface = false;
    bool ignoreGUI = false;
    // These callbacks and the hook below hold this, so a Poller must stay where it was made: a
    // copy would still write to the first one.
    UserInput input{[this](Vec2) { calls.push_back("start"); }, [this](Vec2) { calls.push_back("move"); },
                    [this](Vec2) { calls.push_back("stationary"); },
                    [this](Vec2) { calls.push_back("end"); }};
    Poller() {
        input.SetOverInterface([this](int) { return overInterface; });
        engine.AddHook(FrameStage::Input, [this](float) { input.UserControl(ignoreGUI); });
    }
    void Push(PointerEventKind kind, Vec2 p, int id = 0) { engine.input().Push({kind, p, id}); }
    std::vector<std::string> Tick() {
        calls.clear();
        engine.Tick();
        return calls;
    }
};

using Calls = std::vector<std::string>;

TEST(UserInputTest, MouseFirstPollSendsStartThenStationaryAndMovesOfAPixelSendMove) {
    Poller p;
    p.Push(PointerEventKind::MouseMove, {100, 100});  // hovering before the press
    EXPECT_EQ(p.Tick(), Calls{});
    p.Push(PointerEventKind::MouseDown, {100, 100});
    EXPECT_EQ(p.Tick(), (Calls{"start", "stationary"}));
    p.Push(PointerEventKind::MouseMove, {100.5f, 100});
    EXPECT_EQ(p.Tick(), (Calls{"stationary"})) << "below the one-pixel threshold";
    // 102 is 2 px from the press and 1.5 px from the last event, so it is a move whichever of the
    // two it is measured from.
    p.Push(PointerEventKind::MouseMove, {102, 100});
    EXPECT_EQ(p.Tick(), (Calls{"move"}));
    p.Push(PointerEventKind::MouseUp, {102, 100});
    EXPECT_EQ(p.Tick(), (Calls{"end"}));
    EXPECT_EQ(p.input.GetScreenPos(), Vec2(102, 100));
}

TEST(UserInputTest, MouseReleaseOverTheInterfaceSendsNoEndAndTheNextPressNoStart) {
    Poller p;
    p.Push(PointerEventKind::MouseDown, {10, 10});
    p.Tick();
    p.overInterface = true;
    p.Push(PointerEventKind::MouseUp, {10, 10});
    EXPECT_EQ(p.Tick(), Calls{});
    // The tracker never saw the release, so it still counts the press as going on; that is why the
    // next press continues with "stationary" and sends no "start".
    EXPECT_TRUE(p.input.moving);
    p.overInterface = false;
    p.Push(PointerEventKind::MouseDown, {10, 10});
    EXPECT_EQ(p.Tick(), (Calls{"stationary"}));
}

TEST(UserInputTest, TouchOverTheInterfaceIsIgnoredUnlessThePhaseAcceptsIt) {
    struct Case {
        bool ignoreGUI;
        Calls expect;
    };
    const Case cases[] = {
        {false, {}},  // nothing at all while it stays over the element
        {true, {"start", "move", "stationary", "end"}},
    };
    for (const Case& c : cases) {
        Poller p;
        p.ignoreGUI = c.ignoreGUI;
        p.overInterface = true;
        Calls all;
        p.Push(PointerEventKind::TouchDown, {5, 5});
        for (auto s : p.Tick()) all.push_back(s);
        p.Push(PointerEventKind::TouchMove, {20, 5});
        for (auto s : p.Tick()) all.push_back(s);
        // This tick has no new event, which is where the single "stationary" comes from: a touch
        // press, unlike a mouse press, sends "start" alone.
        for (auto s : p.Tick()) all.push_back(s);
        p.Push(PointerEventKind::TouchUp, {20, 5});
        for (auto s : p.Tick()) all.push_back(s);
        EXPECT_EQ(all, c.expect) << c.ignoreGUI;
    }
}

TEST(UserInputTest, CancelledTouchSendsNothingAndIsTouchingFollowsTheFinger) {
    Poller p;
    p.Push(PointerEventKind::TouchDown, {5, 5});
    p.Tick();
    EXPECT_TRUE(p.input.IsTouching());
    p.Push(PointerEventKind::TouchCancel, {5, 5});
    EXPECT_EQ(p.Tick(), Calls{});
    p.Tick();
    EXPECT_FALSE(p.input.IsTouching());
}

}  // namespace
}  // namespace df
