/*
 * Checks the two components that play AnimationClips: Animation, which plays a clip by name, and
 * Animator, which runs a state machine of clips with parameters and transitions. The fixture
 * builds a small tree of objects, and clips reach into it by paths relative to the object that
 * holds the player. Tests run engine ticks, 60 to a second at time scale 1, and compare
 * transforms, state names and the calls made by clip events. Those events find their methods by
 * registered name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"

namespace df {
namespace {

// Records the animation events it receives by method name.
class EventLog : public Component {
public:
    // Adds the frame number, so a test can tell on which tick the event fired and not just that it
    // did.
    void ShowEatFood() { calls.push_back("ShowEatFood@" + std::to_string(Engine::Get().frameCount())); }
    void ResetTargetFoodRot() { calls.push_back("ResetTargetFoodRot"); }
    void Say(std::string text) { calls.push_back("Say:" + text); }
    std::vector<std::string> calls;
};

// Registration runs during static initialisation, before any test. Clip events look methods up by
// these strings, so a name given to AddEvent has to match one of them; Say also takes the string
// carried by its event.
const bool kRegistered = [] {
    Methods::Register<EventLog>("ShowEatFood", &EventLog::ShowEatFood);
    Methods::Register<EventLog>("ResetTargetFoodRot", &EventLog::ResetTargetFoodRot);
    Methods::Register<EventLog, std::string>("Say", &EventLog::Say);
    return true;
}();

// Makes a clip that moves x evenly from 0 to the target, so the expected position is the target
// times the share of the time that has passed: halfway through, x is half of it.
std::shared_ptr<AnimationClip> MoveClip(const std::string& path, float to, float seconds) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "move";
    clip->SetCurve(path, ClipProperty::PositionX, AnimationCurve::Linear(0, 0, seconds, to));
    return clip;
}

class Animated : public ::testing::Test {
protected:
    Animated() {
        root = GameObject::Create("halves");
        head = GameObject::Create("Head", &root->transform());
        tail = GameObject::Create("Tail", &root->transform());
        // Body is created inline and not kept, because tests need just its child, which clips
        // reach as "Body/Arm".
        arm = GameObject::Create("Arm", &GameObject::Create("Body", &root->transform())->transform());
    }
    // As a member, the engine is constructed before the constructor body above creates the
    // objects.
    Engine engine;
    GameObject* root;
    GameObject* head;
    GameObject* tail;
    GameObject* arm;
};

TEST_F(Animated, ClipDrivesChildrenByPath) {
    auto clip = std::make_shared<AnimationClip>();
    clip->SetCurve("Head", ClipProperty::PositionX, AnimationCurve::Linear(0, 0, 1, 2));
    clip->SetCurve("Tail", ClipProperty::PositionX, AnimationCurve::Linear(0, 0, 1, -2));
    clip->SetCurve("Body/Arm", ClipProperty::EulerZ, AnimationCurve::Linear(0, 0, 1, 90));
    clip->SetCurve("Body/Arm", ClipProperty::ScaleY, AnimationCurve::Linear(0, 1, 1, 3));
    // No object has this path. The curve has to be passed over without keeping the others from
    // playing.
    clip->SetCurve("Missing", ClipProperty::PositionY, AnimationCurve::Linear(0, 0, 1, 1));
    // Gives y and z values that no curve drives, so the checks below would notice a clip that
    // overwrote them.
    head->transform().SetLocalPosition({0, 5, 7});
    auto* player = root->AddComponent<Animation>();
    player->AddClip(clip, "sliceAni");
    EXPECT_FLOAT_EQ(player->GetClip("sliceAni")->length(), 1.0f);

    ASSERT_TRUE(player->Play("sliceAni"));
    EXPECT_TRUE(player->isPlaying());
    // Half of the one-second clip: x runs from 0 to 2 and stands at 1, the angle is 45 of 90, and
    // the scale is 2 on its way from 1 to 3.
    engine.RunTicks(30);
    EXPECT_NEAR(head->transform().localPosition().x, 1.0f, 1e-4f);
    // Unbound axes keep their values.
    EXPECT_FLOAT_EQ(head->transform().localPosition().y, 5);
    EXPECT_FLOAT_EQ(head->transform().localPosition().z, 7);
    EXPECT_NEAR(tail->transform().localPosition().x, -1.0f, 1e-4f);
    EXPECT_NEAR(arm->transform().localEulerAngles().z, 45.0f, 1e-2f);
    EXPECT_NEAR(arm->transform().localScale().y, 2.0f, 1e-4f);

    // Seventy ticks in all, past the clip's end at 60.
    engine.RunTicks(40);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_NEAR(head->transform().localPosition().x, 2.0f, 1e-5f);  // held on the last frame
}

TEST_F(Animated, ClipPlayerStopsWithTimeScaleZeroAndReportsUnknownClips) {
    auto* player = root->AddComponent<Animation>();
    player->AddClip(MoveClip("Head", 1, 1), "sliceAni");
    player->Play("sliceAni");
    engine.RunTicks(15);
    const float x = head->transform().localPosition().x;
    engine.SetTimeScale(0);
    // Ticks at time scale 0 add no clip time. The 15 ticks before and the 15 after add up to half
    // a second, hence x = 0.5 at the end.
    engine.RunTicks(30);
    EXPECT_FLOAT_EQ(head->transform().localPosition().x, x);
    engine.SetTimeScale(1);
    engine.RunTicks(15);
    EXPECT_NEAR(head->transform().localPosition().x, 0.5f, 1e-4f);

    LogCapture log;
    EXPECT_FALSE(player->Play("nope"));
    EXPECT_TRUE(log.Contains("no clip named 'nope'"));
}

TEST_F(Animated, LoopingClipFiresItsEventEveryPass) {
    auto clip = MoveClip("Head", 1, 0.5f);
    clip->loop = true;
    // A quarter of a second is 15 ticks into a pass and a pass lasts 30, so the event is due on
    // ticks 15 and 45.
    clip->AddEvent({0.25f, "ShowEatFood", {}});
    auto* log = root->AddComponent<EventLog>();
    auto* player = root->AddComponent<Animation>();
    player->AddClip(clip, "loop");
    player->Play("loop");
    engine.RunTicks(60);  // two passes of 0.5 s
    ASSERT_EQ(log->calls.size(), 2u);
    EXPECT_EQ(log->calls[0], "ShowEatFood@15");
    EXPECT_EQ(log->calls[1], "ShowEatFood@45");
    EXPECT_TRUE(player->isPlaying());
}

// Idle (default, looping) -> Walk on "Walk"; any state -> Wave on "Wave", back to Idle when it ends;
// Idle <-> DouDong on the bool "isDouDong".
std::shared_ptr<AnimatorController> GuestController() {
    auto c = std::make_shared<AnimatorController>();
    auto idle = MoveClip("Body/Arm", 0, 1);
    idle->loop = true;
    auto wave = MoveClip("Body/Arm", 3, 0.5f);
    wave->AddEvent({0.25f, "ResetTargetFoodRot", {}});
    // Lies exactly at the end of the clip, so it has to fire before the state is left for Idle.
    wave->AddEvent({0.5f, "Say", std::string("bye")});
    c->AddState("Idle", idle, true);
    c->AddState("Walk", MoveClip("Body/Arm", 1, 1), true);
    c->AddState("Wave", wave, false);
    c->AddState("DouDong", MoveClip("Body/Arm", -1, 1), true);
    c->AddParameter("Walk", AnimatorParameterType::Trigger);
    c->AddParameter("Wave", AnimatorParameterType::Trigger);
    c->AddParameter("isDouDong", AnimatorParameterType::Bool);
    c->AddTransition("Idle", "Walk", {{AnimatorConditionMode::If, "Walk"}});
    c->AddAnyStateTransition("Wave", {{AnimatorConditionMode::If, "Wave"}});
    // This transition has no condition; the exit time is what holds it back until the wave has
    // played.
    c->AddTransition("Wave", "Idle").hasExitTime = true;
    // A bool is not used up as a trigger is, so leaving DouDong needs a transition of its own with
    // the opposite condition.
    c->AddTransition("Idle", "DouDong", {{AnimatorConditionMode::If, "isDouDong"}});
    c->AddTransition("DouDong", "Idle", {{AnimatorConditionMode::IfNot, "isDouDong"}});
    return c;
}

TEST_F(Animated, TriggersFireTransitionsOnceAndAreUsedUp) {
    auto* animator = root->AddComponent<Animator>();
    animator->SetController(GuestController());
    engine.Tick();
    EXPECT_EQ(animator->currentState(), "Idle");

    animator->SetTrigger("Walk");
    engine.Tick();
    EXPECT_EQ(animator->currentState(), "Walk");

    // "Walk" was used up: back in Idle it does not fire again by itself.
    animator->Play("Idle");
    // Several ticks, so that a trigger left over by mistake would have time to fire.
    engine.RunTicks(3);
    EXPECT_EQ(animator->currentState(), "Idle");

    // A trigger set where no transition uses it waits until one does.
    animator->Play("Walk");
    // Walk has no transition on this trigger, so it stays set until Idle is entered again and uses
    // it on the next tick.
    animator->SetTrigger("Walk");
    engine.RunTicks(3);
    EXPECT_EQ(animator->currentState(), "Walk");
    animator->Play("Idle");
    engine.Tick();
    EXPECT_EQ(animator->currentState(), "Walk");
}

TEST_F(Animated, AnyStateTriggerAndExitTimeReturn) {
    auto* log = root->AddComponent<EventLog>();
    auto* animator = root->AddComponent<Animator>();
    animator->SetController(GuestController());
    engine.Tick();
    animator->SetTrigger("Wave");
    engine.Tick();
    EXPECT_EQ(animator->currentState(), "Wave");
    // Thirty ticks play the half-second clip to its end; the tick after leaves room for the
    // transition to be taken.
    engine.RunTicks(30);  // the 0.5 s wave ends
    engine.Tick();
    EXPECT_EQ(animator->currentState(), "Idle");
    // Both events of the wave, by method name, once each; the string argument comes along.
    EXPECT_EQ(log->calls, (std::vector<std::string>{"ResetTargetFoodRot", "Say:bye"}));
}

TEST_F(Animated, BoolParameterHoldsAState) {
    auto* animator = root->AddComponent<Animator>();
    animator->SetController(GuestController());
    animator->SetBool("isDouDong", true);
    EXPECT_TRUE(animator->GetBool("isDouDong"));
    engine.RunTicks(5);
    EXPECT_EQ(animator->currentState(), "DouDong");
    // Runs past the end of the one-second clip to check that the state is held by the bool and not
    // by the clip's length.
    engine.RunTicks(60);
    EXPECT_EQ(animator->currentState(), "DouDong");
    animator->SetBool("isDouDong", false);
    engine.Tick();
    EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(Animated, PlayAtANormalisedTimeWithSpeedZeroHoldsThePose) {
    auto c = GuestController();
    c->AddState("EatPopsicleRightHand", MoveClip("Body/Arm", 10, 2), false);
    auto* animator = root->AddComponent<Animator>();
    animator->SetController(c);
    // The last argument is a share of the clip's length: 0.2 of two seconds is 0.4 s, where x is
    // 2.
    animator->Play("EatPopsicleRightHand", 0, 0.2f);
    // Speed 0 stops time from advancing, yet the pose at the starting time still has to be applied
    // to the arm.
    animator->speed = 0;
    engine.RunTicks(30);
    EXPECT_EQ(animator->currentState(), "EatPopsicleRightHand");
    EXPECT_NEAR(arm->transform().localPosition().x, 2.0f, 1e-4f);  // 0.2 of the way to 10

    animator->speed = 1;
    animator->Play("EatPopsicleRightHand", 0, 0.2f);
    // From 0.4 s one more second leads to 1.4 s of 2 s, which is 0.7 of the way to 10.
    engine.RunTicks(60);
    EXPECT_NEAR(arm->transform().localPosition().x, 7.0f, 1e-3f);  // 0.4 s + 1 s of 2 s
}

TEST_F(Animated, EnablingTheAnimatorRestartsTheDefaultState) {
    auto* animator = root->AddComponent<Animator>();
    animator->SetController(GuestController());
    animator->SetTrigger("Walk");
    engine.RunTicks(2);
    ASSERT_EQ(animator->currentState(), "Walk");
    animator->SetEnabled(false);
    engine.RunTicks(2);
    EXPECT_EQ(animator->currentState(), "Walk");  // a disabled animator does nothing
    // Enabling starts again from the default state instead of resuming Walk. The trigger was used
    // up earlier, so nothing leads out of Idle on the next tick.
    animator->SetEnabled(true);
    engine.Tick();
    EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(Animated, AnimatorIsFrozenByTimeScaleZero) {
    auto* animator = root->AddComponent<Animator>();
    animator->SetController(GuestController());
    animator->Play("Walk");
    engine.RunTicks(30);
    const float x = arm->transform().localPosition().x;
    engine.SetTimeScale(0);
    engine.RunTicks(30);
    EXPECT_FLOAT_EQ(arm->transform().localPosition().x, x);
    // Thirty ticks into a one-second clip is 0.5, and the thirty at time scale 0 leave it there.
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-4f);
}

TEST_F(Animated, UnknownNamesAreReportedNotCrashed) {
    auto* animator = root->AddComponent<Animator>();
    animator->SetController(GuestController());
    LogCapture log;
    animator->SetTrigger("Jump");
    animator->Play("Fly");
    // An unknown bool reads as false.
    EXPECT_FALSE(animator->GetBool("nothing"));
    EXPECT_TRUE(log.Contains("parameter 'Jump' does not exist"));
    EXPECT_TRUE(log.Contains("no state named 'Fly'"));
    // The failed calls leave the state machine usable: it still enters its default state.
    engine.Tick();
    EXPECT_EQ(animator->currentState(), "Idle");
}

}  // namespace
}  // namespace df
