#pragma once
// The level scene "IndexScene", built in code. The builder makes the controllers, cameras, light and
// fluid first, then hands this context to the builders of each part of the set and of the panel,
// which fill in the scene references of the controllers.

namespace df {

class Canvas;
class Engine;
class FluidSolver;
class GameManager;
class GameObject;
class GameScene;
class TapPanel;
class Transform;

struct LevelScene {
    GameManager* gm = nullptr;
    GameScene* scene = nullptr;
    FluidSolver* solver = nullptr;
    Transform* world = nullptr;   // root of the 3D set
    Transform* canvas = nullptr;  // the level's screen canvas (TapPanel and every panel live under it)
    TapPanel* panel = nullptr;    // set by the canvas builder
};

void RegisterIndexScene(Engine& engine);
void BuildIndexScene();

// The parts of the scene, each in its own file.
void BuildPopsicleSet(LevelScene& level);   // room, table, mould, pourer, popsicle anchor, stick
void BuildSeasoningSet(LevelScene& level);  // topping tray, shaker, counter toppings
void BuildDipSet(LevelScene& level);        // chocolate bucket and its fluid
void BuildSnapperBakeSet(LevelScene& level);  // bake mould, cooktop, plate, batter jug
void BuildLevelCanvas(LevelScene& level);   // TapPanel, result, unlock, settings, toast, emoji, doors

// Templates the level loads by path ("PopsiclePrefab/...", "StickPrefab/...", ...), each part its own.
void RegisterPopsicleTemplates();
void RegisterSeasoningTemplates();
void RegisterDipTemplates();
void RegisterSnapperBakeTemplates();
void RegisterPanelTemplates();

}  // namespace df
