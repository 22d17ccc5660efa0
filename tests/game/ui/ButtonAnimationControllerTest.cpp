#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ButtonAnimationController.h"
#include "game/ui/ButtonController.h"

namespace df {
namespace {

// When a button reaches the top of a pulse, and which one.
struct Peak {
    int button;
    float time;
};

class ButtonAnimationTest : public ::testing::Test {
  public:
    void SetUp() override {
        Screen::SetSize(750, 1334);
        engine = std::make_unique<Engine>();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }
    void TearDown() override { engine.reset(); }

    // A group of buttons with its controller, set up as a scene builder does.
    ButtonAnimationController* MakeGroup(int buttons) {
        engine->BeginBuild();
        GameObject* group = CreateUIObject("Group", &canvas->transform());
        auto* controller = group->AddComponent<ButtonAnimationController>();
        for (int i = 0; i < buttons; ++i) {
            GameObject* b = CreateUIObject("Button" + std::to_string(i), &group->transform());
            b->AddComponent<Image>();
            controller->subTransform.emplace_back(b);
        }
        engine->EndBuild();
        return controller;
    }
    float Scale(const ButtonAnimationController& c, int i) const {
        return c.subTransform[static_cast<std::size_t>(i)]->transform().localScale().x;
    }
    // Runs and notes every button that reaches the pulse's top.
    std::vector<Peak> RunAndWatch(const ButtonAnimationController& c, float seconds) {
        std::vector<Peak> peaks;
        const int n = static_cast<int>(c.subTransform.size());
        std::vector<bool> atTop(static_cast<std::size_t>(n), false);
        for (int tick = 0; tick < static_cast<int>(seconds * 60); ++tick) {
            engine->Tick();
            for (int i = 0; i < n; ++i) {
                const bool top = Scale(c, i) > 1.199f;
                if (top && !atTop[static_cast<std::size_t>(i)])
                    peaks.push_back({i, static_cast<float>(engine->scaledTime())});
                atTop[static_cast<std::size_t>(i)] = top;
            }
        }
        return peaks;
    }
    static std::vector<int> Order(const std::vector<Peak>& peaks) {
        std::vector<int> order;
        for (const Peak& p : peaks) order.push_back(p.button);
        return order;
    }

    std::unique_ptr<Engine> engine;
    GameObject* canvas = nullptr;
};

TEST_F(ButtonAnimationTest, FourButtonsEnterThreeThenPulseAllFourAndPause) {
    ButtonAnimationController* group = MakeGroup(4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Scale(*group, i), 0.0f) << i;

    const float start = static_cast<float>(engine->scaledTime());
    std::vector<Peak> peaks = RunAndWatch(*group, 4.0f);
    // Entrance of the first three, then a cycle of all four.
    EXPECT_EQ(Order(peaks), (std::vector<int>{0, 1, 2, 0, 1, 2, 3}));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Scale(*group, i), 1.0f) << "all at rest in the pause: " << i;

    const std::vector<Peak> next = RunAndWatch(*group, 2.0f);
    peaks.insert(peaks.end(), next.begin(), next.end());
    ASSERT_EQ(Order(peaks), (std::vector<int>{0, 1, 2, 0, 1, 2, 3, 0, 1, 2, 3}));
    EXPECT_NEAR(peaks[0].time - start, 0.1f, 0.05f);
    EXPECT_NEAR(peaks[2].time - peaks[0].time, 0.2f, 0.05f);
    // Pulses follow each other by one grow of 0.3 s: the next grows while the last shrinks.
    EXPECT_NEAR(peaks[4].time - peaks[3].time, 0.3f, 0.05f);
    EXPECT_NEAR(peaks[6].time - peaks[5].time, 0.3f, 0.05f);
    // The 3 s pause starts with the last button's shrink; the next cycle's first grow follows it.
    EXPECT_NEAR(peaks[7].time - peaks[6].time, 3.0f + 0.3f, 0.08f);
}

TEST_F(ButtonAnimationTest, DisablingStopsAtTheNextPulseAndEnablingStartsWithTheEntrance) {
    ButtonAnimationController* group = MakeGroup(3);
    RunAndWatch(*group, 0.9f);  // in the first cycle
    group->SetEnabled(false);
    EXPECT_TRUE(group->isStop);
    const std::vector<Peak> after = RunAndWatch(*group, 5.0f);
    EXPECT_LE(after.size(), 1u) << "at most the pulse under way finishes";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Scale(*group, i), 1.0f) << "nothing is left half grown";

    group->SetEnabled(true);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Scale(*group, i), 0.0f);
    EXPECT_EQ(Order(RunAndWatch(*group, 1.5f)), (std::vector<int>{0, 1, 2, 0, 1, 2}));
}

TEST_F(ButtonAnimationTest, EnablingAgainDuringThePauseRunsOneAnimationOnly) {
    ButtonAnimationController* group = MakeGroup(3);
    RunAndWatch(*group, 2.0f);  // entrance and one cycle done, the pause runs
    GameObject* row = group->gameObject();
    row->SetActive(false);
    engine->Tick();
    row->SetActive(true);
    const std::vector<Peak> peaks = RunAndWatch(*group, 5.5f);
    // The pause armed before hiding must not start a second cycle beside the new one.
    EXPECT_EQ(Order(peaks), (std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1, 2}));
}

TEST_F(ButtonAnimationTest, TheControllerDyingMidPulseStopsThePulses) {
    ButtonAnimationController* group = MakeGroup(3);
    const std::vector<Handle<GameObject>> buttons = group->subTransform;
    RunAndWatch(*group, 0.55f);
    Destroy(group);
    engine->RunSeconds(1.0f);
    std::vector<float> settled;
    for (const auto& b : buttons) settled.push_back(b->transform().localScale().x);
    // Stray callbacks would touch the dead controller and start new pulses here.
    engine->RunSeconds(5.0f);
    for (std::size_t i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(buttons[i]->transform().localScale().x, settled[i]) << i;
}

TEST_F(ButtonAnimationTest, FewerThanThreeButtonsPulseWithoutTheEntrance) {
    LogCapture log;
    ButtonAnimationController* group = MakeGroup(2);
    EXPECT_TRUE(log.Contains("the entrance needs 3"));
    EXPECT_EQ(Scale(*group, 1), 1.0f) << "shown at once";
    EXPECT_EQ(Order(RunAndWatch(*group, 4.5f)), (std::vector<int>{0, 1, 0, 1}));
}

TEST(ButtonControllerTest, TestHidesTheButtonBackWhereItStarted) {
    Engine engine;
    GameObject* button = GameObject::Create("ModelButton");
    button->transform().SetLocalPosition({120, -40, 0});
    Animator* animator = button->AddComponent<Animator>();
    ButtonController* controller = button->AddComponent<ButtonController>();
    engine.Tick();
    EXPECT_EQ(controller->originPos, Vec3(120, -40, 0));

    button->transform().SetLocalPosition({900, -40, 0});  // where the leave animation took it
    ASSERT_TRUE(Methods::Call(*controller, "Test"));
    EXPECT_FALSE(button->activeSelf());
    EXPECT_FALSE(animator->enabled());
    EXPECT_EQ(button->transform().localPosition(), Vec3(120, -40, 0));
}

}  // namespace
}  // namespace df
