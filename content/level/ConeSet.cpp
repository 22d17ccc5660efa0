// The cone's cream: a soft-ice tube of eight ridges that twists as it climbs the spiral, opening from a
// point at the cone and closed at its growing end; and the machine that pipes it.

#include "content/level/LevelScene.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "game/foods/McEmitterSetting.h"
#include "game/foods/SpiralCream.h"
#include "game/foods/VoskCurvedLine3D.h"

namespace df {

void BuildConeCream(GameObject& cream, GameObject& machine) {
    auto* tube = cream.AddComponent<VoskCurvedLine3D>();
    tube->precision = 3;
    tube->frequency = 8;
    // Ridge and groove: the swirl's visible ridges.
    tube->points = {Vec3(0, 0.15f, 0), Vec3(0, 0.12f, 0)};
    tube->spiralAngleDelta = 4.0f;
    tube->startCapLength = 0.15f;
    tube->endCapLength = 0.32f;
    tube->max_length = 0.02f;
    tube->supportVertexColor = true;
    // The machine rebuilds the tube each frame of flow; a periodic rebuild on top would only repeat it.
    tube->auto_refresh_playmode = false;
    auto material = std::make_shared<Material>();
    material->name = "ConeCream";
    tube->material = material;
    tube->RefreshRenderer();

    auto* spiral = cream.AddComponent<SpiralCream>();
    spiral->material = material;
    spiral->precision = 10;
    spiral->height = 1.5f;
    spiral->turns = 5.0f;
    tube->material = material;

    auto* dispenser = machine.AddComponent<McEmitterSetting>();
    dispenser->spiralCream = spiral;
}

}  // namespace df
