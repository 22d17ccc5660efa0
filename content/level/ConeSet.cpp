// The cone's cream: a soft-ice tube of eight ridges that twists as it climbs the spiral, opening from a
// point at the cone and closed at its growing end; and the machine that pipes it.

#include <string>
#include <vector>

#include "content/level/DataTemplates.h"
#include "content/level/LevelScene.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "game/data/GameData.h"
#include "game/foods/McEmitterSetting.h"
#include "game/foods/SpiralCream.h"
#include "game/foods/TargetConeIceCreamSetting.h"
#include "game/foods/VoskCurvedLine3D.h"
#include "game/level/GameManager.h"

namespace df {

namespace {

// The cream's tube and spiral, as every cone of the game pipes it.
SpiralCream* AddCreamTube(GameObject& cream) {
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
    return spiral;
}

// The target picture of a cone level: its spiral in full, in front of the target camera.
GameObject* BuildTargetCone(const std::string& name, std::vector<float> radii) {
    GameObject* root = GameObject::Create(name);
    // In world space: ahead of the target camera's anchor, a little below its line of sight.
    root->transform().SetPosition(Vec3(20, -50.55f, 0.2f));
    root->transform().SetEulerAngles(Vec3(0, 0, 0));
    SpiralCream* spiral = AddCreamTube(*root);
    VoskCurvedLine3D* tube = spiral->GetCurvedLine();
    tube->max_length = 0.0f;  // the whole spiral
    spiral->SetRadius(radii);
    root->AddComponent<TargetConeIceCreamSetting>()->sc = spiral;
    // Only the target camera sees it: the cream on the root, and its waypoints.
    root->SetLayer(Layers::NameToLayer("targetConeIceCream"));
    GameManager::FindAllSubObjectToChangeLayer(root->transform(), "targetConeIceCream");
    return root;
}

}  // namespace

void BuildConeCream(GameObject& cream, GameObject& machine) {
    SpiralCream* spiral = AddCreamTube(cream);
    // The soft-serve machine is the McFlurry's too: its setting may be there already, with the levers.
    auto* dispenser = machine.GetComponent<McEmitterSetting>();
    if (!dispenser) dispenser = machine.AddComponent<McEmitterSetting>();
    dispenser->spiralCream = spiral;
}

void RegisterConeTemplates() {
    using Builder = Resources::TemplateBuilder;
    // One target picture per cone level record, named by its targetIconName; a new record needs no code.
    RegisterDataFamily("TargetConeIceCream/", [](const std::string& name, const GameData& gd) -> Builder {
        for (const LevelData& l : gd.coneIceCreamLevelDatas) {
            if (l.targetIconName != name) continue;
            const ConeIceCreamCurve* curve = gd.coneIceCreamCurveDict.Get(l.coneIceCreamCurveDatas);
            std::vector<float> radii = curve ? curve->curveDatas : std::vector<float>{};
            return [name, radii] { return BuildTargetCone(name, radii); };
        }
        return nullptr;
    });
}

}  // namespace df
