#include "gfx/web/WebCanvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "gfx/GlFunctions.h"

namespace df {
namespace {

WebCanvas* Self(void* userData) {
    return static_cast<WebCanvas*>(userData);
}

// The canvas's top left in the window's CSS pixels (where it sits on the page changes with its size).
EM_JS(void, CanvasOrigin, (const char* selector, double* left, double* top), {
    var canvas = document.querySelector(UTF8ToString(selector));
    var rect = canvas ? canvas.getBoundingClientRect() : { left: 0, top: 0 };
    HEAPF64[left >> 3] = rect.left;
    HEAPF64[top >> 3] = rect.top;
});

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* userData) {
    // Only the main button is the finger; the others are not part of the game.
    if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && e->button != 0) return EM_FALSE;
    const PointerEventKind kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? PointerEventKind::MouseDown
                                  : type == EMSCRIPTEN_EVENT_MOUSEUP ? PointerEventKind::MouseUp
                                                                     : PointerEventKind::MouseMove;
    // Releases and moves come from the whole document, whose "target" position is the window's: the
    // canvas's own position is taken from the window's one for every event alike.
    double left = 0, top = 0;
    CanvasOrigin(Self(userData)->selector().c_str(), &left, &top);
    Self(userData)->Pointer(kind, e->clientX - left, e->clientY - top);
    return kind == PointerEventKind::MouseMove ? EM_FALSE : EM_TRUE;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* userData) {
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (t.isChanged) Self(userData)->Touch(type, static_cast<int>(t.identifier), t.targetX, t.targetY);
    }
    // Handled here: the browser makes no mouse events, scrolling or zooming of its own from them.
    return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* userData) {
    Self(userData)->Visibility(!e->hidden);
    return EM_FALSE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* userData) {
    Self(userData)->RefreshSize();
    return EM_FALSE;
}

}  // namespace

std::unique_ptr<WebCanvas> WebCanvas::Open(const std::string& selector, InputSystem& input) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    // The renderer smooths edges itself (a multisampled target) where it pays.
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    // A frame with no tick due draws nothing and the browser keeps showing the last one; nothing
    // reads the canvas back, so the buffer need not be kept (which would cost a copy every frame).
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(selector.c_str(), &attributes);
    if (context <= 0) {
        Log::Error("gfx: no WebGL 2 on ", selector, " (error ", static_cast<int>(context), ")");
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    if (!gl::LoadFunctions()) return nullptr;
    std::unique_ptr<WebCanvas> c(new WebCanvas());
    c->selector_ = selector;
    c->input_ = &input;
    c->context_ = static_cast<int>(context);
    const char* target = c->selector_.c_str();
    emscripten_set_mousedown_callback(target, c.get(), EM_TRUE, OnMouse);
    // Releases and moves outside the canvas still belong to a press that began on it.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, c.get(), EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, c.get(), EM_TRUE, OnMouse);
    emscripten_set_touchstart_callback(target, c.get(), EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(target, c.get(), EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(target, c.get(), EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(target, c.get(), EM_TRUE, OnTouch);
    emscripten_set_visibilitychange_callback(c.get(), EM_TRUE, OnVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, c.get(), EM_TRUE, OnResize);
    EmscriptenVisibilityChangeEvent visibility;
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS)
        c->visible_ = !visibility.hidden;
    c->RefreshSize();
    Log::Info("gfx: ", reinterpret_cast<const char*>(gl::glGetString(GL_RENDERER)), ", ",
              reinterpret_cast<const char*>(gl::glGetString(GL_VERSION)), ", ", c->width_, " x ", c->height_);
    return c;
}

WebCanvas::~WebCanvas() {
    const char* target = selector_.c_str();
    emscripten_set_mousedown_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchstart_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, nullptr);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

void WebCanvas::RefreshSize() {
    double cssW = 0, cssH = 0;
    if (emscripten_get_element_css_size(selector_.c_str(), &cssW, &cssH) != EMSCRIPTEN_RESULT_SUCCESS ||
        cssW <= 0 || cssH <= 0) {
        cssW = 540;
        cssH = 960;
    }
    const double ratio = std::max(1.0, emscripten_get_device_pixel_ratio());
    const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
    cssWidth_ = cssW;
    cssHeight_ = cssH;
    if (w != width_ || h != height_) {
        emscripten_set_canvas_element_size(selector_.c_str(), w, h);
        width_ = w;
        height_ = h;
    }
    Screen::SetSize(width_, height_);
}

void WebCanvas::Pointer(PointerEventKind kind, double cssX, double cssY) {
    // A finger on the screen owns the pointer: the mouse events a browser makes up from it are not new.
    if (finger_ >= 0) return;
    if (kind == PointerEventKind::MouseDown) mouseHeld_ = true;
    if (kind == PointerEventKind::MouseUp) {
        if (!mouseHeld_) return;  // a press that began outside the canvas
        mouseHeld_ = false;
    }
    input_->Push({kind, CanvasPointToScreen(cssX, cssY, cssWidth_, cssHeight_, width_, height_), 0});
    ++inputEvents_;
}

void WebCanvas::Touch(int type, int identifier, double cssX, double cssY) {
    const Vec2 at = CanvasPointToScreen(cssX, cssY, cssWidth_, cssHeight_, width_, height_);
    switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            if (finger_ >= 0 || mouseHeld_) return;
            finger_ = identifier;
            input_->Push({PointerEventKind::MouseMove, at, 0});
            input_->Push({PointerEventKind::MouseDown, at, 0});
            break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            if (identifier != finger_) return;
            input_->Push({PointerEventKind::MouseMove, at, 0});
            break;
        default:  // end or cancel: the finger is lifted where it was
            if (identifier != finger_) return;
            finger_ = -1;
            input_->Push({PointerEventKind::MouseUp, at, 0});
            break;
    }
    ++inputEvents_;
}

void WebCanvas::Visibility(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    if (onVisibility_) onVisibility_(visible);
}

}  // namespace df
