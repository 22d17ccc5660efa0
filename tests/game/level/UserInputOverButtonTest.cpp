/*
 * Puts the touch tracker over a real button, once with its ignoreGUI argument false and once with
 * it true, and compares the callbacks it sends with the clicks the button gets.
 */
#include "game/level/UserInput.h"
#include "tests/engine/ui/UiTestKit.h"

namespace df::testing {
namespace {

// The level's touch tracker asks the real event system whether the finger is over the panel.
TEST_F(UiTest, UserInputIgnoresATouchThatBeginsOverAButtonUnlessThePhaseAcceptsIt) {
    int clicks = 0;
    MakeButton("toNextBtn", root(), Vec2(0), Vec2(200, 100), &clicks);
    for (bool ignoreGUI : {false, true}) {
        std::vector<std::string> calls;
        UserInput input([&](Vec2) { calls.push_back("start"); }, [&](Vec2) { calls.push_back("move"); },
                        [&](Vec2) { calls.push_back("stationary"); }, [&](Vec2) { calls.push_back("end"); });
        // The hook holds this pass's input and ignoreGUI by reference, so it must be removed
        // before the loop body ends and they go out of scope.
        const int hook = engine->AddHook(FrameStage::Input, [&](float) { input.UserControl(ignoreGUI); });
        Push(PointerEventKind::TouchDown, kCentre);
        Push(PointerEventKind::TouchUp, kCentre);
        engine->RemoveHook(hook);
        const std::vector<std::string> expected =
            ignoreGUI ? std::vector<std::string>{"start", "end"} : std::vector<std::string>{};
        EXPECT_EQ(calls, expected) << ignoreGUI;
    }
    EXPECT_EQ(clicks, 2) << "the button itself clicks either way";
}

}  // namespace
}  // namespace df::testing
