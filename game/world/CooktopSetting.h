#pragma once
// On the cooktop: the bar that shows the bake zones of the level's limits and the marker that runs
// along it while the taiyaki bakes.

#include "engine/core/Component.h"

namespace df {

class GameObject;
class Renderer;

class CooktopSetting : public Component {
  public:
    Handle<GameObject> bakeProgress;             // the marker
    Handle<Renderer> bakeProgressTextureParemt;  // the bar; its "_MainTex" shows the zones
    float originX = 0, endX = 1;                 // the marker's local x at 0 % and at 100 %

    // The bar shows "SnapperBakeProgressTexture/" + id; an id without a texture leaves it as it is.
    void InitBakeProgressTexture(int id);
    // The marker at local (lerp(originX, endX, percent), 0, 0), percent held to 0..1.
    void SetCooktopProgress(float percent);
};

}  // namespace df
