#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context, portrait 540 x 960 by default. It keeps
// Screen in step with its size and turns the mouse into the finger: SDL mouse events become
// PointerEvents in pixels with the origin at the bottom left.

#include <memory>
#include <optional>
#include <string>

#include "engine/input/Input.h"

struct SDL_Window;
union SDL_Event;

namespace df {

struct WindowOptions {
    std::string title = "Dessert Factory";
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool vsync = true;
    // Through SDL's offscreen video driver (EGL, no X server): screenshots and render tests.
    bool offscreen = false;
};

class Window {
  public:
    // Null, with the reason logged, when SDL, the window or the GL context cannot be made.
    static std::unique_ptr<Window> Open(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Hands this frame's SDL events over: pointer events into input, size changes into Screen, focus
    // and minimising into active(). False when the window was asked to close (its close button,
    // SIGINT or SIGTERM, which SDL turns into a quit event); the request is answered by that false.
    bool PollEvents(InputSystem& input);
    // Sleeps until an event arrives (and hands it over as PollEvents does) or timeoutMs has passed.
    void WaitForEvent(int timeoutMs, InputSystem& input);
    void Present();
    // Makes this window's GL context the current one (several may exist: a window and screenshots).
    void MakeCurrent();

    // The window's size in points (as the desktop sizes windows; drawable pixels may be more).
    void SizeInPoints(int& width, int& height) const;
    // Size in drawable pixels (what GL draws into and what Screen reports).
    int width() const { return width_; }
    int height() const { return height_; }
    bool offscreen() const { return offscreen_; }
    // False while the player is elsewhere: the window lost the keyboard focus, or is minimised or
    // hidden. A window starts active, since not every desktop reports the first focus.
    bool active() const { return focused_ && !minimized_ && !hidden_; }
    // Mouse events handed over so far: the player's activity, as the loop sees it.
    long long inputEvents() const { return inputEvents_; }
    SDL_Window* handle() const { return window_; }

  private:
    Window() = default;
    void RefreshSize();
    void Handle(const SDL_Event& event, InputSystem& input);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0, height_ = 0;
    bool offscreen_ = false;
    bool quit_ = false;
    bool focused_ = true, minimized_ = false, hidden_ = false;
    long long inputEvents_ = 0;
};

// One SDL mouse event as the engine's pointer event. SDL's positions are in window points from the
// top left; the result is in drawable pixels from the bottom left. Not a mouse event: nullopt.
std::optional<PointerEvent> PointerEventFromSdl(const SDL_Event& event, int windowWidth, int windowHeight,
                                                int drawableWidth, int drawableHeight);

}  // namespace df
