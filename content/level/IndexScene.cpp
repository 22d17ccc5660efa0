/*
 * Builds the level scene in code and can check afterwards that its references are filled.
 * BuildIndexScene passes one LevelScene, a bundle of pointers, through the set and canvas
 * builders; they read what earlier steps put there or in the GameManager, so the order of the
 * calls matters. The cameras and guests, for example, must exist before the canvas is built. For
 * the check, FindLevelScene collects the same pointers from a running scene and
 * MissingSceneReferences tests them against the reference tables, while the OwnerIn
 * specializations give the object that holds a table entry's field.
 */
#include "content/level/LevelScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/fluid/FluidSolver.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/data/RewardLevelManage.h"
#include "game/data/Scenes.h"
#include "game/level/GameManager.h"
#include "game/level/MouldController.h"
#include "game/services/RateGame.h"
#include "game/ui/MouldSliderController.h"
#include "game/ui/ResultPanelUI.h"
#include "game/ui/TapPanel.h"
#include "game/ui/TasteTipsGroupController.h"
#include "game/ui/UnlockManage.h"
#include "game/ui/UnlockPanel.h"
#include "game/world/Doors.h"
#include "game/world/Emoji.h"
#include "game/world/GameScene.h"
#include "game/world/Guests.h"

namespace df {

namespace {

// Render layers of the level: the food camera shows only the "...2" layers on the result panel. The
// low numbers stay free for the set's own uses (8: the surfaces toppings land on).
void NameLayers() {
    // A food's result layer is its target layer plus four, as 20 and 24 for the popsicle. LayerBit
    // looks these names up, so they must be set first.
    Layers::SetName(20, "targetPopsicle");
    Layers::SetName(21, "targetSnapperBake");
    Layers::SetName(22, "targetMcFlurry");
    Layers::SetName(23, "targetConeIceCream");
    Layers::SetName(24, "targetPopsicle2");
    Layers::SetName(25, "targetSnapperBake2");
    Layers::SetName(26, "targetMcFlurry2");
    Layers::SetName(27, "targetConeIceCream2");
}

unsigned LayerBit(const char* name) { return 1u << Layers::NameToLayer(name); }

// An empty object that lends its pose to others. Position and angles are set after parenting and
// in world space, so they do not depend on the parent's pose.
Transform* Anchor(const char* name, Transform* parent, Vec3 position, Vec3 euler = Vec3(0)) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetPosition(position);
    go->transform().SetEulerAngles(euler);
    return &go->transform();
}

Camera* MakeCamera(const char* name, Transform* parent, Vec3 position, Vec3 euler) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetPosition(position);
    go->transform().SetEulerAngles(euler);
    return go->AddComponent<Camera>();
}

