#include "engine/render/AnimatedComponent.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"

namespace df {
namespace {
std::vector<Handle<Component>>& Members() {
    static std::vector<Handle<Component>> members;
    return members;
}

// Lives inside the hook: it expires when the engine that holds the hook is gone.
std::weak_ptr<int>& HookToken() {
    static std::weak_ptr<int> token;
    return token;
}
}  // namespace

void AnimatedComponent::InstallHook() {
    if (!Engine::Exists() || !HookToken().expired()) return;
    auto token = std::make_shared<int>(0);
    HookToken() = token;
    Engine::Get().AddHook(FrameStage::Animation, [token](float dt) { AdvanceAll(dt); });
}

void AnimatedComponent::OnEnable() {
    InstallHook();
    auto& m = Members();
    if (std::find_if(m.begin(), m.end(), [this](const Handle<Component>& h) { return h.get() == this; }) ==
        m.end())
        m.emplace_back(this);
}

void AnimatedComponent::OnDisable() {
    std::erase_if(Members(), [this](const Handle<Component>& h) { return h.get() == this || !h; });
}

AnimatedComponent::~AnimatedComponent() {
    std::erase_if(Members(), [this](const Handle<Component>& h) { return h.get() == this; });
}

void AnimatedComponent::AdvanceAll(float dt) {
    // A snapshot: members enabled during the stage wait for the next tick, disabled ones are skipped.
    static std::vector<Handle<Component>> snapshot;
    snapshot.assign(Members().begin(), Members().end());
    for (const auto& h : snapshot) {
        auto* c = static_cast<AnimatedComponent*>(h.get());
        if (!c || !c->isActiveAndEnabled()) continue;
        c->Advance(dt);
    }
    std::erase_if(Members(), [](const Handle<Component>& h) { return !h; });
}

}  // namespace df
