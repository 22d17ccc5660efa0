#pragma once
// Shows a toast from anywhere. The toast is the child "Toast" of the scene's object "Canvas"; the three
// handles below cache them and are refreshed once the cached canvas is gone (a scene change destroys it).

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/ui/Toast.h"

namespace df {

class ToastManager {
  public:
    // Made under a canvas that has no "Toast" of its own.
    static inline const std::string kToastTemplate = "UIPrefab/Toast";

    static inline Handle<GameObject> canvas;
    static inline Handle<GameObject> theToast;
    static inline Handle<Toast> curToast;

    // Draws the toast above everything else under the canvas and shows text for duration seconds.
    static void Show(const std::string& text, float duration);
    // Refreshes the cache; false (with a log line) when the scene has no toast to show.
    static bool Prepare();
};

}  // namespace df