// Needs level.gm, level.world and the layer names. Three cameras share the layers: the main one
// leaves out the target and result layers, targetFoodCamera sees the targets only and foodCamera
// the results only.
void BuildCamerasAndLight(LevelScene& level) {
    GameManager& gm = *level.gm;
    const unsigned targets = LayerBit("targetPopsicle") | LayerBit("targetSnapperBake") |
                             LayerBit("targetMcFlurry") | LayerBit("targetConeIceCream");
    const unsigned results = LayerBit("targetPopsicle2") | LayerBit("targetSnapperBake2") |
                             LayerBit("targetMcFlurry2") | LayerBit("targetConeIceCream2");

    gm.mainCamera = MakeCamera("Main Camera", level.world, Vec3(0, 13, 5), Vec3(32, 180, 0));
    gm.mainCamera->gameObject()->SetTag("MainCamera");
    gm.mainCamera->fieldOfView = 50;
    // targets covers bits 20 to 23 and results 24 to 27, so the mask is 0xF00FFFFF: the room
    // without the foods kept for the two pictures.
    gm.mainCamera->cullingMask = ~(targets | results);
    // The show-off and flight shots hide the room: they stand on a backdrop, not on a bare colour.
    gm.mainCamera->designedBackdrop = true;
    // A tall phone sees the whole table, not a slice of it.
    gm.mainCamera->keepWidthDownToAspect = 750.0f / 1334.0f;

    GameObject* light = GameObject::Create("Directional Light", level.world);
    light->transform().SetEulerAngles(Vec3(50, 150, 0));
    gm.MainLight = light->AddComponent<Light>();
    // With the ambient light a lit face shows its own colour, not a washed-out one.
    gm.MainLight->intensity = 0.8f;

    // The close-up anchors of the result camera and the anchors of the target-picture camera, which
    // looks at the target food parked far below the set.
    gm.popsicleCameraPos = Anchor("popsicleCameraPos", level.world, Vec3(0, 10.2f, 3.2f), Vec3(10, 180, 0));
    gm.snapperBakeCameraPos = Anchor("snapperBakeCameraPos", level.world, Vec3(0, 12, 4), Vec3(30, 180, 0));
    gm.mcFlurryCameraPos = Anchor("mcFlurryCameraPos", level.world, Vec3(0, 11, 4), Vec3(20, 180, 0));
    gm.coneIceCreamCameraPos = Anchor("coneIceCreamCameraPos", level.world, Vec3(0, 11, 4), Vec3(20, 180, 0));
    // The parked foods stand 10 apart along x at y -50. A picture anchor below has the x of its
    // food, stands 3 away along z and is turned by 180 to look back at it; the cone's anchor has
    // the McFlurry's pose.
    gm.targetPopsicleParent = Anchor("targetPopsicleParent", level.world, Vec3(0, -50, 0));
    gm.targetSnapperBakeParent = Anchor("targetSnapperBakeParent", level.world, Vec3(10, -50, 0));
    gm.targetMcFlurryParent = Anchor("targetMcFlurryParent", level.world, Vec3(20, -50, 0));
    gm.targetPopsicleCameraPos = Anchor("targetPopsicleCameraPos", level.world, Vec3(0, -49.2f, 3), Vec3(0, 180, 0));
    gm.targetSnapperBakeCameraPos =
        Anchor("targetSnapperBakeCameraPos", level.world, Vec3(10, -49, 3), Vec3(15, 180, 0));
    gm.targetMcFlurryCameraPos = Anchor("targetMcFlurryCameraPos", level.world, Vec3(20, -49, 3), Vec3(15, 180, 0));
    gm.targetConeIceCreamCameraPos =
        Anchor("targetConeIceCreamCameraPos", level.world, Vec3(20, -49, 3), Vec3(15, 180, 0));

    // Left at the origin for now; its picture goes into the texture that BuildLevelCanvas gives
    // it, not to the screen.
    gm.foodCamera = MakeCamera("foodCamera", level.world, Vec3(0), Vec3(0));
    gm.foodCamera->cullingMask = results;
    gm.foodCamera->depth = 2;
    // Where the level start re-parents it to: the panel centres the target picture through this camera
    // before that happens.
    gm.targetFoodCamera = MakeCamera("targetFoodCamera", level.world, gm.targetPopsicleCameraPos->position(),
                                     gm.targetPopsicleCameraPos->eulerAngles());
    gm.targetFoodCamera->cullingMask = targets;
    gm.targetFoodCamera->depth = 1;
}

}  // namespace

