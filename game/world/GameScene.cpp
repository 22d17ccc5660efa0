/*
 * Sets up the physical scene for the level's food and changes it on request. OnInit shows the
 * food's objects, picks the background colour, finds the mould controller and builds the upgrade
 * items, with input from GameManager, the key-value store and the data tables in G. Later calls
 * work on what that left: the close-up pair hides and restores the room around the chosen colour,
 * and the lid calls use the controller found. HideGameManagerScene hides the set and drops several
 * of its handles.
 */
#include "game/world/GameScene.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshSplitter.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "game/data/G.h"
#include "game/foods/McEmitterSetting.h"
#include "game/foods/SauceSetting.h"
#include "game/foods/SpiralCream.h"
#include "game/foods/VoskCurvedLine3D.h"
#include "game/level/GameManager.h"
#include "game/level/MouldController.h"
#include "game/ui/TapPanel.h"
#include "game/world/Emoji.h"

namespace df {

namespace {

void Show(GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

Material* MaterialOf(GameObject* go) {
    if (!go) return nullptr;
    auto* renderer = go->GetComponentInChildren<Renderer>(true);
    return renderer ? renderer->material().get() : nullptr;
}

// Returns -1 for a character that is no hex digit; letters count in either case, so 'F' and 'f'
// both give 15.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // tolower is undefined for negative values, which a plain char may hold, hence the unsigned
    // cast.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

}  // namespace

void GameScene::Awake() {
    if (instance && instance != this) {
        Log::Warning("a second GameScene in the scene destroys itself");
        Destroy(gameObject());
        return;
    }
    instance = this;
    // 8-bit colours 65,124,233; 237,234,113; 242,179,67; 244,111,89.
    cameraBackground = {
        Color(0.254902f, 0.4862745f, 0.9137255f, 1), Color(0.9294118f, 0.9176471f, 0.4431373f, 1),
        Color(0.9490196f, 0.7019608f, 0.2627451f, 1), Color(0.9568627f, 0.4352941f, 0.3490196f, 1)};
    tempColor = {Color(1, 0.2392157f, 0.372549f, 1), Color(0.9843137f, 0.6627451f, 0.2392157f, 1),
                 Color(1, 1, 0.2117647f, 1), Color(0.6941177f, 1, 0.2705882f, 1),
                 Color(0.4588235f, 0.827451f, 1, 1)};
}

void GameScene::OnDestroy() {
    // A duplicate that destroys itself in Awake also gets here, and must not clear the pointer to
    // the first one.
    if (instance == this) instance = nullptr;
}

// --- Level start ---

void GameScene::OnInit() {
    GameManager* gm = GameManager::instance;
    const TargetFood food = gm ? gm->curTargetFood : TargetFood::Popsicle;
    InitCamera();
    MouldSetting(food);
    // Kept in a member as well as painted on the cloth, because the close-up view reuses it for
    // the camera and the plane.
    curBackgroundColor = ChooseBackgroundColor(gm ? gm->globalLevelData.backgroundColor : std::string());
    if (Material* cloth = MaterialOf(zhuobu)) cloth->SetColor("_Color", curBackgroundColor);
    // Cleared first, so foods without a mould leave GetMould null and OpenMouldBase takes its path
    // without a lid.
    mouldController = nullptr;
    if (food == TargetFood::Popsicle && mould) {
        mouldController = mould->GetComponent<MouldController>();
        LoadStick();
    } else if (food == TargetFood::SnapperBake && bakeMould) {
        mouldController = bakeMould->GetComponent<MouldController>();
    }
    InitItems();
}

void GameScene::InitCamera() {
    GameManager* gm = GameManager::instance;
    if (gm) cameraOriginPos = gm->mainCamera->transform().position();
}

// A taller spiral needs the nozzle higher; the machine fills the spiral in the level's section times.
void GameScene::ConeMachineSetting() {
    GameManager* gm = GameManager::instance;
    if (!gm || !mcEmitterMachine) return;
    const ConeIceCreamCurve* curve = G::dc.gd->coneIceCreamCurveDict.Get(gm->levelData.coneIceCreamCurveDatas);
    // Up to two entries keep the machine's height. The shift adds to the current position, so a
    // second call would raise it by another 0.25.
    if (curve && curve->curveDatas.size() > 2) {
        Transform& t = mcEmitterMachine->transform();
        t.SetPosition(t.position() + Vec3(0, 0.25f, 0));
    }
    if (auto* machine = mcEmitterMachine->GetComponent<McEmitterSetting>())
        machine->InitDuration(gm->levelData.curveTimes);
}

void GameScene::ChangeConeColor() {
    ++changeColorTime;
    McEmitterSetting* machine = mcEmitterMachine ? mcEmitterMachine->GetComponent<McEmitterSetting>() : nullptr;
    if (!machine) return;
    const VoskCurvedLine3D* tube = machine->spiralCream ? machine->spiralCream->GetCurvedLine() : nullptr;
    // The counter goes up before use: starting from 0, the first change takes entry 1, and with
    // five colours the fifth change comes round to entry 0.
    const auto index = static_cast<std::size_t>(changeColorTime % static_cast<int>(tempColor.size()));
    machine->SetColor(tempColor[index], tube ? tube->max_length : 0.0f);
}

void GameScene::MouldSetting(TargetFood targetFood) {
    const bool popsicle = targetFood == TargetFood::Popsicle;
    const bool taiyaki = targetFood == TargetFood::SnapperBake;
    const bool mcFlurry = targetFood == TargetFood::McFlurry;
    const bool cone = targetFood == TargetFood::ConeIceCream;
    Show(mould, popsicle);
    Show(bakeMould, taiyaki);
    Show(cooktop, taiyaki);
    Show(mcCup, mcFlurry);
    Show(mcZuoMian, mcFlurry);
    Show(coneIceCreamContainer, cone);
    Show(coneIceCreamGo, cone);
    Show(coneIceCreamZuoMian, cone);
    if (coneIceCreamGo) {
        if (auto* tube = coneIceCreamGo->GetComponent<VoskCurvedLine3D>()) tube->max_length = 0.02f;
    }
    Show(mcChurnMachine, false);
    Show(mcFlurryShelf, false);
    // Hidden even for the cone: ConeMachineSetting only places and times the machine and does not
    // show it.
    Show(mcEmitterMachine, false);
    if (cone) ConeMachineSetting();
    Show(bottomPad, false);
    Show(cooktopFireFx, false);
    Show(desktopDecoration, popsicle);
    if (popsicle) {
        // Hidden first because the candy tray shows decorates[1] in its place; otherwise the line
        // below shows it again.
        Show(decorates[0], false);
        const bool candyTray = Store::Get().GetInt(G::POPSICLE_POT, 0) == 4;
        Show(candyTray ? decorates[1] : decorates[0], true);
    }
    // Saved before the taiyaki's mould is moved further down; read afterwards, it would hold the
    // new position instead of the scene's own.
    if (bakeMould) originBakeMouldPos = bakeMould->transform().position();
    if (bottomPad) originBottomPadPos = bottomPad->transform().position();
    if (taiyaki && bakeMould) bakeMould->transform().SetPosition(Vec3(0, 7.9f, 1.1f));
}

Color GameScene::ChooseBackgroundColor(const std::string& html) {
    Color color;
    if (!html.empty() && TryParseHtmlColor(html, color)) return color;
    if (!html.empty())
        Log::Warning("background colour \"", html, "\" is not an HTML colour; a palette colour is used");
    // rnd is drawn only when the level's own colour is not used, and keeps the index of the
    // palette entry.
    rnd = Random::Range(0, static_cast<int>(cameraBackground.size()));
    return cameraBackground[rnd];
}

bool GameScene::TryParseHtmlColor(const std::string& text, Color& color) {
    if (text.empty() || text[0] != '#') return false;
    const std::string hex = text.substr(1);
    // Checked up front, so HexDigit cannot put a -1 into the sums below.
    for (char c : hex) {
        if (HexDigit(c) < 0) return false;
    }
    // A text without alpha digits leaves the fourth part at 1, fully opaque.
    float parts[4] = {1, 1, 1, 1};
    if (hex.size() == 3 || hex.size() == 4) {
        // A single digit stands for itself doubled: 8 gives 8 * 17 = 136, the same as "88", and f
        // gives 255.
        for (std::size_t i = 0; i < hex.size(); ++i) parts[i] = HexDigit(hex[i]) * 17 / 255.0f;
    } else if (hex.size() == 6 || hex.size() == 8) {
        for (std::size_t i = 0; i < hex.size() / 2; ++i) {
            // Two digits make one byte: "f2" is 15 * 16 + 2 = 242, and 242 / 255 is about 0.949.
            parts[i] = (HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1])) / 255.0f;
        }
    } else {
        return false;
    }
    // Written only on success, so the caller's colour survives a false return.
    color = Color(parts[0], parts[1], parts[2], parts[3]);
    return true;
}

