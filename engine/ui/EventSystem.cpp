/*
 * Turns touches and the left mouse button into press, drag and click calls on interface
 * components. OnEnable hooks Process into the input stage; Process updates the canvases, then
 * sends each pointer to Press, Move, Release or Cancel. These share the per-pointer state in
 * pointers_, keyed by finger id or kMousePointer. The press and drag targets are chosen when the
 * pointer goes down and held as handles until it is released or cancelled.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Graphic.h"

namespace df {
namespace {

EventSystem* gCurrent = nullptr;
// The instance made by Ensure, remembered apart from gCurrent so that Ensure finds it again while
// it is disabled and does not make a second one.
Handle<EventSystem> gMade;

// The nearest enabled component from the object up that handles T.
template <class T>
Component* FindHandler(GameObject* object) {
    // Climbing the parents lets a press on an icon inside a button reach the button. A disabled
    // component is passed over, so an ancestor may receive the event. A null object gives null.
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (c->isActiveAndEnabled() && dynamic_cast<T*>(c.get())) return c.get();
    return nullptr;
}

// Null both when the component is gone and when it does not implement T, so callers need a single
// check.
template <class T>
T* As(const Handle<Component>& h) {
    Component* c = h.get();
    return c ? dynamic_cast<T*>(c) : nullptr;
}

}  // namespace

EventSystem* EventSystem::current() {
    return gCurrent;
}

EventSystem& EventSystem::Ensure() {
    if (gCurrent) return *gCurrent;
    if (EventSystem* made = gMade.get()) return *made;
    GameObject* go = GameObject::Create("EventSystem");
    DontDestroyOnLoad(go);
    EventSystem* es = go->AddComponent<EventSystem>();
    gMade = es;
    return *es;
}

void EventSystem::OnEnable() {
    // The first instance enabled becomes the current one; the check inside the hook keeps any
    // other instance idle.
    if (!gCurrent) gCurrent = this;
    hookId_ = Engine::Get().AddHook(FrameStage::Input, [this](float) {
        if (gCurrent == this) Process();
    });
}

void EventSystem::OnDisable() {
    // The hook captures this, so it must not outlive the enabled state. CancelAll then gives
    // widgets still held their closing calls.
    Engine::Get().RemoveHook(hookId_);
    CancelAll();
    if (gCurrent == this) gCurrent = nullptr;
}

GameObject* EventSystem::RaycastObject(const Vec2& screen) const {
    Graphic* g = CanvasWalker::Raycast(screen);
    return g ? g->gameObject() : nullptr;
}

bool EventSystem::IsPointerOverInterface(int pointerId) {
    const InputSystem& in = Engine::Get().input();
    // Works from the input system's positions and not from pointers_, which is why no event system
    // is needed. Blocked input or an unknown finger id gives false.
    if (in.blocked()) return false;
    if (pointerId == kMousePointer) return CanvasWalker::Raycast(in.mousePosition()) != nullptr;
    for (const Touch& t : in.touches())
        if (t.fingerId == pointerId) return CanvasWalker::Raycast(t.position) != nullptr;
    return false;
}

bool EventSystem::IsPointerOverGameObject() const {
    return IsPointerOverInterface(kMousePointer);
}

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
    return IsPointerOverInterface(fingerId);
}

void EventSystem::Process() {
    InputSystem& in = Engine::Get().input();
    if (in.blocked()) {
        CancelAll();
        return;
    }
    // Rectangles and grids are brought up to date once per tick, so the game sees them placed.
    Canvas::ForceUpdateCanvases();

    std::vector<int> seen;
    for (const Touch& t : in.touches()) {
        seen.push_back(t.fingerId);
        switch (t.phase) {
            case TouchPhase::Began:
                Press(t.fingerId, t.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                Move(t.fingerId, t.position);
                break;
            case TouchPhase::Ended:
                Release(t.fingerId, t.position);
                break;
            case TouchPhase::Canceled:
                Cancel(t.fingerId);
                break;
        }
    }
    // A finger that vanished from the touch list without an Ended or Canceled phase would
    // otherwise stay pressed. The ids are gathered first because Cancel erases from the map being
    // iterated.
    std::vector<int> lost;
    for (const auto& [id, state] : pointers_)
        if (id != kMousePointer && std::find(seen.begin(), seen.end(), id) == seen.end()) lost.push_back(id);
    for (int id : lost) Cancel(id);

    const Vec2 mouse = in.mousePosition();
    if (in.GetMouseButtonDown(0))
        Press(kMousePointer, mouse);
    else if (in.GetMouseButton(0))
        Move(kMousePointer, mouse);
    else if (in.GetMouseButtonUp(0))
        Release(kMousePointer, mouse);
}

void EventSystem::Press(int id, const Vec2& position) {
    // A press for an id still held first ends the old one, so its widget gets its OnPointerUp and
    // the new state starts fresh.
    if (pointers_.count(id)) Cancel(id);
    PointerState& s = pointers_[id];
    s.data.pointerId = id;
    s.data.position = s.data.pressPosition = position;
    s.data.delta = Vec2(0);
    Graphic* hit = CanvasWalker::Raycast(position);
    GameObject* object = hit ? hit->gameObject() : nullptr;
    // The two targets are looked up separately, so a button inside a scroll view can take the
    // press while the view takes the drag.
    s.press = FindHandler<IPointerHandler>(object);
    s.drag = FindHandler<IDragHandler>(object);
    if (auto* h = As<IPointerHandler>(s.press)) h->OnPointerDown(s.data);
}

void EventSystem::Move(int id, const Vec2& position) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    PointerState& s = it->second;
    // delta is measured from the last position, but the threshold from the press position, so slow
    // movement adds up: at the default of 10, steps of 4 pixels along a line start the drag on the
    // third.
    s.data.delta = position - s.data.position;
    s.data.position = position;
    IDragHandler* drag = As<IDragHandler>(s.drag);
    if (drag && !s.dragging && glm::length(position - s.data.pressPosition) >= dragThreshold) {
        s.dragging = true;
        drag->OnBeginDrag(s.data);
        if (s.drag.get() != s.press.get()) {
            // The drag took the pointer: the press ends here and will not click.
            if (auto* h = As<IPointerHandler>(s.press)) h->OnPointerUp(s.data);
            // With the press cleared, Release finds no press target and sends no second
            // OnPointerUp.
            s.press.reset();
            s.eligibleForClick = false;
        }
    }
    // In the call that starts a drag, OnDrag follows OnBeginDrag with that same delta.
    if (drag && s.dragging && s.data.delta != Vec2(0)) drag->OnDrag(s.data);
}

void EventSystem::Release(int id, const Vec2& position) {
    // Delivers the last stretch of movement first, which may itself start a drag and so rule out
    // the click.
    Move(id, position);
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // The state is copied and erased before any handler runs, so a handler that leads to CancelAll
    // cannot end this pointer twice.
    PointerState s = it->second;
    pointers_.erase(it);
    IPointerHandler* press = As<IPointerHandler>(s.press);
    if (press) press->OnPointerUp(s.data);
    if (press && s.eligibleForClick) {
        // Compares the handlers and not the graphics, so a press on a button's icon released over
        // its background still clicks.
        Graphic* hit = CanvasWalker::Raycast(position);
        if (FindHandler<IPointerHandler>(hit ? hit->gameObject() : nullptr) == s.press.get())
            press->OnPointerClick(s.data);
    }
    if (s.dragging)
        if (auto* drag = As<IDragHandler>(s.drag)) drag->OnEndDrag(s.data);
}

// Ends a pointer as Release does, but without a last move and without a click. An unknown id is
// ignored.
void EventSystem::Cancel(int id) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    PointerState s = it->second;
    pointers_.erase(it);
    if (auto* h = As<IPointerHandler>(s.press)) h->OnPointerUp(s.data);
    if (s.dragging)
        if (auto* drag = As<IDragHandler>(s.drag)) drag->OnEndDrag(s.data);
}

// Takes the first entry afresh each time, since Cancel erases it and the handlers it calls may
// change the map too.
void EventSystem::CancelAll() {
    while (!pointers_.empty()) Cancel(pointers_.begin()->first);
}

}  // namespace df
