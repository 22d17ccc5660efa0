#pragma once
// The page's canvas as the game's screen: a WebGL 2 context on it, its drawing size kept at its CSS
// size times devicePixelRatio (and in Screen), mouse and touch events as the engine's pointer events,
// and whether the page is visible. The first finger down is the game's finger, given as the mouse's
// left button (the path the desktop and the scripts take); other fingers are not the game's.

#include <functional>
#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "gfx/web/CanvasPoint.h"

namespace df {

class WebCanvas {
  public:
    // Null, with the reason logged, when the page has no such canvas or no WebGL 2.
    static std::unique_ptr<WebCanvas> Open(const std::string& selector, InputSystem& input);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Drawing buffer size in pixels (what GL draws into and what Screen reports).
    int width() const { return width_; }
    int height() const { return height_; }
    // False while the tab is hidden or the page is in the background.
    bool visible() const { return visible_; }
    // Pointer events handed over so far.
    long long inputEvents() const { return inputEvents_; }
    // Called with the new visibility when the page is hidden or shown again.
    void SetVisibilityListener(std::function<void(bool visible)> listener) { onVisibility_ = std::move(listener); }
    // Reads the canvas's CSS size and the pixel ratio again and resizes the drawing buffer to match.
    void RefreshSize();

    const std::string& selector() const { return selector_; }
    // Page events (called from emscripten's callbacks), in CSS pixels from the canvas's top left.
    void Pointer(PointerEventKind kind, double cssX, double cssY);
    void Touch(int eventType, int identifier, double cssX, double cssY);
    void Visibility(bool visible);

  private:
    WebCanvas() = default;

    std::string selector_;
    InputSystem* input_ = nullptr;
    int context_ = 0;
    int width_ = 0, height_ = 0;
    double cssWidth_ = 1, cssHeight_ = 1;
    bool visible_ = true;
    bool mouseHeld_ = false;
    int finger_ = -1;  // the identifier of the game's finger, -1 when none is down
    long long inputEvents_ = 0;
    std::function<void(bool)> onVisibility_;
};

}  // namespace df