void GameScene::LoadStick() {
    // The level's own stick when it names one; the wooden stick otherwise.
    std::string name = "stick1";
    // An id of 0 or below, or one missing from the table, keeps stick1.
    if (GameManager* gm = GameManager::instance; gm && gm->levelData.stickId > 0) {
        if (const StickShape* shape = G::dc.gd->stickShapesDict.Get(gm->levelData.stickId))
            name = shape->modelName;
    }
    stick = Instantiate("StickPrefab/" + name, popsiclePos, true);
    // A named stick that cannot be made falls back to stick1; the name test avoids asking for the
    // same prefab twice.
    if (!stick && name != "stick1") stick = Instantiate("StickPrefab/stick1", popsiclePos, true);
    if (!stick) return;
    Transform& t = stick->transform();
    // Added to the prefab's own local offset, not put in its place.
    t.SetLocalPosition(t.localPosition() + Vec3(G::STICK_X, 0, 0));
}

void GameScene::LoadSauce() {
    // A model without its own coating template keeps the scene's default sauce object.
    const std::string path = "SaucePrefab/" + Store::Get().GetString(G::GAME_MODEL_NAME, "");
    // Looking first keeps Instantiate from reporting a missing template, which is an ordinary case
    // here.
    if (Resources::FindTemplate(path)) {
        if (GameObject* made = Instantiate(path, popsiclePos, true)) sauce = made;
    }
    // Only the drawing is switched off; the object's active state is left as it is.
    if (auto* renderer = sauce->GetComponent<MeshRenderer>()) renderer->SetEnabled(false);
    if (auto* setting = sauce->GetComponent<SauceSetting>()) setting->LoadingNormalTexture();
}

