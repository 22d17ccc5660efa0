/*
 * Pins down when the engine calls component hooks and in which order a tick does its work, from
 * input to scene load. Probe writes each hook it gets to a shared log, OrderProbe writes the parts
 * of a tick to a list its creator passes in, and the tests compare the whole sequence.
 * Instantiate, hiding and LoadSceneNow act inside the call, while Start, destruction and LoadScene
 * wait for a tick, so the log has to be read after the right number of ticks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace df {
namespace {

// Cleared before each test, not after: the fixture's engine is destroyed after TearDown, so
// anything logged that late must not reach the next test.
std::vector<std::string> gLog;

// Records every hook with the value of a field the creator sets.
class Probe : public Component {
  public:
    std::string label = "unset";
    void Awake() override { gLog.push_back("Awake " + label); }
    void OnEnable() override { gLog.push_back("OnEnable " + label); }
    void OnDisable() override { gLog.push_back("OnDisable " + label); }
    void Start() override { gLog.push_back("Start " + label); }
    void Update() override { gLog.push_back("Update " + label); }
    void OnDestroy() override { gLog.push_back("OnDestroy " + label); }
};

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { gLog.clear(); }
    void TearDown() override { Resources::Clear(); }
    Engine engine;
};

TEST_F(LifecycleTest, CreationHookSeesBuilderFieldsAndStartSeesCreatorFields) {
    // The label is set after AddComponent returns, yet Awake logs "built": hooks wait until the
    // whole template function is done. What the caller sets after Instantiate is seen from Start
    // on.
    Resources::RegisterTemplate("ModelPrefab/Model5", [] {
        GameObject* go = GameObject::Create("Model5");
        go->AddComponent<Probe>()->label = "built";
        return go;
    });
    GameObject* copy = Instantiate("ModelPrefab/Model5");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Model5(Clone)");
    EXPECT_EQ(gLog, (std::vector<std::string>{"Awake built", "OnEnable built"})) << "inside instantiate";
    copy->GetComponent<Probe>()->label = "set";
    engine.Tick();
    EXPECT_EQ(gLog, (std::vector<std::string>{"Awake built", "OnEnable built", "Start set", "Update set"}));
}

TEST_F(LifecycleTest, MissingTemplateGivesNullAndALogLine) {
    LogCapture log;
    EXPECT_EQ(Instantiate("ModelPrefab/Nope"), nullptr);
    EXPECT_TRUE(log.Contains("ModelPrefab/Nope"));
}

TEST_F(LifecycleTest, InstantiateUnderParentKeepsLocalOrWorldPlacement) {
    Resources::RegisterTemplate("UI/Row", [] {
        GameObject* go = GameObject::Create("Row");
        go->transform().SetPosition({1, 0, 0});
        return go;
    });
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetPosition({10, 0, 0});
    // The row sits at 1 and the parent at 10. By default the 1 is kept as local position, giving
    // 11 in the world; with true the world position stays 1.
    EXPECT_TRUE(
        Approximately(Instantiate("UI/Row", &parent->transform())->transform().position(), {11, 0, 0}));
    EXPECT_TRUE(
        Approximately(Instantiate("UI/Row", &parent->transform(), true)->transform().position(), {1, 0, 0}));
}

TEST_F(LifecycleTest, HideAndShowFireDisableAndEnableAndStartWaitsForActive) {
    GameObject* go = GameObject::Create("Btn");
    // Hidden before the probe is added, so Awake is held back until the object is first shown and
    // already finds the label p.
    go->SetActive(false);
    auto* p = go->AddComponent<Probe>();
    p->label = "p";
    engine.Tick();
    EXPECT_TRUE(gLog.empty()) << "an inactive object neither wakes nor starts";
    go->SetActive(true);
    engine.Tick();
    go->SetActive(false);
    EXPECT_EQ(gLog,
              (std::vector<std::string>{"Awake p", "OnEnable p", "Start p", "Update p", "OnDisable p"}));
    gLog.clear();
    p->SetEnabled(false);
    go->SetActive(true);
    engine.Tick();
    EXPECT_TRUE(gLog.empty()) << "a disabled component gets no hooks";
}

TEST_F(LifecycleTest, DestroyRunsDisableThenDestroyAtEndOfFrame) {
    GameObject* go = GameObject::Create("Guest");
    go->AddComponent<Probe>()->label = "g";
    engine.Tick();
    gLog.clear();
    Destroy(go);
    EXPECT_TRUE(gLog.empty());
    engine.Tick();
    EXPECT_EQ(gLog, (std::vector<std::string>{"Update g", "OnDisable g", "OnDestroy g"}))
        << "it still updates in the frame it was destroyed in";
}

TEST_F(LifecycleTest, DelayedDestroy) {
    GameObject* go = GameObject::Create("Coin");
    Handle<GameObject> h(go);
    // At 60 ticks a second 0.2 s are 12 ticks. The test looks one tick before and one after, so
    // float rounding in the sum cannot decide it.
    Destroy(go, 0.2f);
    engine.RunTicks(11);
    EXPECT_TRUE(h);
    engine.RunTicks(2);
    EXPECT_FALSE(h);
}

TEST_F(LifecycleTest, SceneLoadIsDeferredAndKeepsPersistentObjects) {
    int builds = 0;
    engine.RegisterScene("IndexScene", [&] {
        ++builds;
        GameObject::Create("LevelObject")->AddComponent<Probe>()->label = "level";
    });
    engine.LoadSceneNow("IndexScene");
    GameObject* audio = GameObject::Create("AudioManager");
    DontDestroyOnLoad(audio);
    Handle<GameObject> level(GameObject::Find("LevelObject"));
    engine.Tick();
    gLog.clear();
    // LoadScene only leaves a request. The tick first updates the old level, then tears it down
    // and builds the new one, whose Start waits for the tick after.
    SceneManager::LoadScene("IndexScene");
    EXPECT_TRUE(level) << "the rest of the handler runs in the old scene";
    engine.Tick();
    EXPECT_FALSE(level);
    EXPECT_TRUE(Handle<GameObject>(audio));
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(gLog, (std::vector<std::string>{"Update level", "OnDisable level", "OnDestroy level",
                                              "Awake level", "OnEnable level"}));
}

TEST_F(LifecycleTest, SceneObjectsTakeTheirDelayedCallsAndRoutinesAlong) {
    int lateCalls = 0;
    // A lambda coroutine reads its captures from the lambda object, not from the coroutine frame,
    // so late must live as long as the routine may run.
    auto late = [&]() -> Routine {
        co_await WaitForSeconds{0.5f};
        ++lateCalls;
    };
    engine.RegisterScene("IndexScene", [&] {
        auto* p = GameObject::Create("GameManager")->AddComponent<Probe>();
        Invoke(p, "AfterMove", 0.5f, [&] { ++lateCalls; });
        StartCoroutine(p, late());
    });
    engine.RegisterScene("ShopScene", [] {});
    engine.LoadSceneNow("IndexScene");
    engine.Tick();
    SceneManager::LoadScene("ShopScene");
    // Both the call and the routine were due at 0.5 s; one second is ample for either to show up
    // had it outlived its scene.
    engine.RunSeconds(1.0f);
    EXPECT_EQ(lateCalls, 0);
    EXPECT_EQ(SceneManager::ActiveScene(), "ShopScene");
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(LifecycleTest, CreationHooksRunInCreationOrderAfterTheWholeSceneIsBuilt) {
    engine.RegisterScene("IndexScene", [] {
        auto* gm = GameObject::Create("GameManager")->AddComponent<Probe>();
        gm->label = "GameManager";
        auto* panel = GameObject::Create("TapPanel")->AddComponent<Probe>();
        panel->label = "TapPanel";
        EXPECT_TRUE(gLog.empty()) << "no hook runs while the builder is still wiring fields";
    });
    engine.LoadSceneNow("IndexScene");
    EXPECT_EQ(gLog, (std::vector<std::string>{"Awake GameManager", "OnEnable GameManager", "Awake TapPanel",
                                              "OnEnable TapPanel"}));
}

TEST_F(LifecycleTest, UnknownSceneIsRefusedWithALogLine) {
    LogCapture log;
    engine.LoadScene("NoSuchScene");
    engine.Tick();
    EXPECT_TRUE(log.Contains("NoSuchScene"));
    EXPECT_TRUE(engine.pendingScene().empty());
}

// One tick visits the stages in the fixed order.
class OrderProbe : public Component {
  public:
    // Has no initial value: the creator must set it before the first tick, when Start writes
    // through it.
    std::vector<std::string>* out;
    void Start() override { out->push_back("start"); }
    void Update() override {
        out->push_back("update");
        if (!armed) {
            armed = true;
            // A delay of 0 does not run the call inside Update, but later in the same tick.
            Invoke(this, "call", 0, [this] { out->push_back("delayed"); });
            StartCoroutine(this, Body());
            // Folds repeated calls into one entry. back() needs a filled list, which holds because
            // update is written earlier in the tick.
            DOLocalMoveX(transform(), 1, 1).OnUpdate([this] {
                if (out->back() != "tween") out->push_back("tween");
            });
            Destroy(GameObject::Create("Doomed")->AddComponent<OrderDoomed>(out)->gameObject());
        }
    }
    Routine Body() {
        // Started in the first tick, the routine writes nothing there; in the second it runs after
        // the update and again after render.
        co_await NextFrame{};
        out->push_back("routine");
        co_await EndOfFrame{};
        out->push_back("end of frame");
    }
    bool armed = false;

    class OrderDoomed : public Component {
      public:
        explicit OrderDoomed(std::vector<std::string>* o) : out(o) {}
        void OnDestroy() override { out->push_back("destroy"); }
        std::vector<std::string>* out;
    };
};

TEST_F(LifecycleTest, FrameOrder) {
    std::vector<std::string> order;
    engine.RegisterScene("Next", [&] { order.push_back("scene load"); });
    for (FrameStage s : {FrameStage::Input, FrameStage::Physics, FrameStage::Animation, FrameStage::Render}) {
        // Indexed by the stage's number, so the names must stand in the order of the enum. Each
        // hook keeps its own copy, as the array ends with the loop pass.
        const char* names[] = {"input", "physics", "animation", "render"};
        engine.AddHook(s, [&order, s, names](float) { order.push_back(names[static_cast<int>(s)]); });
    }
    GameObject::Create("Probe")->AddComponent<OrderProbe>()->out = &order;
    engine.Tick();
    // The first tick also holds what happens once, such as start and destroy; dropping it leaves
    // the order of a running tick.
    order.clear();
    engine.LoadScene("Next");
    engine.Tick();
    // The routine's first wait was armed in the first tick, so it resumes here.
    EXPECT_EQ(order, (std::vector<std::string>{"input", "physics", "update", "routine", "tween", "animation",
                                               "render", "end of frame", "scene load"}));
}

TEST_F(LifecycleTest, FirstTickOrderIncludesStartDelayedAndDestroy) {
    std::vector<std::string> order;
    GameObject::Create("Probe")->AddComponent<OrderProbe>()->out = &order;
    engine.Tick();
    EXPECT_EQ(order, (std::vector<std::string>{"start", "update", "delayed", "tween", "destroy"}));
}

}  // namespace
}  // namespace df