// Runs as the scene's builder. level is a local bundle: the objects it points to stay in the scene
// after it goes, and what later code needs must also be stored in the GameManager or found by
// name, as FindLevelScene does.
void BuildIndexScene() {
    NameLayers();
    LevelScene level;
    // FindLevelScene looks this object up by the name World, and the canvas below by Canvas.
    level.world = &GameObject::Create("World")->transform();

    // The controller first: its creation reads the game data that the unlock flags and the reward
    // decision below depend on.
    GameObject* manager = GameObject::Create("GameManager");
    level.gm = manager->AddComponent<GameManager>();
    GameObject::Create("UnlockManage")->AddComponent<UnlockManage>();
    GameObject::Create("RewardLevelManage")->AddComponent<RewardLevelManage>();

    GameObject* solver = GameObject::Create("FluidSolver", level.world);
    level.solver = solver->AddComponent<FluidSolver>();
    level.gm->os = level.solver;

    level.scene = GameObject::Create("GameScene", level.world)->AddComponent<GameScene>();
    BuildCamerasAndLight(level);

    GameObject* guests = GameObject::Create("Guests", level.world);
    // Placed before its child stand is made: moving the parent later would carry the stand along.
    guests->transform().SetPosition(Guests::kSpawnerPos);
    level.gm->guests = guests->AddComponent<Guests>();
    // Where the guest walks to: behind the middle of the table, in the main camera's view, where the
    // finished popsicle flies to.
    GameObject* stand = GameObject::Create("targetPos", &guests->transform());
    stand->transform().SetPosition(Vec3(0, Guests::kSpawnerPos.y, Guests::kSpawnerPos.z));
    level.gm->guests->targetPos = &stand->transform();

    // The order decides parents: BuildDipSet hangs the coating on scene.popsiclePos and its
    // effects on gm.MouldShakePos when these are already filled, and on the world if not. It also
    // returns without building anything when gm or scene is null.
    BuildPopsicleSet(level);
    BuildSeasoningSet(level);
    BuildDipSet(level);
    BuildMcFlurrySet(level);
    BuildSnapperBakeSet(level);

    GameObject* canvas = GameObject::Create("Canvas");
    // Whole at every window shape from 3:4 to 9:21.
    canvas->AddComponent<Canvas>()->expand = true;
    level.canvas = &canvas->transform();
    EventSystem::Ensure();
    BuildLevelCanvas(level);
    BuildMcFlurryPanel(level);
    // level.panel is set on the last line of BuildLevelCanvas, so this copy cannot move above that
    // call.
    level.gm->tapPanel = level.panel;
}

namespace {

// The controllers, cameras, light and anchors this file fills.
const SceneReference kIndexSceneReferences[] = {
    {"GameManager.os", Has<&GameManager::os>},
    {"GameManager.guests", Has<&GameManager::guests>},
    {"Guests.targetPos", Has<&Guests::targetPos>},
    {"GameManager.tapPanel", Has<&GameManager::tapPanel>},
    {"GameManager.mainCamera", Has<&GameManager::mainCamera>},
    {"GameManager.MainLight", Has<&GameManager::MainLight>},
    {"GameManager.foodCamera", Has<&GameManager::foodCamera>},
    {"GameManager.targetFoodCamera", Has<&GameManager::targetFoodCamera>},
    {"GameManager.popsicleCameraPos", Has<&GameManager::popsicleCameraPos>},
    {"GameManager.snapperBakeCameraPos", Has<&GameManager::snapperBakeCameraPos>},
    {"GameManager.mcFlurryCameraPos", Has<&GameManager::mcFlurryCameraPos>},
    {"GameManager.coneIceCreamCameraPos", Has<&GameManager::coneIceCreamCameraPos>},
    {"GameManager.targetPopsicleParent", Has<&GameManager::targetPopsicleParent>},
    {"GameManager.targetSnapperBakeParent", Has<&GameManager::targetSnapperBakeParent>},
    {"GameManager.targetMcFlurryParent", Has<&GameManager::targetMcFlurryParent>},
    {"GameManager.targetPopsicleCameraPos", Has<&GameManager::targetPopsicleCameraPos>},
    {"GameManager.targetSnapperBakeCameraPos", Has<&GameManager::targetSnapperBakeCameraPos>},
    {"GameManager.targetMcFlurryCameraPos", Has<&GameManager::targetMcFlurryCameraPos>},
    {"GameManager.targetConeIceCreamCameraPos", Has<&GameManager::targetConeIceCreamCameraPos>},
};

}  // namespace

std::span<const SceneReference> IndexSceneReferences() {
    return kIndexSceneReferences;
}

