/*
 * Runs a tiny scene through the engine and prints a time-stamped line at each event. Building the
 * scene attaches two components whose Start methods set off a routine each and, for the mould, a
 * tween and a delayed call. That call loads the same scene name again, and the second build adds
 * no objects.
 */
#include "app/EngineDemo.h"

#include <cstdio>
#include <string>

#include "engine/core/Engine.h"

namespace df {
namespace {

void Say(const std::string& what) {
    std::printf("t=%.3f  %s\n", Time::unscaledTime(), what.c_str());
}

std::string Vec(const Vec3& v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buf;
}

// Opens a mould lid, pours three "regions" with a routine, and leaves with a delayed call.
class DemoMould : public Component {
  public:
    Handle<GameObject> lid;
    Handle<GameObject> pourer;

    void Start() override {
        Say("mould starts; lid at " + Vec(lid->transform().localPosition()));
        // The finished tween must outlive its end, because Pour later plays it backwards by this
        // id; with auto-kill on there would be nothing to reverse.
        DOLocalMoveY(lid->transform(), 1.2f, 0.5f)
            .SetEase(Ease::OutCubic)
            .SetId("TWEEN_OPEN_MOULD")
            .SetAutoKill(false)
            .OnComplete([] { Say("lid open"); });
        StartCoroutine(this, Pour());
        // Pour needs 0.6 + 3 * 0.4 = 1.8 s and the lid about 0.5 s more to close, so 2.4 s lets
        // both end before the scene goes.
        Invoke(this, "AfterMove", 2.4f);
    }

    Routine Pour() {
        co_await WaitForSeconds{0.6f};
        for (int region = 0; region < 3; ++region) {
            Say("pouring region " + std::to_string(region));
            // Targets are x = 0, 0.5 and 1; each 0.25 s move fits inside the 0.4 s wait, so one
            // ends before the next begins.
            DOLocalMoveX(pourer->transform(), 0.5f * static_cast<float>(region), 0.25f);
            co_await WaitForSeconds{0.4f};
        }
        Say("pour done; pourer at " + Vec(pourer->transform().localPosition()));
        co_await NextFrame{};
        Say("closing the lid (playing the open tween backwards)");
        PlayBackwards("TWEEN_OPEN_MOULD");
    }

    void AfterMove() {
        Say("AfterMove: lid at " + Vec(lid->transform().localPosition()) + ", loading the next scene");
        SceneManager::LoadScene("Demo");
        Say("still in the old scene until the end of the frame");
    }

    void OnDestroy() override { Say("mould destroyed with its scene"); }
};

// Hides itself, keeps its routine, and comes back.
class DemoCoin : public Component {
  public:
    void Start() override { StartCoroutine(this, Blink()); }
    Routine Blink() {
        gameObject()->SetActive(false);
        Say("coin hidden; its routine keeps running");
        co_await WaitForSeconds{1.0f};
        gameObject()->SetActive(true);
        Say("coin shown again at " + Vec(transform().position()));
        // Two yoyo loops grow to 1.5 and shrink back, 0.6 s in all.
        DOScale(transform(), 1.5f, 0.3f).SetLoops(2, LoopType::Yoyo).OnComplete([] {
            Say("coin pulse done");
        });
    }
};

void BuildDemoScene() {
    static int builds = 0;
    ++builds;
    Say("scene \"Demo\" built (" + std::to_string(builds) + ")");
    // The reload stays empty; otherwise a new mould would load the scene again 2.4 s later, and so
    // on.
    if (builds > 1) return;
    GameObject* mould = GameObject::Create("Mould");
    GameObject* lid = GameObject::Create("Lid", &mould->transform());
    GameObject* pourer = GameObject::Create("Pourer", &mould->transform());
    pourer->transform().SetLocalPosition({0, 2, 0});
    auto* m = mould->AddComponent<DemoMould>();
    m->lid = lid;
    m->pourer = pourer;
    GameObject* coin = GameObject::Create("Coin");
    coin->transform().SetPosition({1, 0, 0});
    coin->AddComponent<DemoCoin>();
}

}  // namespace

int RunEngineDemo(float seconds) {
    // Invoke finds the method by this string, so the two spellings must match.
    Methods::Register("AfterMove", &DemoMould::AfterMove);
    Engine engine;
    engine.RegisterScene("Demo", BuildDemoScene);
    engine.LoadSceneNow("Demo");
    engine.RunSeconds(seconds);
    Say("demo ends after " + std::to_string(engine.frameCount()) + " ticks, " +
        std::to_string(engine.objectCount()) + " objects alive");
    return 0;
}

}  // namespace df