GameObject* GameScene::GetBottomPad() const {
    return bottomPad;
}
MouldController* GameScene::GetMould() const {
    return mouldController;
}

void GameScene::MainCameraAddParticle(const std::vector<Handle<FluidParticleRenderer>>& list) {
    cameraParticles = list;
}

// --- Upgrade items ---

void GameScene::InitItems() {
    const int upgrade = Store::Get().GetInt(G::SCENE_UPGRADE, 2);
    std::vector<std::string> names;
    std::map<std::string, std::string> materials;
    // Replays the levels in order up to upgrade - 1: the default of 2 applies level 1 alone, a
    // stored 4 applies levels 1, 2 and 3.
    for (int k = 1; k <= upgrade - 1; ++k) {
        const UpgradeScene* level = G::dc.gd->upgradeSceneDict.Get(k);
        if (!level) {
            Log::Warning("no scene upgrade ", k, "; its items are skipped");
            continue;
        }
        // Removal comes before the level's own items are added, so a level can replace an item
        // with a new one of the same name and give it another material.
        for (const std::string& gone : level->replaceItems) {
            names.erase(std::remove(names.begin(), names.end(), gone), names.end());
            materials.erase(gone);
        }
        for (std::size_t i = 0; i < level->itemNames.size(); ++i) {
            const std::string& name = level->itemNames[i];
            names.push_back(name);
            // The material list may be shorter than the name list; items past its end get no
            // entry, and CreateItems leaves their look alone.
            if (!level->itemMaterials.empty() && i < level->itemMaterials.size()) {
                materials[name] = level->itemMaterials[i];
            }
        }
    }
    itemsParent->gameObject()->SetName("Upgrade Lv" + std::to_string(upgrade - 1));
    CreateItems(names, materials);
}

void GameScene::CreateItems(const std::vector<std::string>& names,
                            const std::map<std::string, std::string>& materials) {
    ItemNameList = names;
    itemMaterialMap = materials;
    for (const std::string& name : names) {
        GameObject* item = Instantiate("EnvironmentPrefabs/upgradeItems/" + name);
        if (!item) continue;  // Instantiate has named the missing template
        if (auto it = materials.find(name); it != materials.end() && !it->second.empty())
            SetMaterials(*item, it->second);
        item->transform().SetParent(itemsParent, true);
    }
}

void GameScene::SetMaterials(GameObject& item, const std::string& material) {
    // The item's own control (UpgradeItemsControl, with the scene upgrades) applies the named look.
    for (const auto& component : item.components())
        Methods::Call(*component, "SetMaterial", MethodArg(material));
}

// --- Close-up view ---

void GameScene::EnterSoildColor() {
    // The room is hidden only when the cloth has finished growing, 0.1 s later; the camera and
    // plane colours set below do not wait for that.
    DOScale(zhuobu->transform(), Vec3(4, 100, 1), 0.1f).OnComplete([this] {
        for (GameObject* go : {Environment, desktop, mcZuoMian, zhuobu, coneIceCreamZuoMian}) Show(go, false);
        GameManager* manager = GameManager::instance;
        const bool cup = manager && (manager->IsMakeMcFlurry() || manager->IsMakeConeIceCream());
        RenderSettings::SetShadowDistance(cup ? 7.0f : 6.0f);
    });
    RandomCameraBackgroundColor();
}

