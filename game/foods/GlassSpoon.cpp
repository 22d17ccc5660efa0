// How the McFlurry and the cone end: a glass (the cone's holder) from three buttons, a spoon from three,
// the arrow that decides where on the rim the spoon goes, and the cup carried to the guest.

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/Resources.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/G.h"
#include "game/foods/McCupSetting.h"
#include "game/foods/McFlurryRules.h"
#include "game/foods/McSpoonSetting.h"
#include "game/level/GameManager.h"
#include "game/services/AudioManager.h"
#include "game/ui/CelebrationController.h"
#include "game/ui/DecorateSliderController.h"
#include "game/ui/TapPanel.h"
#include "game/world/GameScene.h"
#include "game/world/Guest.h"

namespace df {

namespace R = McFlurryRules;

namespace {

// Tween times in seconds: sideways to the rim, then down. Together 0.75, which the shortest wait
// after placement in MoveToDesignPoint (1.0) must outlast, or the camera would leave while the
// spoon still drops.
constexpr float kSpoonSide = 0.5f, kSpoonDown = 0.25f;
// Added to the McFlurry cup's position only; on the cone the target line's own position is the
// base.
const Vec3 kRimLift(0, 0.11f, 0);
const Vec3 kConeSpoonCamera(0, 10.72f, 5.8f);

// The function's static runs the registration once, however often this is called; kRegistered
// below makes the call during static initialisation, before a button can look the names up.
void RegisterMethods() {
    static const bool registered = [] {
        Methods::Register("ChooseGlassButtonOnClick", &GameManager::ChooseGlassButtonOnClick);
        Methods::Register("ChooseSpoonButtonOnClick", &GameManager::ChooseSpoonButtonOnClick);
        return true;
    }();
    (void)registered;
}

const bool kRegistered = (RegisterMethods(), true);

void SetActive(GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

// Switches the text's parent, so everything under that parent shows or hides together with the
// text. A text without a parent is left as it is.
void ShowTipsParent(Text* tips, bool show) {
    if (tips && tips->transform().parent()) tips->transform().parent()->gameObject()->SetActive(show);
}

// Enabling the Animator is what starts the motion, on direct children only. The row itself stays
// active, so the callers wait half a second before going on.
void PlayRowLeave(GameObject* row) {
    if (!row) return;
    for (Transform* child : row->transform().children())
        if (auto* animator = child->gameObject()->GetComponent<Animator>()) animator->SetEnabled(true);
}

// Accepts null and may return null, so CurCup's result can be passed straight in; callers test the
// setting instead.
McCupSetting* SettingOf(GameObject* cup) {
    return cup ? cup->GetComponent<McCupSetting>() : nullptr;
}

// The mesh of an object's first mesh filter, itself first, then its children.
const Mesh* FirstMesh(GameObject* object) {
    // The result does not own the mesh: use it while the filter still holds it. It is null for no
    // object, no filter or a filter without a mesh.
    if (!object) return nullptr;
    auto* filter = object->GetComponentInChildren<MeshFilter>(true);
    return filter ? filter->sharedMesh().get() : nullptr;
}

}  // namespace

// The one place that tells the two foods' containers apart for the glass, the scoring line and
// serving. Null without a scene or when that container is not set, so callers check it.
GameObject* GameManager::CurCup() const {
    GameScene* scene = GameScene::instance;
    if (!scene) return nullptr;
    return IsMakeConeIceCream() ? scene->coneIceCreamContainer : scene->mcCup;
}

// --- Glass ---

void GameManager::ChooseGlassButtonOnClick(int glassType) {
    (void)kRegistered;
    if (AudioManager* audio = AudioManager::instance.get()) audio->ButtonClickAudio();
    ButtonOnClickCountAd();
    if (tapPanel) {
        ShowTipsParent(tapPanel->glassTips, false);
        PlayRowLeave(tapPanel->GlassButtons);
    }
    StartCoroutine(this, ShowGlassInvoke(glassType));
}

// Runs half a second after the click, when the row has had time to leave. It records whether the
// choice matches the order, swaps the cup's body for the glass, then opens the spoon choice. Game
// data must be loaded, as it is dereferenced here.
Routine GameManager::ShowGlassInvoke(int modelType) {
    co_await WaitForSeconds(0.5f);
    auto& store = Store::Get();
    const GameData& gd = *G::dc.gd;
    // The button number is only a key: the name stored under it decides the template and the
    // result, so the same button can stand for different glasses from level to level.
    const std::string name = store.GetString(G::GAME_MCFLURRY_GLASS_NAME + std::to_string(modelType), "");
    const McGlasses* own = gd.GlassTable(curTargetFood).Get(levelData.glassId);
    // A level whose glass id has no row in the table scores 0, the same as a wrong choice.
    store.SetInt(G::GAME_RESULT_GLASS, own && own->glassName == name ? 1 : 0);

    GameObject* cup = CurCup();
    if (cup) {
        GameObject* glass = nullptr;
        if (IsMakeConeIceCream()) {
            glass = Instantiate("ConeIceCreamGlass/" + name, &cup->transform());
        } else {
            // All McFlurry glasses share this template and differ by which child is on. If the
            // name's number is 3, the child at index 2 is shown and the others are hidden; a name
            // without a number hides them all and is logged below.
            glass = Instantiate("McGlass/glass1", &cup->transform());
            const std::optional<int> number = R::NumberAfter(name, "glass");
            if (glass) {
                for (int i = 0; i < glass->transform().childCount(); ++i)
                    glass->transform().GetChild(i)->gameObject()->SetActive(number && i == *number - 1);
                if (Renderer* r = glass->GetComponentInChildren<Renderer>(); r && r->material()) {
                    // The texture goes by the full name while the model goes by the number alone.
                    // If it does not load, the template's own texture stays.
                    if (auto texture = Resources::Load<Texture2D>("McGlass/Textures/" + name))
                        r->material()->SetMainTexture(texture);
                }
            }
            if (!number) Log::Error("the glass \"", name, "\" has no number to choose its model by");
        }
        curMcGlass = glass;
        // The glass hangs on the cup, not on its body, so hiding the body leaves the glass
        // visible.
        if (McCupSetting* setting = SettingOf(cup)) {
            setting->HideBody();
            setting->PlayShowFx();
        }
    }
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySfx(audio->upgrade, 0, 1);
    co_await WaitForSeconds(0.5f);
    EnterPhase(GamePhase::McChooseSpoon);
    if (tapPanel) {
        tapPanel->InitSpoonUI();
        ShowTipsParent(tapPanel->spoonTips, true);
        SetActive(tapPanel->SpoonButtons, true);
    }
}

// --- Spoon ---

void GameManager::ChooseSpoonButtonOnClick(int spoonType) {
    // Set before the half-second wait in ShowSpoonInvoke, so a second tap during that wait cannot
    // hang another spoon or overwrite the result.
    if (isChoosenSpoon) return;
    isChoosenSpoon = true;
    if (AudioManager* audio = AudioManager::instance.get()) audio->ButtonClickAudio();
    ButtonOnClickCountAd();
    if (tapPanel) {
        ShowTipsParent(tapPanel->spoonTips, false);
        PlayRowLeave(tapPanel->SpoonButtons);
    }
    StartCoroutine(this, ShowSpoonInvoke(spoonType));
}

Routine GameManager::ShowSpoonInvoke(int spoonType) {
    co_await WaitForSeconds(0.5f);
    auto& store = Store::Get();
    const GameData& gd = *G::dc.gd;
    const std::string name = store.GetString(G::GAME_MCFLURRY_SPOON_NAME + std::to_string(spoonType), "");
    const McSpoon* own = gd.SpoonTable(curTargetFood).Get(levelData.spoonId);
    store.SetInt(G::GAME_RESULT_SPOON, own && own->spoonName == name ? 1 : 0);

    // The spoon hangs at the McFlurry cup's spoon point on both foods.
    McCupSetting* flurry = McFlurryCup();
    McCupSetting* setting = SettingOf(CurCup());
    // The cup's own spoon point wins; the McFlurry cup's is the fallback when the current
    // container has none.
    Transform* spoonPos = setting && setting->spoonPos ? setting->spoonPos.get()
                                                        : (flurry ? flurry->spoonPos.get() : nullptr);
    curMcSpoon = Instantiate((IsMakeConeIceCream() ? "ConeIceCreamSpoon/" : "McSpoon/") + name, spoonPos);
    if (tapPanel && tapPanel->decorateSliderController) {
        tapPanel->decorateSliderController->gameObject()->SetActive(true);
        // The first and last of these limits are the ones LocateSpoon judges by, so the slider and
        // the verdict must be given the same fields.
        tapPanel->decorateSliderController->OnInit(openMouldFrontGoodValue, openMouldPerfectValue,
                                                   openMouldBackGoodValue, openMouldEndBackGoodValue, spoonPos);
    }
    if (mainCamera) {
        // The cone stands taller than the cup: the camera looks lower to keep it whole under the slider.
        DOMove(mainCamera->transform(), IsMakeConeIceCream() ? kConeSpoonCamera : Vec3(0, 11.1f, 5.8f), 0.5f);
        DORotate(mainCamera->transform(), Vec3(15.8f, 180, 0), 0.5f);
    }
    // As long as the camera tween, so the phase in which the spoon is placed begins once the view
    // has settled.
    co_await WaitForSeconds(0.5f);
    EnterPhase(GamePhase::McLocateSpoon);
    if (tapPanel && tapPanel->decorationTipBg && !(tapPanel->results && tapPanel->results->activeSelf()))
        tapPanel->decorationTipBg->gameObject()->SetActive(true);
}

// Ends the slider step: the stopped value is judged, then handed to MoveToDesignPoint. A miss
// changes the stored skill flag and drops the celebration, but the spoon is still placed.
void GameManager::LocateSpoon() {
    EnterPhase(GamePhase::Waiting);
    if (!tapPanel) return;
    SetActive(tapPanel->targetFoodBg, false);
    const float percent = tapPanel->StopLocateAndGetPercent();
    if (tapPanel->decorationTipBg) tapPanel->decorationTipBg->gameObject()->SetActive(false);
    if (R::InGoodBand(percent, openMouldFrontGoodValue, openMouldEndBackGoodValue)) {
        if (GameObject* title = Instantiate("SpritePrefab/CelebrationText", &tapPanel->transform())) {
            // Only the displayed value is capped: 1.2 would be shown as 1.0, while the coroutine
            // below still receives 1.2.
            if (auto* celebration = title->GetComponent<CelebrationController>())
                celebration->CreatCelebrationValueImage(std::min(percent, 1.0f));
        }
    } else {
        Store::Get().SetInt(G::GAME_CUI_SKILL, 1);
    }
    StartCoroutine(this, MoveToDesignPoint(percent));
}

// Reads the rim from the cup's first child, so the order of the cup's children matters. Without a
// mesh there the spoon stays where it hangs, and the sequence goes on.
void GameManager::GetCupMouthPos(float percent) {
    GameScene* scene = GameScene::instance;
    GameObject* cup = scene ? scene->mcCup : nullptr;
    GameObject* body = cup && cup->transform().childCount() > 0 ? cup->transform().GetChild(0)->gameObject() : nullptr;
    const Mesh* mesh = FirstMesh(body);
    if (!mesh) return;
    GetPercentInterval(R::RimPoints(mesh->vertices), percent);
}

void GameManager::GetConeIceCreamPos(float percent) {
    McCupSetting* setting = SettingOf(CurCup());
    const Mesh* mesh = setting ? FirstMesh(setting->GetTargetLine()) : nullptr;
    if (!mesh) return;
    std::vector<Vec3> points = mesh->vertices;
    // Works on a copy ordered from the largest x down, so a growing index walks the line in one
    // direction. Points with equal x keep their mesh order.
    std::stable_sort(points.begin(), points.end(), [](const Vec3& a, const Vec3& b) { return a.x > b.x; });
    GetPercentInterval(points, percent);
}

// Turns the percentage into one of the points and sends the spoon there. The points are in mesh
// coordinates and only a position is added, so the object's rotation and scale play no part in the
// target.
void GameManager::GetPercentInterval(const std::vector<Vec3>& points, float percent) {
    const std::optional<int> j = R::RimPointIndex(static_cast<int>(points.size()), percent);
    if (!j || !curMcSpoon) return;
    GameScene* scene = GameScene::instance;
    Vec3 base(0);
    if (IsMakeConeIceCream()) {
        McCupSetting* setting = SettingOf(CurCup());
        if (setting && setting->GetTargetLine()) base = setting->GetTargetLine()->transform().position();
    } else if (scene && scene->mcCup) {
        base = scene->mcCup->transform().position() + kRimLift;
    }
    const Vec3 target = base + points[*j];
    Transform& spoon = curMcSpoon->transform();
    // The spoon may be destroyed during the sideways move, so the callback checks this reference
    // before starting the drop.
    TransformRef s(spoon);
    // Keeps its own height while moving across and descends only afterwards, so it comes to the
    // rim from above.
    DOMove(spoon, Vec3(target.x, spoon.position().y, target.z), kSpoonSide).OnComplete([s, target] {
        if (s) DOMoveY(*s, target.y, kSpoonDown);
    });
    Vec3 origin(0);
    if (auto* setting = curMcSpoon->GetComponent<McSpoonSetting>()) origin = setting->origin;
    // A relative turn, so the template's starting angles are taken off first. From an origin of
    // (10, 0, 0) with a yaw of 90 the change is (-10, 90, 0), which ends at (0, 90, 0).
    DORotate(spoon, Vec3(0, R::SpoonYaw(points[*j]), 0) - origin, kSpoonSide).SetRelative();
}

// Places the spoon, then splits: material type 1 goes on to the seasoning and returns early, while
// other levels show the stars and serve the cup from here.
Routine GameManager::MoveToDesignPoint(float percent) {
    co_await WaitForSeconds(0.5f);
    if (IsMakeConeIceCream()) {
        GetConeIceCreamPos(percent);
    } else {
        GetCupMouthPos(percent);
    }
    GameScene* scene = GameScene::instance;
    if (levelData.materialType == 1) {
        co_await WaitForSeconds(1.0f);
        if (mainCamera) {
            DOMove(mainCamera->transform(), Vec3(0, 13.36f, 5.52f), duration);
            DORotate(mainCamera->transform(), Vec3(43.934f, 180, 0), duration);
            // Set at once, not tweened; ServeCup puts the saved field of view back.
            mainCamera->fieldOfView = 20;
        }
        if (scene && scene->mcFlurryShelf) {
            Transform& shelf = scene->mcFlurryShelf->transform();
            // Pushed back by 1 before it is switched on, then slid by -1, so it ends exactly where
            // the scene placed it: z 2 becomes 3 and returns to 2.
            shelf.SetPosition(shelf.position() + Vec3(0, 0, 1));
            scene->mcFlurryShelf->SetActive(true);
            DOMoveZ(shelf, -1, duration).SetRelative();
        }
        CreateMcFlurrySeasoning();
        co_return;
    }
    co_await WaitForSeconds(1.5f);
    McCupSetting* setting = SettingOf(CurCup());
    if (setting) setting->ShowStarFx();
    if (mainCamera) {
        DOMove(mainCamera->transform(), Vec3(0, 10.76f, 5.14f), 0.5f);
        DORotate(mainCamera->transform(), Vec3(23.8f, 180, 0), 0.5f);
    }
    co_await WaitForSeconds(2.0f);
    if (setting) setting->HideStarFx();
    EnterPhase(GamePhase::Waiting);
    co_await WaitForSeconds(0.5f);
    ServeCup();
}

// Drops one spoon on every point RimPoints gives. Unlike a chosen spoon, these keep their
// template's angles and get no yaw. They share one template, so the first failed load ends the
// loop.
void GameManager::CreateAllSpoon() {
    GameScene* scene = GameScene::instance;
    McCupSetting* flurry = McFlurryCup();
    GameObject* cup = scene ? scene->mcCup : nullptr;
    GameObject* body = cup && cup->transform().childCount() > 0 ? cup->transform().GetChild(0)->gameObject() : nullptr;
    const Mesh* mesh = FirstMesh(body);
    if (!mesh || !flurry) return;
    const std::string path = IsMakeMcFlurry() ? "McSpoon/spoon1" : "ConeIceCreamSpoon/spoon1";
    for (const Vec3& point : R::RimPoints(mesh->vertices, true)) {
        GameObject* spoon = Instantiate(path, flurry->spoonPos.get());
        if (!spoon) return;
        Transform& t = spoon->transform();
        if (auto* setting = spoon->GetComponent<McSpoonSetting>()) t.SetLocalEulerAngles(setting->origin);
        const Vec3 target = cup->transform().position() + point + kRimLift;
        TransformRef s(t);
        DOMove(t, Vec3(target.x, t.position().y, target.z), kSpoonSide).OnComplete([s, target] {
            if (s) DOMoveY(*s, target.y, kSpoonDown);
        });
    }
}

// --- Serving ---

void GameManager::ServeCup() {
    SetActive(EnterSoildColorPlane, false);
    if (mainCamera) {
        mainCamera->fieldOfView = mainCameraFieldOfView;
        DOMove(mainCamera->transform(), origCameraPos, 1.0f);
        DORotate(mainCamera->transform(), EulerFromQuat(origCameraRot), 1.0f);
    }
    GameScene* scene = GameScene::instance;
    if (scene && scene->mcCup) FindAllSubObjectToChangeLayer(scene->mcCup->transform(), "mcFlurry");
    GameObject* cup = CurCup();
    Transform* point = nullptr;
    if (curGuest) point = IsMakeConeIceCream() ? curGuest->coneIceCreamPoint : curGuest->mcFlurryPoint;
    // The camera is already on its way back at this point; without a cup or a guest's point
    // nothing further is started.
    if (!cup || !point) {
        Log::Error("the cup has no guest to go to; the level ends here");
        return;
    }
    // The move takes a second, in which the manager, the guest's point or the cup may go. The
    // callback holds checked handles instead of raw pointers and stops if one is gone.
    Handle<GameManager> self(this);
    TransformRef to(point);
    Handle<GameObject> served(cup);
    DOMove(cup->transform(), point->position(), 1.0f).OnComplete([self, to, served] {
        if (!self || !to || !served) return;
        Transform& t = served->transform();
        // It keeps its own size in the guest's (scaled) hand.
        t.SetParent(to.get(), true);
        // The tween aimed at where the point was when it started; zeroing the local place sets the
        // cup exactly on it even if the guest has moved since.
        t.SetLocalPosition(Vec3(0));
        t.SetLocalRotation(Quat(1, 0, 0, 0));
        if (GameScene::instance) GameScene::instance->ExitSoildColor();
        // The closing routine waits for this callback, so the handle is captured again and tested
        // once more.
        self->ExitSoildColor([self] {
            if (self) StartCoroutine(self.get(), self->ExitSoildColor_());
        });
    });
}

}  // namespace df
