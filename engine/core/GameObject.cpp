/*
 * Moves scene objects through their life: creation, naming, activation, lookup, re-parenting,
 * destruction and copying from templates. An object is active when its own flag and those of its
 * parents are set; when that combined answer flips, the subtree is walked and the engine activates
 * or deactivates its components. While a build is open (buildDepth_ above 0), activations are
 * queued instead. The root list, delayed calls and destroy queues belong to the current Engine,
 * which must exist before objects are made or searched.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/Resources.h"

namespace df {
namespace {

// Built on first use, so static initialisers elsewhere may name layers too. Slots without a name
// stay empty.
std::array<std::string, 32>& LayerTable() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[5] = "UI";
        return n;
    }();
    return names;
}

// Depth-first, parent before children. Skipping an inactive or dying object skips its whole
// subtree, so an active child of a hidden parent is not found.
GameObject* FindIn(const std::vector<Transform*>& list, std::string_view name, bool byTag) {
    for (Transform* t : list) {
        GameObject* go = t->gameObject();
        if (!go->activeSelf() || go->destroyPending()) continue;
        if ((byTag ? go->tag() : go->name()) == name) return go;
        if (auto* found = FindIn(t->children(), name, byTag)) return found;
    }
    return nullptr;
}

GameObject* FindActive(std::string_view name, bool byTag) {
    std::vector<Transform*> roots;
    for (GameObject* go : Engine::Get().roots()) roots.push_back(&go->transform());
    return FindIn(roots, name, byTag);
}

}  // namespace

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) LayerTable()[static_cast<std::size_t>(layer)] = std::move(name);
}

int Layers::NameToLayer(std::string_view name) {
    auto& t = LayerTable();
    // Unnamed slots are passed over, so asking for an empty name gives -1, not the first free
    // slot. When two layers share a name, the lower number wins.
    for (std::size_t i = 0; i < t.size(); ++i)
        if (!t[i].empty() && t[i] == name) return static_cast<int>(i);
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return LayerTable()[static_cast<std::size_t>(layer)];
}

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    GameObject* go = Engine::Get().NewObject(std::move(name));
    if (parent) go->transform_.SetParent(parent, false);
    return go;
}

bool GameObject::activeInHierarchy() const {
    // The global stamp starts at 1 and an object's own at 0, so the first call computes. Anything
    // that changes a flag or a parent must bump the global stamp, or stale answers survive.
    if (activeStamp_ == hierarchyStamp_) return activeCache_;
    const Transform* parent = transform_.parent();
    const bool active = activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy());
    activeCache_ = active;
    activeStamp_ = hierarchyStamp_;
    return active;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Read before the flag changes; the stamp is then bumped so the second read is computed
    // afresh. Under a hidden parent both reads are false, so the flag changes but no hooks run.
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    HierarchyChanged();
    const bool now = activeInHierarchy();
    if (was == now) return;
    if (now)
        ActivateTree();
    else
        DeactivateTree();
}

void GameObject::ActivateTree() {
    Engine& e = Engine::Get();
    // Indexed, with the size read again each round, because a hook may attach a component and
    // reallocate the vector.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (e.buildDepth_ > 0)
            e.QueueActivation(components_[i].get());
        else
            e.ActivateComponent(*components_[i]);
        if (!activeInHierarchy()) return;  // a hook hid us again
    }
    // A copy, since hooks may re-parent children during the walk. Children whose own flag is off
    // stay hidden and are skipped.
    const auto children = transform_.children();
    for (Transform* child : children)
        if (child->gameObject()->activeSelf_) child->gameObject()->ActivateTree();
}

void GameObject::DeactivateTree() {
    Engine& e = Engine::Get();
    for (std::size_t i = 0; i < components_.size(); ++i) e.DeactivateComponent(*components_[i]);
    const auto children = transform_.children();
    for (Transform* child : children)
        if (child->gameObject()->activeSelf_) child->gameObject()->DeactivateTree();
}

// The owner is set and the component stored before activation, so hooks can reach both. Outside a
// build, activation is requested before AddComponent returns, ahead of any fields its caller sets
// afterwards.
void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    Engine& e = Engine::Get();
    e.RegisterComponent(c);
    if (e.buildDepth_ > 0)
        e.QueueActivation(c);
    else
        e.ActivateComponent(*c);
}

// Keeps roots_ to objects without a parent, then runs hooks if the move changed the active state.
// The stamp must be bumped before this call, or activeInHierarchy() returns its old cached answer.
void GameObject::OnParentChanged(bool wasActive) {
    Engine& e = Engine::Get();
    auto& roots = e.roots_;
    auto it = std::find(roots.begin(), roots.end(), this);
    if (transform_.parent()) {
        if (it != roots.end()) roots.erase(it);
    } else if (it == roots.end()) {
        roots.push_back(this);
    }
    const bool now = activeInHierarchy();
    if (wasActive != now) now ? ActivateTree() : DeactivateTree();
}

// For an object that is not a root this gives the number of roots.
int GameObject::RootIndex() const {
    auto& roots = Engine::Get().roots_;
    return static_cast<int>(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

// The object must be a root, as erase needs a real element. Clamping follows the erase: moving A
// to 5 in A, B, C leaves two roots, clamps to 2 and gives B, C, A.
void GameObject::SetRootIndex(int index) {
    auto& roots = Engine::Get().roots_;
    roots.erase(std::find(roots.begin(), roots.end(), this));
    index = std::clamp(index, 0, static_cast<int>(roots.size()));
    roots.insert(roots.begin() + index, this);
}

bool GameObject::SendMessage(const std::string& method) const {
    bool any = false;
    // The count is fixed up front, so components added by a called method do not get this message;
    // the second test covers a list that shrinks. Call stands left of || so that it still runs
    // after a hit.
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n && i < components_.size(); ++i)
        any = Methods::Call(*components_[i], method) || any;
    return any;
}

GameObject* GameObject::Find(std::string_view name) {
    return FindActive(name, false);
}
GameObject* GameObject::FindWithTag(std::string_view tag) {
    return FindActive(tag, true);
}

void Destroy(GameObject* object, float delaySeconds) {
    if (!object) return;
    Engine& e = Engine::Get();
    // The wait is in scaled time: at 10 s with a delay of 2 it is due at 12. The handle lets the
    // call do nothing if the object has gone by then.
    if (delaySeconds > 0) {
        Handle<GameObject> h(object);
        e.delayed_.push_back({object->id(), true, "Destroy", e.scaledTime_ + delaySeconds, e.nextSeq_++, [h] {
                                  if (h) Destroy(h.get());
                              }});
        return;
    }
    e.MarkDestroy(object);
}

void Destroy(Component* component) {
    // The flag keeps a component from being queued twice, and GetComponent stops returning it at
    // once.
    if (!component || component->destroyPending_) return;
    component->destroyPending_ = true;
    Engine::Get().pendingComponentDestroy_.push_back(component);
}

void DestroyImmediate(GameObject* object) {
    if (!object) return;
    Engine::Get().DestroyObjectNow(object);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The mark goes on the root, whichever object of the tree was passed.
    object->transform().root()->gameObject()->persistent_ = true;
}

namespace {

// Builds a copy of a template inside a build, so its creation hooks see the finished copy in place.
template <class Place>
GameObject* BuildCopy(const std::string& path, Place&& place) {
    const Resources::TemplateBuilder* builder = Resources::FindTemplate(path);
    if (!builder) {
        Log::Error("no template at resource path \"", path, "\"");
        return nullptr;
    }
    Engine& e = Engine::Get();
    e.BeginBuild();
    GameObject* root = (*builder)();
    // A builder may return null; EndBuild still has to run to balance BeginBuild.
    if (root) {
        root->SetName(root->name() + "(Clone)");
        place(*root);
    }
    e.EndBuild();
    return root;
}

}  // namespace

GameObject* Instantiate(const std::string& path, Transform* parent, bool instantiateInWorldSpace) {
    return BuildCopy(path, [&](GameObject& root) {
        if (parent) root.transform().SetParent(parent, instantiateInWorldSpace);
    });
}

GameObject* Instantiate(const std::string& path, const Vec3& position, const Quat& rotation,
                        Transform* parent) {
    return BuildCopy(path, [&](GameObject& root) {
        // Parent first: attaching with false keeps local values, so doing it last would shift the
        // pose just set.
        if (parent) root.transform().SetParent(parent, false);
        root.transform().SetPosition(position);
        root.transform().SetRotation(rotation);
    });
}

}  // namespace df
