#pragma once
// The physical set of the level scene: room, table, moulds, stick and sauce. Shows the set of the
// level's food at start and makes the set changes the food lines ask for.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TransformRef.h"
#include "engine/tween/Tween.h"
#include "game/data/GameTypes.h"

namespace df {

class FluidParticleRenderer;
class GameObject;
class Material;
class CooktopSetting;
class MouldController;
class Texture2D;
class Transform;

class GameScene : public Component {
  public:
    static inline GameScene* instance = nullptr;

    bool isFail = false;
    Handle<GameObject> Environment, desktop, singleLight, zhuobu;
    Handle<GameObject> mcCup, mcChurnMachine, mcEmitterMachine, mcFlurryShelf, mcZuoMian;
    Handle<GameObject> coneIceCreamContainer, coneIceCreamGo, coneIceCreamZuoMian;
    TransformRef g1, g2;       // the coating cut plane's two marker points
    TransformRef popsiclePos;  // the popsicle, its stick and sauce hang under it
    TransformRef snapperBakePos;
    TransformRef mcSeasonBottleParent, itemsParent;
    Handle<FluidParticleRenderer> chocolate;
    int changeColorTime = 0;
    Handle<MouldController> mouldController;
    Handle<GameObject> sauce, stick, extraSauce;
    float mouldUpTime = 0.5f;
    std::array<Color, 4> cameraBackground{};
    std::array<Color, 5> tempColor{};
    int rnd = 0;
    Vec3 cameraOriginPos{0};
    Handle<GameObject> mould, bakeMould;
    Handle<GameObject> desktopDecoration, bottomPad, cooktopFireFx;
    Handle<GameObject> cooktop;  // the taiyaki's cooktop comes with its line
    Vec3 originBakeMouldPos{0}, originBottomPadPos{0};
    Color curBackgroundColor{1, 1, 1, 1};
    std::vector<std::string> ItemNameList;
    std::array<Handle<GameObject>, 2> decorates;
    // The fluid renderers the main camera draws (MainCameraAddParticle).
    std::vector<Handle<FluidParticleRenderer>> cameraParticles;
    // Material names of the upgrade items built, by item name.
    std::map<std::string, std::string> itemMaterialMap;

    // Level-start set-up, after the level is chosen.
    void OnInit();
    void InitCamera();
    void MouldSetting(TargetFood targetFood);
    // The cone's machine: raised for spirals of more than two radii, its duration the section times.
    void ConeMachineSetting();
    // The rainbow cone's next colour from tempColor, dyed from the tube's current length on.
    void ChangeConeColor();
    void LoadStick();
    void LoadSauce();
    void MainCameraAddParticle(const std::vector<Handle<FluidParticleRenderer>>& list);
    void InitItems();
    void CreateItems(const std::vector<std::string>& names,
                     const std::map<std::string, std::string>& materials);
    void SetMaterials(GameObject& item, const std::string& material);
    // The level's background: the global level's HTML colour, or one of the palette at random when it
    // has none (or an unreadable one, which is logged).
    Color ChooseBackgroundColor(const std::string& html);
    // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"; false when text is none of these.
    static bool TryParseHtmlColor(const std::string& text, Color& color);
    // Close-up view on a plain background, and back.
    void EnterSoildColor();
    void RandomCameraBackgroundColor();
    void ExitSoildColor();
    // Opens the active mould's lid; callback when it is open.
    TweenHandle OpenMouldBase(std::function<void()> callback = {});
    void OpenMouldFail();
    void IncreaseFire(bool isOn);
    // --- The taiyaki's bake mould (game/world/BakeMould.cpp) ---
    // Lifted off the table and carried onto the cooktop; phase Freezing once the camera is there.
    void BakeMouldMoveToCooktop();
    void SetCooktopProgress(float percent);
    void ToggleCooktopFireFx(bool on);
    // Back from the cooktop with the cake in it, opened; then the cake goes to the plate.
    void BakeMouldReturnOrigin(std::shared_ptr<Texture2D> texture);
    // The cake turns in the air and lands on the plate; then it is cut and shown.
    void BakeMouldMoveToBottomPad(std::shared_ptr<Texture2D> texture);
    CooktopSetting* GetCooktop() const;
    // Cuts the coating along the g1-g2 plane and keeps the cut-off piece under parent.
    void CuiPiCutOff(Transform& parent);
    void HideGameManagerScene();
    const std::array<Color, 4>& GetBackgroundRndColor() const { return cameraBackground; }
    GameObject* GetBottomPad() const;
    MouldController* GetMould() const;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace df
