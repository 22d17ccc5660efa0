#pragma once
// Touches and the mouse as the game polls them. A device backend (the window) or a script pushes raw
// pointer events; the frame loop turns them into this tick's state, so tests drive the game through
// exactly the path a finger takes.

#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace df {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0};
    Vec2 deltaPosition{0};
    TouchPhase phase = TouchPhase::Began;
};

enum class PointerEventKind { TouchDown, TouchMove, TouchUp, TouchCancel, MouseDown, MouseMove, MouseUp };

struct PointerEvent {
    PointerEventKind kind;
    Vec2 position{0};  // screen pixels, origin bottom left
    int id = 0;        // finger id, or mouse button
};

class InputSystem {
  public:
    // Raw events from a device or a script; they take effect at the next tick's input stage.
    void Push(const PointerEvent& event) { queue_.push_back(event); }
    // Called once per tick, first thing. A press and its release never land in the same tick: the
    // release waits for the next one, so Began and Ended are each seen exactly once.
    void BeginFrame();
    void Reset();

    int touchCount() const { return static_cast<int>(touches_.size()); }
    Touch GetTouch(int index) const;
    const std::vector<Touch>& touches() const { return touches_; }

    Vec2 mousePosition() const { return mousePosition_; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;

    // While blocked (an ad on screen) the game sees no touches or clicks; events are dropped.
    void SetBlocked(bool blocked) { blocked_ = blocked; }
    // Asked at the start of every tick; input is blocked while it answers true (an ad on screen).
    void SetBlocker(std::function<bool()> blocker) { blocker_ = std::move(blocker); }
    bool blocked() const { return blocked_ || (blocker_ && blocker_()); }

  private:
    struct Finger {
        int id;
        Vec2 position;
        Vec2 previous;
        bool down;  // false once released; removed after its Ended tick
        bool canceled;
        bool changedThisTick;
        bool beganThisTick;
    };
    void Apply(const PointerEvent& e);

    std::deque<PointerEvent> queue_;
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    Vec2 mousePosition_{0};
    bool mouseHeld_[3] = {false, false, false};
    bool mouseDown_[3] = {false, false, false};
    bool mouseUp_[3] = {false, false, false};
    bool mouseChangedThisTick_[3] = {false, false, false};
    bool blocked_ = false;
    std::function<bool()> blocker_;
};

// The game's view of the input of the running engine.
class Input {
  public:
    static int touchCount();
    static Touch GetTouch(int index);
    static Vec2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
};

// The screen in pixels: the window's size, or the 750 x 1334 canvas reference headless.
class Screen {
  public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
};

}  // namespace df