namespace {

// Null when the handle is empty or the object has no such component, so a missing part gives no
// owner instead of a crash.
template <class C>
const C* PartOn(const Handle<GameObject>& part) {
    return part ? part->GetComponent<C>() : nullptr;
}

}  // namespace

template <>
const GameManager* OwnerIn(const LevelScene& l) {
    return l.gm;
}
template <>
const GameScene* OwnerIn(const LevelScene& l) {
    return l.scene;
}
template <>
const TapPanel* OwnerIn(const LevelScene& l) {
    return l.panel;
}
// From here on the owner is reached through l.gm, l.scene or l.panel without a null test.
// MissingSceneReferences returns early when one of the three is missing, and another caller must
// check them too.
template <>
const Guests* OwnerIn(const LevelScene& l) {
    return l.gm->guests;
}
template <>
const Emoji* OwnerIn(const LevelScene& l) {
    return l.gm->emojiBox;
}
template <>
const Doors* OwnerIn(const LevelScene& l) {
    return l.gm->doors;
}
template <>
const MouldController* OwnerIn(const LevelScene& l) {
    return l.scene->mouldController;
}
template <>
const TasteTipsGroupController* OwnerIn(const LevelScene& l) {
    return PartOn<TasteTipsGroupController>(l.panel->tasteTipsGroup);
}
template <>
const MouldSliderController* OwnerIn(const LevelScene& l) {
    return PartOn<MouldSliderController>(l.panel->OpenMouldSliderParent);
}
template <>
const ResultPanelUI* OwnerIn(const LevelScene& l) {
    return PartOn<ResultPanelUI>(l.panel->results);
}
template <>
const UnlockPanel* OwnerIn(const LevelScene& l) {
    return PartOn<UnlockPanel>(l.panel->unlockPanel);
}
template <>
const RateGame* OwnerIn(const LevelScene& l) {
    return l.panel->rateGamePanel;
}

// The pointers come from the singletons and from a search by object name. What is not found stays
// null: without a GameManager there is no solver and no panel either, since both are read from it.
LevelScene FindLevelScene() {
    LevelScene level;
    level.gm = GameManager::instance;
    level.scene = GameScene::instance;
    if (level.gm) {
        level.solver = level.gm->os;
        level.panel = level.gm->tapPanel;
    }
    if (GameObject* world = GameObject::Find("World")) level.world = &world->transform();
    if (GameObject* canvas = GameObject::Find("Canvas")) level.canvas = &canvas->transform();
    return level;
}

// Returns one line per unset reference, such as "DipSet: GameManager.bucket", and an empty list
// when nothing is missing.
std::vector<std::string> MissingSceneReferences(const LevelScene& level) {
    std::vector<std::string> missing;
    if (!level.gm) missing.push_back("IndexScene: GameManager");
    if (!level.scene) missing.push_back("IndexScene: GameScene");
    if (!level.panel) missing.push_back("LevelCanvas: TapPanel");
    // The owners of the table entries are reached through these three pointers, so the tables are
    // not run unless the three are set.
    if (!missing.empty()) return missing;
    // A new part of the scene is checked only once its table is listed here.
    const struct {
        const char* part;
        std::span<const SceneReference> references;
    } parts[] = {{"IndexScene", IndexSceneReferences()},
                 {"PopsicleSet", PopsicleSetReferences()},
                 {"SeasoningSet", SeasoningSetReferences()},
                 {"DipSet", DipSetReferences()},
                 {"McFlurrySet", McFlurrySetReferences()},
                 {"SnapperBakeSet", SnapperBakeSetReferences()},
                 {"LevelCanvas", LevelCanvasReferences()}};
    for (const auto& part : parts) {
        for (const SceneReference& reference : part.references) {
            if (!reference.isSet(level)) missing.push_back(std::string(part.part) + ": " + reference.name);
        }
    }
    return missing;
}

void RegisterIndexScene(Engine& engine) { engine.RegisterScene(Scenes::INDEX_SCENE, BuildIndexScene); }

}  // namespace df
