/*
 * Opens an SDL window with an OpenGL 3.3 core context, visible or offscreen, and feeds its events
 * to the game. Open starts the video driver, requests the context's attributes, creates the window
 * and context, and loads the GL functions, in that order. PollEvents and WaitForEvent both pass
 * what they take to Handle, which updates the window's state flags or pushes a pointer event.
 * Sizes come in two units, window points and drawable pixels, and pointer positions are converted
 * to pixels with the origin at the bottom left.
 */
#include "gfx/Window.h"

#include <algorithm>

#include <SDL.h>

#include "engine/core/Log.h"
#include "gfx/GlFunctions.h"

namespace df {
namespace {

bool InitVideo(bool offscreen) {
    // The offscreen driver makes its GL context through EGL, with no display server at all. Only
    // the hint is set, so a window opened later in the same run still finds the real display.
    if (offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    // SDL reads the driver hint only when video starts, so a running driver of the other kind has
    // to be shut down first. One of the right kind is kept.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        const char* current = SDL_GetCurrentVideoDriver();
        const bool isOffscreen = current && std::string_view(current) == "offscreen";
        if (isOffscreen == offscreen) return true;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("gfx: cannot start SDL video", offscreen ? " (offscreen driver)" : "", ": ",
                   SDL_GetError());
        return false;
    }
    return true;
}

// SDL uses these attributes when it creates the window as well as the context, so they must be set
// before both. The reset clears whatever an earlier window asked for.
void RequestCoreContext() {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
}

}  // namespace

// Returns null on failure. The object is owned from the start, so an early return lets the
// destructor release whatever was already made.
std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    if (!InitVideo(options.offscreen)) return nullptr;
    RequestCoreContext();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable && !options.offscreen) flags |= SDL_WINDOW_RESIZABLE;
    if (options.offscreen) flags |= SDL_WINDOW_HIDDEN;
    std::unique_ptr<Window> w(new Window());
    w->offscreen_ = options.offscreen;
    int width = options.width, height = options.height;
    // A size remembered from a larger desktop still fits this one.
    SDL_Rect usable;
    // Width and height are limited separately: 2560 x 1440 on a usable area of 1920 x 1040 becomes
    // 1920 x 1040.
    if (!options.offscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        width = std::min(width, usable.w);
        height = std::min(height, usable.h);
    }
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, flags);
    if (!w->window_) {
        Log::Error("gfx: cannot open a ", options.width, " x ", options.height, " window: ", SDL_GetError());
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        Log::Error("gfx: cannot make an OpenGL 3.3 core context: ", SDL_GetError());
        return nullptr;
    }
    // Creating the context also made it current, which loading the functions depends on.
    if (!gl::LoadFunctions()) return nullptr;
    // An offscreen window is not shown on a display, so there is no refresh to wait for.
    if (!options.offscreen) SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    w->RefreshSize();
    Log::Info("gfx: ", reinterpret_cast<const char*>(gl::glGetString(GL_RENDERER)), ", OpenGL ",
              reinterpret_cast<const char*>(gl::glGetString(GL_VERSION)), ", ", w->width_, " x ", w->height_);
    return w;
}

// The context goes before the window it was made for. Either may be null when Open gave up
// halfway.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
}

// The drawable size is in pixels and can exceed the window size on high-density displays; the
// window size stands in when SDL reports no drawable area.
void Window::RefreshSize() {
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    if (width_ <= 0 || height_ <= 0) SDL_GetWindowSize(window_, &width_, &height_);
    // A hidden offscreen window only carries the context; pictures take Screen's size as it is.
    if (!offscreen_) Screen::SetSize(width_, height_);
}

void Window::SizeInPoints(int& width, int& height) const {
    SDL_GetWindowSize(window_, &width, &height);
}

// Drains the queue and returns false when a quit was requested. The request is cleared as it is
// reported, so a caller may refuse it and carry on. A quit picked up by WaitForEvent stays pending
// until the next call here.
bool Window::PollEvents(InputSystem& input) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, input);
    const bool quit = quit_;
    quit_ = false;
    return !quit;
}

void Window::WaitForEvent(int timeoutMs, InputSystem& input) {
    // The event is taken, not peeked at: waiting without taking returns at once on SDL's marker of
    // the end of a poll.
    SDL_Event e;
    // A negative timeout would make SDL wait without limit, so it is raised to 0. At most one
    // event is taken; the rest stay queued for PollEvents.
    if (SDL_WaitEventTimeout(&e, timeoutMs > 0 ? timeoutMs : 0)) Handle(e, input);
}

void Window::Handle(const SDL_Event& e, InputSystem& input) {
    if (e.type == SDL_QUIT) {
        quit_ = true;
        return;
    }
    if (e.type == SDL_WINDOWEVENT) {
        if (e.window.windowID != SDL_GetWindowID(window_)) return;  // another window (screenshots)
        switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                quit_ = true;
                break;
            // SDL can send both events for one resize. Refreshing twice does no harm, since the
            // size is read afresh each time.
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
                RefreshSize();
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                focused_ = false;
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                focused_ = true;
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                minimized_ = true;
                break;
            // Maximising a minimised window also brings it back, so both events clear the flag.
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                minimized_ = false;
                break;
            case SDL_WINDOWEVENT_HIDDEN:
                hidden_ = true;
                break;
            case SDL_WINDOWEVENT_SHOWN:
                hidden_ = false;
                break;
            default:
                break;
        }
        return;
    }
    // Mouse positions arrive in window points, so the current window size is needed to scale them
    // to the drawable.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (auto p = PointerEventFromSdl(e, ww, wh, width_, height_)) {
        input.Push(*p);
        // Counts only events that became input; those the conversion turns away are left out.
        ++inputEvents_;
    }
}

void Window::Present() {
    SDL_GL_SwapWindow(window_);
}

// Opening another window makes that window's context current, so this one has to be selected again
// before GL calls meant for it.
void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

// Depends only on its arguments, so it can be used without a window. Event types other than mouse
// buttons and motion give nullopt.
std::optional<PointerEvent> PointerEventFromSdl(const SDL_Event& e, int windowWidth, int windowHeight,
                                                int drawableWidth, int drawableHeight) {
    // A window with no width or height keeps a scale of 1 instead of dividing by zero.
    const float sx =
        windowWidth > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(windowWidth) : 1.0f;
    const float sy =
        windowHeight > 0 ? static_cast<float>(drawableHeight) / static_cast<float>(windowHeight) : 1.0f;
    auto toPixels = [&](int x, int y) {
        // Pixel centres: SDL's row 0 is the top row, ours is the bottom one.
        return Vec2((static_cast<float>(x) + 0.5f) * sx - 0.5f,
                    static_cast<float>(drawableHeight) - (static_cast<float>(y) + 0.5f) * sy - 0.5f);
    };
    auto buttonOf = [](Uint8 sdlButton) {
        switch (sdlButton) {
            case SDL_BUTTON_RIGHT:
                return 1;
            case SDL_BUTTON_MIDDLE:
                return 2;
            default:
                return 0;
        }
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            return PointerEvent{PointerEventKind::MouseDown, toPixels(e.button.x, e.button.y),
                                buttonOf(e.button.button)};
        case SDL_MOUSEBUTTONUP:
            return PointerEvent{PointerEventKind::MouseUp, toPixels(e.button.x, e.button.y),
                                buttonOf(e.button.button)};
        case SDL_MOUSEMOTION:
            return PointerEvent{PointerEventKind::MouseMove, toPixels(e.motion.x, e.motion.y), 0};
        default:
            return std::nullopt;
    }
}

}  // namespace df
