#pragma once
// The level scene "IndexScene", built in code. The builder makes the controllers, cameras, light and
// fluid first, then hands this context to the builders of each part of the set and of the panel,
// which fill in the scene references of the controllers.

#include <span>
#include <string>
#include <vector>

namespace df {

class Canvas;
class Doors;
class Emoji;
class Engine;
class FluidSolver;
class GameManager;
class GameObject;
class GameScene;
class Guests;
class McCupSetting;
class McEmitterSetting;
class McFlurryShakeMachineController;
class MouldController;
class MouldSliderController;
class RateGame;
class ResultPanelUI;
class TapPanel;
class TasteTipsGroupController;
class Transform;
class UnlockPanel;

struct LevelScene {
    GameManager* gm = nullptr;
    GameScene* scene = nullptr;
    FluidSolver* solver = nullptr;
    Transform* world = nullptr;   // root of the 3D set
    Transform* canvas = nullptr;  // the level's screen canvas (TapPanel and every panel live under it)
    TapPanel* panel = nullptr;    // set by the canvas builder
};

// A scene reference that a part of the scene fills: its name ("GameScene.mould") and whether the built
// scene has it. isSet is called with the controllers and the panel of the context present.
struct SceneReference {
    const char* name;
    bool (*isSet)(const LevelScene& level);
};

// The component a declared reference is read through, found from the context; null when it is
// missing. Defined in IndexScene.cpp for the controllers, the set, the panel and the panel's parts.
template <class Owner>
const Owner* OwnerIn(const LevelScene& level);
template <>
const GameManager* OwnerIn(const LevelScene& level);
template <>
const GameScene* OwnerIn(const LevelScene& level);
template <>
const TapPanel* OwnerIn(const LevelScene& level);
template <>
const Guests* OwnerIn(const LevelScene& level);
template <>
const Emoji* OwnerIn(const LevelScene& level);
template <>
const Doors* OwnerIn(const LevelScene& level);
template <>
const MouldController* OwnerIn(const LevelScene& level);
template <>
const TasteTipsGroupController* OwnerIn(const LevelScene& level);
template <>
const MouldSliderController* OwnerIn(const LevelScene& level);
template <>
const ResultPanelUI* OwnerIn(const LevelScene& level);
template <>
const UnlockPanel* OwnerIn(const LevelScene& level);
template <>
const RateGame* OwnerIn(const LevelScene& level);
template <>
const McCupSetting* OwnerIn(const LevelScene& level);
template <>
const McEmitterSetting* OwnerIn(const LevelScene& level);
template <>
const McFlurryShakeMachineController* OwnerIn(const LevelScene& level);

template <class T>
struct MemberOf;
template <class C, class F>
struct MemberOf<F C::*> {
    using Owner = C;
};

// Whether the field Member (&Owner::field) is set in the built scene, for a reference's isSet.
template <auto Member>
bool Has(const LevelScene& level) {
    const auto* owner = OwnerIn<typename MemberOf<decltype(Member)>::Owner>(level);
    return owner && static_cast<bool>(owner->*Member);
}

// What each part fills, declared next to its builder.
std::span<const SceneReference> IndexSceneReferences();  // controllers, cameras, light, anchors
std::span<const SceneReference> PopsicleSetReferences();
std::span<const SceneReference> SeasoningSetReferences();
std::span<const SceneReference> DipSetReferences();
std::span<const SceneReference> McFlurrySetReferences();  // and its panel widgets
std::span<const SceneReference> SnapperBakeSetReferences();
std::span<const SceneReference> LevelCanvasReferences();

// The context of the level scene that is loaded, found again through its controllers.
LevelScene FindLevelScene();
// "Part: name" of every declared reference that the scene left empty; a missing controller or panel
// is named instead of the references read through it.
std::vector<std::string> MissingSceneReferences(const LevelScene& level);

void RegisterIndexScene(Engine& engine);
void BuildIndexScene();

// The parts of the scene, each in its own file.
void BuildPopsicleSet(LevelScene& level);   // room, table, mould, pourer, popsicle anchor, stick
void BuildSeasoningSet(LevelScene& level);  // topping tray, shaker, counter toppings
void BuildDipSet(LevelScene& level);        // chocolate bucket and its fluid
void BuildMcFlurrySet(LevelScene& level);   // cup, soft-serve machine, topping shelf, churn machine
void BuildMcFlurryPanel(LevelScene& level); // the stirring bar and the spoon's arrow slider
void BuildSnapperBakeSet(LevelScene& level);  // bake mould, cooktop, plate, batter jug
// The cone's cream tube and spiral on `cream`, and the machine's dispensing on `machine` (template values).
void BuildConeCream(GameObject& cream, GameObject& machine);
// The cone in its stand, its sleeve, the container's McCupSetting; the cream put on the cone's rim.
void BuildConeContainer(GameObject& container, GameObject& cream);
void BuildLevelCanvas(LevelScene& level);   // TapPanel, result, unlock, settings, toast, emoji, doors

// Templates the level loads by path ("PopsiclePrefab/...", "StickPrefab/...", ...), each part its own.
void RegisterPopsicleTemplates();
void RegisterSeasoningTemplates();
void RegisterDipTemplates();
void RegisterMcFlurryTemplates();
void RegisterSnapperBakeTemplates();
void RegisterConeTemplates();  // the cone levels' target pictures
void RegisterPanelTemplates();

}  // namespace df
