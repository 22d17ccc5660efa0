/*
 * Turns queued pointer events into the touch and mouse state that the game polls for one tick.
 * BeginFrame clears the marks of the previous tick, applies events in order until one has to wait,
 * and then rebuilds the touch list from the fingers. The static calls at the end forward to the
 * input system of the running engine, and the screen size is kept in two variables shared by the
 * whole program.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace df {

void InputSystem::Reset() {
    queue_.clear();
    fingers_.clear();
    touches_.clear();
    // The per-tick change marks are left out, as BeginFrame clears them before it reads them.
    for (int b = 0; b < 3; ++b) mouseHeld_[b] = mouseDown_[b] = mouseUp_[b] = false;
}

void InputSystem::Apply(const PointerEvent& e) {
    auto finger =
        std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == e.id; });
    // Keeps the index inside the three-element arrays, so a mouse event with id 5 counts as button
    // 2. Touch events do not use it.
    const int button = std::clamp(e.id, 0, 2);
    switch (e.kind) {
        case PointerEventKind::TouchDown:
            // A second down for a finger already in the list is ignored, so each id has at most
            // one entry.
            if (finger == fingers_.end())
                fingers_.push_back({e.id, e.position, e.position, true, false, true, true});
            break;
        case PointerEventKind::TouchMove:
            if (finger != fingers_.end() && finger->down) finger->position = e.position;
            break;
        case PointerEventKind::TouchUp:
        case PointerEventKind::TouchCancel:
            if (finger != fingers_.end() && finger->down) {
                finger->position = e.position;
                // The finger stays in the list so that this tick can still report its end; the
                // next BeginFrame removes it.
                finger->down = false;
                finger->canceled = e.kind == PointerEventKind::TouchCancel;
                finger->changedThisTick = true;
            }
            break;
        case PointerEventKind::MouseDown:
            mousePosition_ = e.position;
            // A repeated press of a held button changes nothing, which keeps the down mark to one
            // tick per press.
            if (!mouseHeld_[button]) {
                mouseHeld_[button] = true;
                mouseDown_[button] = true;
                mouseChangedThisTick_[button] = true;
            }
            break;
        case PointerEventKind::MouseMove:
            mousePosition_ = e.position;
            break;
        case PointerEventKind::MouseUp:
            mousePosition_ = e.position;
            if (mouseHeld_[button]) {
                mouseHeld_[button] = false;
                mouseUp_[button] = true;
                mouseChangedThisTick_[button] = true;
            }
            break;
    }
}

void InputSystem::BeginFrame() {
    // Fingers that ended last tick are gone now.
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return !f.down; }),
                   fingers_.end());
    for (auto& f : fingers_) {
        // Must come before the events are applied, since the tick's delta is the new position
        // minus this one.
        f.previous = f.position;
        f.changedThisTick = f.beganThisTick = false;
    }
    for (int b = 0; b < 3; ++b) mouseDown_[b] = mouseUp_[b] = mouseChangedThisTick_[b] = false;

    // Fingers still down are ended as canceled, so the game sees one Canceled phase and not a
    // touch that silently vanishes. The next BeginFrame erases them.
    if (blocked()) {
        queue_.clear();
        for (auto& f : fingers_) {
            f.down = false;
            f.canceled = true;
        }
    }
    while (!queue_.empty()) {
        const PointerEvent e = queue_.front();
        // A second state change of the same finger or button waits for the next tick.
        const bool isTouch = e.kind <= PointerEventKind::TouchCancel;
        if (isTouch && e.kind != PointerEventKind::TouchMove) {
            auto f =
                std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& x) { return x.id == e.id; });
            // Stopping leaves this event and all those behind it queued, which preserves their
            // order. Down, move and up of one finger pushed together give Began at the moved
            // position in the first tick and Ended in the second. An up followed by a new down
            // also splits, because the old entry must be erased before the id can be added again.
            if (f != fingers_.end() && (f->beganThisTick || f->changedThisTick)) break;
        }
        if (!isTouch && e.kind != PointerEventKind::MouseMove) {
            if (mouseChangedThisTick_[std::clamp(e.id, 0, 2)]) break;
        }
        queue_.pop_front();
        Apply(e);
    }

    touches_.clear();
    for (const auto& f : fingers_) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        // A finger that began and moved in the same tick reports no delta; its position already
        // includes the move.
        t.deltaPosition = f.beganThisTick ? Vec2(0) : f.position - f.previous;
        if (f.beganThisTick)
            t.phase = TouchPhase::Began;
        else if (!f.down)
            t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        else if (t.deltaPosition != Vec2(0))
            t.phase = TouchPhase::Moved;
        else
            t.phase = TouchPhase::Stationary;
        touches_.push_back(t);
    }
}

Touch InputSystem::GetTouch(int index) const {
    // An index out of range yields a default Touch, whose phase is Began, so callers should stay
    // below touchCount.
    if (index < 0 || index >= touchCount()) return {};
    return touches_[static_cast<std::size_t>(index)];
}

bool InputSystem::GetMouseButton(int b) const {
    // The range test comes first, so any other button number reads as not pressed.
    return b >= 0 && b < 3 && mouseHeld_[b];
}
bool InputSystem::GetMouseButtonDown(int b) const {
    return b >= 0 && b < 3 && mouseDown_[b];
}
bool InputSystem::GetMouseButtonUp(int b) const {
    return b >= 0 && b < 3 && mouseUp_[b];
}

int Input::touchCount() {
    return Engine::Get().input().touchCount();
}
Touch Input::GetTouch(int index) {
    return Engine::Get().input().GetTouch(index);
}
Vec2 Input::mousePosition() {
    return Engine::Get().input().mousePosition();
}
bool Input::GetMouseButton(int b) {
    return Engine::Get().input().GetMouseButton(b);
}
bool Input::GetMouseButtonDown(int b) {
    return Engine::Get().input().GetMouseButtonDown(b);
}
bool Input::GetMouseButtonUp(int b) {
    return Engine::Get().input().GetMouseButtonUp(b);
}

namespace {
int gScreenWidth = 750;
int gScreenHeight = 1334;
}  // namespace

int Screen::width() {
    return gScreenWidth;
}
int Screen::height() {
    return gScreenHeight;
}
void Screen::SetSize(int width, int height) {
    gScreenWidth = width;
    gScreenHeight = height;
}

}  // namespace df