void GameScene::RandomCameraBackgroundColor() {
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    // Nothing is drawn at random here: this is the colour OnInit chose, so camera, plane and cloth
    // match.
    gm->mainCamera->backgroundColor = curBackgroundColor;
    if (Material* plane = MaterialOf(gm->EnterSoildColorPlane)) plane->SetColor(curBackgroundColor);
    Show(gm->EnterSoildColorPlane, true);
}

void GameScene::ExitSoildColor() {
    // EnterSoildColor left the cloth hidden and enlarged, so it has to be active again before it
    // is seen shrinking back to scale 1.
    zhuobu->SetActive(true);
    DOScale(zhuobu->transform(), Vec3(1), 0.1f).OnComplete([this] {
        Show(Environment, true);
        // The table went with the close-up; it comes back with the room.
        Show(desktop, true);
        GameManager* gm = GameManager::instance;
        if (gm) {
            gm->MainLight->transform().SetRotation(gm->origMainLightRot);
            gm->MainLight->intensity = gm->origLightIntensity;
        }
    });
}

// --- Moulds ---

TweenHandle GameScene::OpenMouldBase(std::function<void()> callback) {
    GameObject* lid = mouldController ? mouldController->lid : nullptr;
    if (!lid) {
        Log::Warning("the mould has no lid to open");
        // Run at once when there is no lid, so a caller that waits for the opening still goes on;
        // the handle returned is then empty.
        if (callback) callback();
        return {};
    }
    // The turn is relative: -120 degrees about x from where the lid stands now, so a second call
    // would turn it further.
    TweenHandle open =
        DOLocalRotate(lid->transform(), Vec3(-120, 0, 0), 0.8f, RotateMode::FastBeyond360).SetRelative();
    if (callback) open.OnComplete(std::move(callback));
    return open;
}

void GameScene::OpenMouldFail() {
    // Both shakes are stopped before the lid opens, so they do not go on moving the mould during
    // it.
    KillTweens(G::TWEEN_MOULD_SHAKE_POSITION);
    KillTweens(G::TWEEN_MOULD_SHAKE_ROTATE);
    isFail = true;
    GameManager* gm = GameManager::instance;
    if (gm) {
        gm->tapPanel->targetFoodBg->SetActive(false);
        gm->tapPanel->failPanel->SetActive(true);
        gm->tapPanel->mask->gameObject()->SetActive(true);
    }
    // The face changes when the lid is open, or at once if there is no lid. The manager is looked
    // up again inside, as it may be gone by then.
    OpenMouldBase([] {
        if (GameManager* manager = GameManager::instance) {
            manager->emojiBox->SetExpression(static_cast<int>(Expression::Shock));
        }
    });
}

void GameScene::IncreaseFire(bool isOn) {
    if (cooktopFireFx) ParticleEffect::SetStartSpeedInChildren(*cooktopFireFx, isOn ? 2.5f : 1.0f, "faguang");
}

void GameScene::CuiPiCutOff(Transform& parent) {
    const Vec3 a = g1->position(), b = g2->position();
    // The normal is at right angles to both the g1-g2 line and the z axis, so the plane runs
    // through the markers along z. With a - b = (1, 0, 0) it is (0, 1, 0). The markers must differ
    // in x or y, or the cross product is zero and has no direction.
    const Vec3 normal = glm::normalize(glm::cross(a - b, Vec3(0, 0, -1)));
    MeshSplitter::Result cut = MeshSplitter::Split(*sauce, Plane(normal, (a + b) * 0.5f), &parent);
    if (!cut) {
        Log::Error("the coating could not be cut: ", cut.error);
        return;
    }
    // Set only after a successful cut; a failed one leaves the earlier value.
    extraSauce = cut.piece;
}

void GameScene::HideGameManagerScene() {
    for (GameObject* go :
         {Environment, desktop, singleLight, mcCup, mcChurnMachine, mcEmitterMachine, mcFlurryShelf,
          mcZuoMian, coneIceCreamContainer, coneIceCreamGo, coneIceCreamZuoMian, mould, bakeMould,
          desktopDecoration, bottomPad, cooktopFireFx, cooktop}) {
        Show(go, false);
    }
    // With its handle empty, IncreaseFire does nothing afterwards. Clearing drops only the
    // references; the objects themselves stay hidden in the scene.
    mould = bakeMould = desktopDecoration = bottomPad = cooktopFireFx = nullptr;
}

}  // namespace df
