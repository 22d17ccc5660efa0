/*
 * Runs short input scripts against a real interface and a real scene, and checks what they press
 * and how they fail. Play parses a text, then lets a ScriptPlayer and the engine take turns until
 * the script is done or has failed. The player finds its targets by name through
 * InterfaceScriptTargets and acts through the engine's input, so the clicks counted are ones the
 * event system delivered.
 */
#include "engine/input/Script.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/InterfaceLookup.h"
#include "engine/ui/InterfaceScriptTargets.h"
#include "tests/engine/ui/UiTestKit.h"

namespace df::testing {
namespace {

// A row of three mould buttons, each with its picture as first child, as the choice rows build them.
class ScriptTargetsTest : public UiTest {
  protected:
    // The base SetUp has to come first, because root() needs the canvas it creates.
    void SetUp() override {
        UiTest::SetUp();
        GameObject* row = CreateUIObject("ModelButtons", root(), Vec2(600, 200));
        const char* names[] = {"Model3", "Model5", "Model8"};
        for (int i = 0; i < 3; ++i) {
            Button* b = MakeButton("Button" + std::to_string(i), &row->transform(), Vec2(-200 + 200 * i, 0),
                                   Vec2(150, 150), &clicks[i]);
            // The picture lies over the middle of its button, so a tap there hits the picture and
            // still has to count as a click on the button.
            GameObject* picture = MakeImage("Icon", &b->transform(), Vec2(0), Vec2(100, 100));
            picture->GetComponent<Image>()->sprite =
                Sprite::Create(names[i], nullptr, {0, 0, 64, 64}, {0.5f, 0.5f});
        }
    }
    // Returns Running if the script has not ended after 600 ticks; no test expects that, so a
    // stuck script fails instead of hanging the run.
    ScriptPlayer::Status Play(const std::string& text) {
        ScriptError error;
        auto script = ParseScript(text, &error);
        EXPECT_TRUE(script) << error.message;
        // Replaces the player of an earlier call but keeps the new one after returning, so tests
        // can read failure(). The engine and its input carry over, so a finger left down by one
        // script is still down in the next.
        player.emplace(std::move(*script), engine->input(), targets);
        for (int i = 0; i < 600; ++i) {
            // The player goes before the tick, so input it pushes is there for that same frame.
            auto status = player->BeforeTick(engine->unscaledTimeExact());
            if (status != ScriptPlayer::Status::Running) return status;
            engine->Tick();
        }
        return ScriptPlayer::Status::Running;
    }
    int clicks[3] = {0, 0, 0};
    // Stands in for the game's current phase; the script's wait for ChooseModel is met by this
    // text.
    InterfaceScriptTargets targets{[] { return std::string("GamePhase_ChooseModel"); }};
    std::optional<ScriptPlayer> player;
};

// Three ways to name a button, one for each counter: by the sprite its picture shows (Model5 is
// button 1), by child index counted from 0, and by its own name.
TEST_F(ScriptTargetsTest, ClickAndPickTapTheRealButtons) {
    EXPECT_EQ(Play("pick ModelButtons Model5\nclick ModelButtons 2\nclick Button0\nuntil ChooseModel 1"),
              ScriptPlayer::Status::Done)
        << player->failure();
    EXPECT_EQ(clicks[0], 1);
    EXPECT_EQ(clicks[1], 1);
    EXPECT_EQ(clicks[2], 1);
}

TEST_F(ScriptTargetsTest, HiddenShrunkOrMissingTargetsFailWithTheReason) {
    struct Case {
        std::string script;
        std::string failure;
    };
    // Button1 is also the one showing Model5, so hiding it makes both the click by index and the
    // pick by sprite fail, each with its own message.
    InterfaceLookup::Find("Button1")->SetActive(false);
    InterfaceLookup::Find("Button2")->transform().SetLocalScale(Vec3(0.5f));
    const Case cases[] = {
        {"click ModelButtons 1", "line 1: click ModelButtons: its child 1 is hidden"},
        {"click Button2", "line 1: click Button2: not at full scale yet"},
        {"pick ModelButtons Model5",
         "line 1: pick ModelButtons: no active child shows the sprite \"Model5\""},
        {"click continueBtn", "line 1: click continueBtn: no active interface object of that name"},
    };
    for (const Case& c : cases) {
        // The player gives up only after waiting, and that wait has to fit into Play's 600 ticks,
        // or the status would still be Running.
        EXPECT_EQ(Play(c.script), ScriptPlayer::Status::Failed) << c.script;
        EXPECT_EQ(player->failure(), c.failure);
    }
    // A command that fails must not have tapped anything while it waited.
    EXPECT_EQ(clicks[0] + clicks[1] + clicks[2], 0);
}

TEST_F(ScriptTargetsTest, DownWithoutAPositionPressesOutsideThePanel) {
    EXPECT_EQ(Play("down\nhold 0.1\nup"), ScriptPlayer::Status::Done);
    EXPECT_FALSE(targets.IsOverInterface(Input::mousePosition()));
    // The contrast to the line above: the same question at a button's centre does find the
    // interface.
    EXPECT_TRUE(targets.IsOverInterface(InterfaceLookup::Centre(*InterfaceLookup::Find("Button0"))));
}

// A bottle on a table seen by the main camera, as the topping shelf is: scripts reach it by name.
TEST_F(ScriptTargetsTest, TouchAndPressAimAtASceneObjectThroughTheMainCamera) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition(Vec3(0, 2, 5));
    // Turned by 180 degrees, the camera at z 5 looks towards -z, so the bottle at z 0 is in front
    // of it.
    cam->transform().SetEulerAngles(Vec3(20, 180, 0));
    Camera* camera = cam->AddComponent<Camera>();
    GameObject* bottle = GameObject::Create("2(Clone)");
    bottle->transform().SetPosition(Vec3(0.4f, 0.5f, 0));
    // The finger aims at the middle of what can be hit, which need not be the object's origin.
    auto* box = bottle->AddComponent<BoxCollider>();
    // Moves the middle of the box 0.2 above the bottle's origin, so aiming at the origin would
    // miss the expected pixel.
    box->SetCenter(Vec3(0, 0.2f, 0));
    engine->Tick();
    const Vec3 want = camera->WorldToScreenPoint(box->bounds().center);

