/*
 * Runs the frame loop and owns the game objects. Tick advances the scaled clock and goes through
 * its phases in a fixed order; destroys and scene loads asked for meanwhile are queued and carried
 * out at its end. Components are listed in components_, woken by ActivateComponent, then started
 * and updated by Tick. Hooks can create or destroy almost anything, so passes walk by index up to
 * a fixed count, destroyed components leave null slots, and queued pointers are held through
 * handles.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace df {
namespace {
Engine* gCurrent = nullptr;
std::uint64_t gSerial = 0;
// Slack in seconds for due times. The clock is a sum of frame steps, and rounding could leave it
// just short of a due time and make the call a tick late.
constexpr double kDueEpsilon = 1e-7;
}  // namespace

Engine::Engine() : serial_(++gSerial) {
    if (gCurrent) Log::Warning("a second engine was created; the newer one is current");
    gCurrent = this;
}

Engine::~Engine() {
    // Objects go first so their destroy hooks still see a working engine.
    std::vector<GameObject*> roots = roots_;
    for (GameObject* go : roots) MarkDestroy(go);
    FlushDestroys();
    // Cleared after the objects, so routines and tweens started by destroy hooks go too.
    routines_.Clear();
    tweens_.Clear();
    // Only the current engine clears the pointer, so destroying an older one leaves the newer one
    // in place.
    if (gCurrent == this) gCurrent = nullptr;
}

Engine& Engine::Get() {
    if (!gCurrent) {
        Log::Error("no engine is running");
        std::abort();
    }
    return *gCurrent;
}

bool Engine::Exists() {
    return gCurrent != nullptr;
}

void Engine::Tick(bool render) {
    ++frame_;
    // At time scale 0 the step is 0: the scaled clock and the delayed calls measured on it stand
    // still, but every phase still runs.
    deltaTime_ = Time::kTickSeconds * timeScale_;
    scaledTime_ += deltaTime_;

    // 1. Input, then clicks delivered by the interface layer.
    input_.BeginFrame();
    RunHooks(FrameStage::Input);
    // 2. Physics and fluid step; contacts are delivered inside.
    RunHooks(FrameStage::Physics);
    // 3. Start for components that are active and have not started.
    RunStarts();
    // 4. Update.
    RunUpdates();
    // 5. Delayed calls that are due.
    RunDelayedCalls();
    // 6. Routines whose wait is over.
    routines_.ResumeDue(false);
    // 7. Tweens.
    tweens_.Update(deltaTime_, Time::kTickSeconds);
    // 8. Animators.
    RunHooks(FrameStage::Animation);
    // 9. Render (the window only).
    if (render) RunHooks(FrameStage::Render);
    // 10. End-of-frame routines.
    routines_.ResumeDue(true);
    // 11. Deferred destroys.
    FlushDestroys();
    // 12. A pending scene load.
    FlushSceneLoad();
}

void Engine::RunTicks(int ticks) {
    for (int i = 0; i < ticks; ++i) Tick();
}

void Engine::RunSeconds(float seconds) {
    // Adding 0.5 rounds to the nearest tick: a quotient of 59.9999 gives 60 ticks, where a plain
    // cast would give 59.
    RunTicks(static_cast<int>(seconds / Time::kTickSeconds + 0.5f));
}

int Engine::AddHook(FrameStage stage, StageHook hook) {
    hooks_.push_back({nextHookId_, stage, false, std::move(hook)});
    return nextHookId_++;
}

void Engine::RemoveHook(int id) {
    // A hook may remove itself or another while the hooks run: it is only marked then, so the running
    // function stays alive and the indices of the pass stay put; the sweep follows the pass.
    for (Hook& h : hooks_)
        if (h.id == id) h.removed = true;
    if (hookPasses_ == 0) SweepHooks();
}

void Engine::SweepHooks() {
    std::erase_if(hooks_, [](const Hook& h) { return h.removed; });
}

void Engine::RunHooks(FrameStage stage) {
    // Hooks added during the pass wait for the next one. A deque keeps each hook in place while
    // others are added, so the running function is never moved under itself.
    const std::size_t count = hooks_.size();
    // A counter rather than a flag, so that a pass started from inside a hook does not sweep while
    // the outer pass is still walking.
    ++hookPasses_;
    for (std::size_t i = 0; i < count; ++i) {
        Hook& h = hooks_[i];
        if (h.stage == stage && !h.removed) h.fn(deltaTime_);
    }
    if (--hookPasses_ == 0) SweepHooks();
}

void Engine::RunStarts() {
    // A Start may register components and make the vector grow, hence the index and the fixed
    // count. Those started here get their first Update in this same tick.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        // A component that is inactive or disabled is looked at again each tick, so its Start
        // comes when it first qualifies.
        if (!c || c->started_ || !c->awoken_ || c->destroyPending_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }
}

void Engine::RunUpdates() {
    // Components created during this pass wait for the next tick.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        // Checked just before each call, so a component disabled by an earlier one in this pass
        // gets no Update.
        if (!c || !c->started_ || c->destroyPending_ || !c->isActiveAndEnabled()) continue;
        c->Update();
    }
}

void Engine::Invoke(Component* owner, const std::string& method, float delay, std::function<void()> call) {
    // An empty call means the method is looked up by name when due. A call without an owner is out
    // of reach of CancelInvoke and outlives scene loads. The sequence number settles the order of
    // calls due at the same time.
    delayed_.push_back({owner ? owner->id() : ObjectId{}, owner != nullptr, method,
                        scaledTime_ + std::max(0.0f, delay), nextSeq_++, std::move(call)});
}

void Engine::CancelInvoke(Component* owner, const std::string& method) {
    const ObjectId id = owner ? owner->id() : ObjectId{};
    std::erase_if(delayed_, [&](const DelayedCall& d) {
        return d.hasOwner && d.owner == id && (method.empty() || d.method == method);
    });
}

bool Engine::IsInvoking(Component* owner, const std::string& method) const {
    if (!owner) return false;
    return std::any_of(delayed_.begin(), delayed_.end(), [&](const DelayedCall& d) {
        return d.hasOwner && d.owner == owner->id() && d.method == method;
    });
}

void Engine::RunDelayedCalls() {
    std::vector<DelayedCall> due;
    // Due calls are moved out before any of them runs, so they can call Invoke freely. One that
    // invokes itself again with delay 0 runs on the next tick, not in this loop.
    for (auto& d : delayed_)
        if (d.due <= scaledTime_ + kDueEpsilon) due.push_back(std::move(d));
    if (due.empty()) return;
    // Moving an entry leaves its due time as it was, so the same test finds the emptied ones.
    std::erase_if(delayed_, [&](const DelayedCall& d) { return d.due <= scaledTime_ + kDueEpsilon; });
    // Earliest first, ties in the order of Invoke: due times 1.0, 1.0 and 0.9 with sequence
    // numbers 5, 3 and 7 run as 7, 3, 5.
    std::sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (auto& d : due) {
        // Looked up right before the call, since an earlier call may have ended the owner. A
        // disabled owner still gets its calls.
        Object* owner = d.hasOwner ? Object::Resolve(d.owner) : nullptr;
        if (d.hasOwner && !owner) continue;  // died with its owner
        if (d.call) {
            d.call();
        } else if (auto* c = dynamic_cast<Component*>(owner); c && !Methods::Call(*c, d.method)) {
            Log::Warning("delayed call \"", d.method, "\" has no registered method on ",
                         c->gameObject()->name());
        }
    }
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    scenes_[name] = std::move(builder);
}

void Engine::LoadScene(const std::string& name) {
    if (!scenes_.count(name)) {
        Log::Error("no scene named \"", name, "\"; staying in \"", activeScene_, "\"");
        missingScene_ = name;
        return;
    }
    // Only noted here; Tick loads it at its end. A second request in the same tick replaces the
    // first.
    pendingScene_ = name;
}

void Engine::LoadSceneNow(const std::string& name) {
    // Call this between ticks: the load happens at once and erases slots from components_, which
    // the start and update passes walk by index.
    pendingScene_ = name;
    FlushSceneLoad();
}

void Engine::FlushSceneLoad() {
    if (pendingScene_.empty()) return;
    // Taken out first, so a LoadScene made by a destroy hook or by the new scene's builder stays
    // pending for the next flush.
    const std::string name = std::exchange(pendingScene_, {});
    if (!scenes_.count(name)) return;
    // What dies with the scene: its objects, and through them their delayed calls, routines and tweens.
    std::vector<GameObject*> roots = roots_;
    // Only the root's flag counts; children go or stay with their root.
    for (GameObject* go : roots)
        if (!go->persistent_) MarkDestroy(go);
    // Carried out now so that the next step finds the calls whose owners are gone and the new
    // scene is built without the old objects.
    FlushDestroys();
    std::erase_if(delayed_, [](const DelayedCall& d) { return d.hasOwner && !Object::Resolve(d.owner); });
    Resources::UnloadUnusedAssets();
    BuildScene(name);
}

void Engine::BuildScene(const std::string& name) {
    activeScene_ = name;
    BeginBuild();
    scenes_[name]();
    EndBuild();
}

void Engine::BeginBuild() {
    ++buildDepth_;
}

void Engine::EndBuild() {
    // Builds nest, and only the outermost end activates what was queued: from depth 2 the first
    // call returns at 1, the second goes on. Awake and OnEnable therefore run when the whole build
    // is in place.
    if (--buildDepth_ > 0) return;
    auto pending = std::move(pendingActivation_);
    pendingActivation_.clear();
    // An Awake may destroy a component further down the list; its handle then gives null.
    std::vector<Handle<Component>> handles(pending.begin(), pending.end());
    for (auto& h : handles)
        if (Component* c = h.get()) ActivateComponent(*c);
}

GameObject* Engine::NewObject(std::string name) {
    // objects_ owns the object, while roots_ only points to it. A new object starts as a root.
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
    roots_.push_back(objects_.back().get());
    return objects_.back().get();
}

void Engine::RegisterComponent(Component* c) {
    // The order of registration is the order of Start and Update within a tick.
    components_.push_back(c);
}

void Engine::QueueActivation(Component* c) {
    pendingActivation_.push_back(c);
}

void Engine::ActivateComponent(Component& c) {
    if (c.destroyPending_ || !c.gameObject_->activeInHierarchy()) return;
    // Awake runs once, and for a disabled component too, since enabled_ matters only for OnEnable
    // below. The conditions are tested again afterwards because Awake may have changed them.
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    if (c.enabled_ && !c.enableHookOn_ && !c.destroyPending_ && c.gameObject_->activeInHierarchy()) {
        c.enableHookOn_ = true;
        c.OnEnable();
    }
}

void Engine::DeactivateComponent(Component& c) {
    // OnDisable is sent only to match an earlier OnEnable. The flag is cleared before the hook, so
    // a hook that leads back here is not sent twice.
    if (!c.enableHookOn_) return;
    c.enableHookOn_ = false;
    c.OnDisable();
}

void Engine::MarkDestroy(GameObject* object) {
    if (!object || object->destroyPending_) return;
    object->destroyPending_ = true;
    pendingDestroy_.push_back(object);
}

namespace {
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    // Parents come before their children, which is also the order of their destroy hooks.
    out.push_back(go);
    for (Transform* child : go->transform().children()) CollectSubtree(child->gameObject(), out);
}
}  // namespace

void Engine::DestroyObjectNow(GameObject* object) {
    if (!object || object->doomed_) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    // The whole subtree is marked before any hook runs, so a hook that destroys one of these
    // objects again has no effect.
    for (GameObject* go : subtree) {
        go->destroyPending_ = true;
        go->doomed_ = true;
    }
    // Hooks first, while the whole subtree is still intact.
    for (GameObject* go : subtree) {
        // The size is read again each round, so a component added by a hook is torn down as well.
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            Component& c = *go->components_[i];
            DeactivateComponent(c);
            if (c.awoken_) c.OnDestroy();
            c.destroyPending_ = true;
            c.doomed_ = true;
        }
    }
    object->transform_.DetachFromParent();
    std::erase(roots_, object);
    // The slots are cleared before the objects are freed, since they are plain pointers. They stay
    // as nulls so that indices do not shift under a running pass.
    for (Component*& c : components_)
        if (c && c->doomed_) c = nullptr;
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& go) { return go->doomed_; });
}

void Engine::DestroyComponentNow(Component* c) {
    DeactivateComponent(*c);
    if (c->awoken_) c->OnDestroy();
    for (Component*& slot : components_)
        if (slot == c) slot = nullptr;
    auto& list = c->gameObject_->components_;
    // This erase frees the component, so it comes after its hooks and after its slot is cleared.
    std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
}

void Engine::FlushDestroys() {
    // Destroy hooks may destroy more; keep going until nothing is left.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        // The queue is emptied before any hook runs; what the hooks add is handled in the next
        // round of the loop.
        auto components = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        std::vector<Handle<Component>> handles(components.begin(), components.end());
        for (auto& h : handles)
            if (Component* c = h.get()) DestroyComponentNow(c);

        auto objects = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        // A queued child may be freed along with its parent earlier in this list, and its handle
        // then gives null.
        std::vector<Handle<GameObject>> objectHandles(objects.begin(), objects.end());
        for (auto& h : objectHandles)
            if (GameObject* go = h.get()) DestroyObjectNow(go);
    }
    std::erase(components_, nullptr);
    routines_.Sweep();
}

float Time::deltaTime() {
    return Engine::Get().deltaTime();
}
float Time::unscaledDeltaTime() {
    // A fixed step rather than a measured one, so it needs no running engine and is the same at
    // time scale 0.
    return kTickSeconds;
}
float Time::time() {
    return static_cast<float>(Engine::Get().scaledTime());
}
float Time::unscaledTime() {
    return static_cast<float>(Engine::Get().unscaledTimeExact());
}
float Time::timeScale() {
    return Engine::Get().timeScale();
}
void Time::SetTimeScale(float scale) {
    // Tick reads the scale once at its start, so a change made during a tick moves the clock
    // differently only from the next one.
    Engine::Get().SetTimeScale(scale);
}
std::int64_t Time::frameCount() {
    return Engine::Get().frameCount();
}

}  // namespace df
