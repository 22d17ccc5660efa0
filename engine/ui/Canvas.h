#pragma once
// A screen-space canvas: the 750 x 1334 portrait reference scaled to the screen. Its root rectangle
// covers the whole screen in reference units, its Transform sits at the screen centre with the scale
// factor as local scale, so children's local units are reference units and their world positions are
// screen pixels. Canvases draw by sort order (higher on top), then in the order they were enabled; a
// canvas inside another is simply part of it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace df {

class GameObject;
class RectTransform;

class Canvas : public Component {
  public:
    int sortOrder = 0;
    Vec2 referenceResolution{750.0f, 1334.0f};
    // 0 scales to match the width, 1 the height, between them a blend in log space.
    float matchWidthOrHeight = 0.0f;
    // Instead: the reference fits inside the screen whatever its shape (the smaller of the two
    // scales), and the root rectangle grows along the other axis, so nothing laid out in the
    // reference is ever cut off; edge-anchored widgets follow the screen's edges.
    bool expand = false;

    // Screen pixels per reference unit.
    float scaleFactor() const;
    // The root rectangle's size in reference units.
    Vec2 size() const;
    RectTransform* rectTransform() const;

    // Fits the root rectangle to the current screen; cheap when nothing changed.
    void Refresh();
    // A full layout pass: every rectangle agrees with its parent, grid layouts placed.
    void UpdateLayout();

    bool isRootCanvas() const;
    // The outermost canvas above object (itself included), or null.
    static Canvas* RootCanvasOf(const GameObject& object);
    // Enabled root canvases in draw order, bottom first.
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
    static void ForceUpdateCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    int enableOrder_ = 0;
};

}  // namespace df
