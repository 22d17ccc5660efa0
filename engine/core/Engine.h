#pragma once
// The engine: one thread, one frame loop, fixed ticks of 1/60 s. The order of a tick is written once,
// in Engine::Tick:
//
//   input and clicks -> physics and fluid (contacts delivered) -> Start -> Update -> delayed calls
//   -> routines -> tweens -> animators -> (render) -> end-of-frame routines -> destroys -> scene load
//
// Stages that live in other modules (clicks, physics, fluid, animators, render) plug in as hooks.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Methods.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"

namespace df {

enum class FrameStage { Input, Physics, Animation, Render };

class Engine {
  public:
    using SceneBuilder = std::function<void()>;
    // Hooks get the scaled seconds of the tick (0 while the game is paused by time scale 0).
    using StageHook = std::function<void(float scaledDt)>;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine. There is one at a time; constructing one makes it current.
    static Engine& Get();
    static bool Exists();
    // Distinct for every engine made in this process, so a module can tell a new engine from an old one
    // at the same address.
    std::uint64_t serial() const { return serial_; }

    // One tick. The window runs several ticks per drawn frame and renders only in the last.
    void Tick(bool render = true);
    void RunSeconds(float seconds);
    void RunTicks(int ticks);

    // Time.
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    double scaledTime() const { return scaledTime_; }
    double unscaledTimeExact() const { return static_cast<double>(frame_) * Time::kTickSeconds; }
    float deltaTime() const { return deltaTime_; }
    std::int64_t frameCount() const { return frame_; }

    // Scenes: built by registered builders, loaded by name at the end of the frame.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return scenes_.count(name) > 0; }
    void LoadScene(const std::string& name);
    // Builds a scene now; for start-up before the first tick.
    void LoadSceneNow(const std::string& name);
    const std::string& activeScene() const { return activeScene_; }
    const std::string& pendingScene() const { return pendingScene_; }
    // The last scene asked for that no builder makes (empty when none was): the game wanted to go
    // somewhere this build does not have, and stayed where it was.
    const std::string& missingScene() const { return missingScene_; }
    // Once the game has been led out of it, so the next ask (even for the same name) is seen anew.
    void ForgetMissingScene() { missingScene_.clear(); }

    // Hooks at a stage, in registration order. Returns an id for RemoveHook.
    int AddHook(FrameStage stage, StageHook hook);
    void RemoveHook(int id);

    // Delayed calls by method name. The name is kept for cancelling and logs. A call with delay 0
    // runs at the next delayed-call stage, never inside its caller.
    void Invoke(Component* owner, const std::string& method, float delay, std::function<void()> call = {});
    void CancelInvoke(Component* owner, const std::string& method = {});
    bool IsInvoking(Component* owner, const std::string& method) const;

    // Building: while a scene or template is being built, creation hooks wait until it is complete,
    // so that they see the fields the builder set.
    void BeginBuild();
    void EndBuild();

    InputSystem& input() { return input_; }
    TweenManager& tweens() { return tweens_; }
    RoutineScheduler& routines() { return routines_; }

    // Every scene object root in order.
    const std::vector<GameObject*>& roots() const { return roots_; }
    std::size_t objectCount() const { return objects_.size(); }

  private:
    friend class GameObject;
    friend class Component;
    friend void Destroy(GameObject*, float);
    friend void Destroy(Component*);
    friend void DestroyImmediate(GameObject*);

    struct DelayedCall {
        ObjectId owner;
        bool hasOwner;
        std::string method;
        double due;
        std::uint64_t seq;
        std::function<void()> call;
    };
    struct Hook {
        int id;
        FrameStage stage;
        bool removed;
        StageHook fn;
    };

    void RunHooks(FrameStage stage);
    void SweepHooks();
    void RunStarts();
    void RunUpdates();
    void RunDelayedCalls();
    void FlushDestroys();
    void FlushSceneLoad();
    void BuildScene(const std::string& name);

    GameObject* NewObject(std::string name);
    void RegisterComponent(Component* c);
    void QueueActivation(Component* c);
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    void MarkDestroy(GameObject* object);
    void DestroyObjectNow(GameObject* object);
    void DestroyComponentNow(Component* c);

    std::uint64_t serial_ = 0;

    // Time.
    std::int64_t frame_ = 0;
    double scaledTime_ = 0;
    float deltaTime_ = 0;
    float timeScale_ = 1;

    // Objects.
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> components_;  // creation order; null slots are compacted between stages
    std::vector<GameObject*> pendingDestroy_;
    std::vector<Component*> pendingComponentDestroy_;
    int buildDepth_ = 0;
    std::vector<Component*> pendingActivation_;

    // Scenes.
    std::map<std::string, SceneBuilder> scenes_;
    std::string activeScene_;
    std::string pendingScene_;
    std::string missingScene_;

    std::deque<Hook> hooks_;
    int hookPasses_ = 0;  // passes over the hooks under way (a hook may tick the engine)
    int nextHookId_ = 1;
    std::vector<DelayedCall> delayed_;
    std::uint64_t nextSeq_ = 1;

    InputSystem input_;
    TweenManager tweens_;
    RoutineScheduler routines_;
};

// The delayed-call helpers components use: Invoke(this, "AfterMove", 0.6f).
inline void Invoke(Component* owner, const std::string& method, float delay,
                   std::function<void()> call = {}) {
    Engine::Get().Invoke(owner, method, delay, std::move(call));
}
inline void CancelInvoke(Component* owner, const std::string& method = {}) {
    Engine::Get().CancelInvoke(owner, method);
}
inline bool IsInvoking(Component* owner, const std::string& method) {
    return Engine::Get().IsInvoking(owner, method);
}

class SceneManager {
  public:
    static void LoadScene(const std::string& name) { Engine::Get().LoadScene(name); }
    static const std::string& ActiveScene() { return Engine::Get().activeScene(); }
};

}  // namespace df