    EXPECT_EQ(Play("touch 2(Clone)"), ScriptPlayer::Status::Done) << player->failure();
    EXPECT_NEAR(Input::mousePosition().x, want.x, 0.01f);
    EXPECT_NEAR(Input::mousePosition().y, want.y, 0.01f);
    EXPECT_FALSE(Input::GetMouseButton(0)) << "touch lifts the finger on the next tick";

    // The script ends with the finger still down, and the separate script after it lifts that same
    // finger.
    EXPECT_EQ(Play("press 2(Clone)\nhold 0.2"), ScriptPlayer::Status::Done) << player->failure();
    EXPECT_TRUE(Input::GetMouseButton(0)) << "press keeps the finger down";
    EXPECT_EQ(Play("up"), ScriptPlayer::Status::Done);
    EXPECT_FALSE(Input::GetMouseButton(0));

    // Behind the camera, hidden, or not there at all: the command waits, then fails with the reason.
    bottle->transform().SetPosition(Vec3(0, 2, 9));
    // The bottle is now at z 9, which is 4 behind the camera.
    const double before = engine->unscaledTimeExact();
    EXPECT_EQ(Play("touch 2(Clone)"), ScriptPlayer::Status::Failed);
    EXPECT_EQ(player->failure(), "line 1: touch 2(Clone): it is not on the screen");
    // The failure must not come before the full waiting time; the small addition absorbs rounding
    // in the time difference.
    EXPECT_GE(engine->unscaledTimeExact() - before + 1e-6, ScriptPlayer::kClickWaitSeconds);
    bottle->SetActive(false);
    // The bottle is still behind the camera, but now the message is about the name: an inactive
    // object is not found, so its place on the screen is not reached.
    EXPECT_EQ(Play("press 2(Clone)"), ScriptPlayer::Status::Failed);
    EXPECT_EQ(player->failure(), "line 1: press 2(Clone): no active scene object of that name");
}

}  // namespace
}  // namespace df::testing
