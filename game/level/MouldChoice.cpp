// The first steps of a level: the camera turns to the work place, the mould opens, the player picks a
// mould, it grows into the scene, its pour layout is read and the target tastes are shown over it.

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/Random.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataText.h"
#include "game/data/G.h"
#include "game/level/FoodLine.h"
#include "game/level/GameManager.h"
#include "game/level/ModelController.h"
#include "game/level/MouldController.h"
#include "game/level/TasteInstructionController.h"
#include "game/services/AudioManager.h"
#include "game/services/GameEvent.h"
#include "game/services/GameEventName.h"
#include "game/services/GameEventParameterName.h"
#include "game/services/SDKManager.h"
#include "game/ui/TapPanel.h"
#include "game/world/GameScene.h"
#include "game/world/Guests.h"

namespace df {

namespace {

constexpr float kMouldStartScale = 0.2f;

// The initializer runs during static initialization and makes the methods reachable by name.
// "ChooseMould" and "SetInvokeEmitter" are also the names passed to Invoke below, so a renamed one
// must change in both places.
const bool kMethodsRegistered = [] {
    Methods::Register("ChooseMould", &GameManager::ChooseMould);
    Methods::Register("SetInvokeEmitter", &GameManager::SetInvokeEmitter);
    Methods::Register("ChooseModelButtonOnClick", &GameManager::ChooseModelButtonOnClick);
    return true;
}();

int Level() {
    return Store::Get().GetInt(G::GAME_LEVEL, 1);
}

void SetActive(GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

// The parent of a panel widget (the tips' frame), shown and hidden with it.
void SetParentActive(Text* text, bool active) {
    if (text && text->transform().parent()) text->transform().parent()->gameObject()->SetActive(active);
}

// Only direct children are looked at, and those without an Animator are passed over.
void PlayButtonAnimations(GameObject* row) {
    if (!row) return;
    for (Transform* child : row->transform().children()) {
        if (auto* animator = child->gameObject()->GetComponent<Animator>()) animator->SetEnabled(true);
    }
}

// The level records of the food's table that use mould id, in table order.
std::vector<LevelData*> LevelsUsingModel(TargetFood food, int modelId) {
    // Empty when no level uses the mould; callers must check before indexing. Null records in the
    // table are skipped.
    std::vector<LevelData*> found;
    for (auto& [id, record] : G::dc.gd->LevelTable(food)) {
        if (record && record->modelId == modelId) found.push_back(record);
    }
    return found;
}

// The taiyaki has no stored order: it is poured outer, inner, outer, so tasteOut 2 and tasteIn 5
// give "2,5,2". The other foods use the order in their record.
std::string TasteOrderText(TargetFood food, const LevelData& level) {
    if (food == TargetFood::SnapperBake) {
        const std::string out = std::to_string(level.tasteOut);
        return out + "," + std::to_string(level.tasteIn) + "," + out;
    }
    return level.tasteOrder;
}

// Highlight names are the fifth section of a layout.
std::vector<std::string> HighlightNames(const std::string& layout) {
    const auto sections = Split(layout, ';');
    // A shorter layout has no highlights, which also means no taste tips: "a;b;c;d;x,y" gives x
    // and y, while "a;b;c;d" gives nothing.
    if (sections.size() < 5) return {};
    std::vector<std::string> names;
    for (const auto& name : Split(sections[4], ',')) names.emplace_back(Trim(name));
    return names;
}

}  // namespace

void GameManager::StartOpenMould() {
    (void)kMethodsRegistered;
    const std::string level = std::to_string(Level());
    SDKManager::LogDesignEvent(GameEventName::GameStart, {GameEventParameterName::CurrentLevel, level});
    guests->GuestTargerIcon->gameObject()->SetActive(false);
    tapPanel->HoldToOpen->SetActive(false);
    tapPanel->GoUpgradeBtn->SetActive(false);
    tapPanel->ShopButton->SetActive(false);
    Invoke(this, "ChooseMould", 0.4f, [this] { ChooseMould(); });
    SetActive(bottle, true);

    GameScene* scene = GameScene::instance;
    if (IsMakeMcFlurry() || IsMakeConeIceCream()) {
        // The cone is narrower and shorter than the cup: its camera comes closer, so the cream piped on
        // it fills the screen between the nozzle and the taste row as the cup's ice does.
        const bool cone = IsMakeConeIceCream();
        DOLocalMove(mainCamera->transform(), cone ? Vec3(0, 10.3f, 3.6f) : Vec3(0, 10.7f, 4.11f), 0.8f);
        DOLocalRotate(mainCamera->transform(), Vec3(cone ? 17.0f : 19.0f, 180, 0), 0.8f);
        if (bottle) {
            Transform& b = bottle->transform();
            // Moved 6 units aside and then slid back by the same 6, the bottle ends where it
            // began: from x = 2 it jumps to -4 and returns to 2. The delay of 0.8 seconds equals
            // the length of the camera move.
            b.SetPosition(b.position() - Vec3(6, 0, 0));
            DOMoveX(b, b.position().x + 6, 0.5f).SetDelay(0.8f);
        }
    } else {
        // The turn is relative, so this pitch is added to the camera's current rotation instead of
        // replacing it.
        const float pitch = IsMakePopsicle() ? 26.0f : 32.0f;
        DOLocalRotate(mainCamera->transform(), Vec3(pitch, 0, 0), 0.8f, RotateMode::FastBeyond360)
            .SetRelative();
        // Kept after completion: the topping step plays it backwards.
        DOLocalMove(mainCamera->transform(), Vec3(-0.05f, -1.2f, -2.88f), 0.8f)
            .SetRelative()
            .SetId(G::TWEEN_MAIN_CAMERA_MOVE)
            .SetAutoKill(false);
        if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySfx(audio->closeBox, 0, 1);
        // Kept after completion: closing the mould plays it backwards.
        scene->OpenMouldBase().SetId(G::TWEEN_OPEN_MOULD).SetAutoKill(false);
        DOLocalRotate(scene->mouldController->transform(), Vec3(0, -50, 0), 0.8f, RotateMode::FastBeyond360)
            .SetRelative();
    }
    // Mould taps are accepted in this phase only, so it has to be entered before ChooseMould shows
    // the buttons.
    EnterPhase(GamePhase::ChooseModel);
    StartCoroutine(this, MoveMainLight());
    mubiaoxuegao->SetActive(false);
}

void GameManager::ChooseMould() {
    isWinking = true;
    // They stay hidden until ExitSoildColor activates them again for the hand-over.
    guests->gameObject()->SetActive(false);
    if (GameScene::instance) GameScene::instance->EnterSoildColor();
    openMouldCameraPos = mainCamera->transform().position();
    openMouldCameraRot = mainCamera->transform().eulerAngles();
    tapPanel->targetFoodBg->SetActive(true);
    if (IsMakePopsicle() || IsMakeSnapperBake()) {
        tapPanel->ModelButtons->SetActive(true);
        SetParentActive(tapPanel->modelTips, true);
    }
    // A food without moulds opens its own first choice: the cup (the cone's container) and its tastes.
    if (IsMakeConeIceCream()) {
        ShowMcTaste();
    } else if (!IsMakePopsicle() && !IsMakeSnapperBake() && foodLine && foodLine->openChoice) {
        foodLine->openChoice(*this);
    }
    tapPanel->Level->SetActive(false);
    tapPanel->Coin->SetActive(false);
}

void GameManager::ChooseModelButtonOnClick(int modelType) {
    // One mould per level: a second tap while the first grows is ignored.
    if (gp != GamePhase::ChooseModel || isModelChosen) return;
    // Refused before isModelChosen is set, so a bad index does not use up the level's one choice.
    if (modelType < 0 || modelType > 2) {
        Log::Error("no mould button ", modelType);
        return;
    }
    if (AudioManager* audio = AudioManager::instance.get()) audio->ButtonClickAudio();
    ButtonOnClickCountAd();
    SetParentActive(tapPanel->modelTips, false);
    PlayButtonAnimations(tapPanel->ModelButtons);
    // Set before the coroutine starts, because the phase is not changed here and a second tap
    // during the coroutine's wait would otherwise pass the check above.
    isModelChosen = true;
    StartCoroutine(this, ShowMouldInvoke(modelType));
}

// Carries the pick through to a mould ready for pouring: scores it, creates both halves, reads the
// layout, stores the taste order and places the tips. Each early exit leaves the later steps
// undone, so without a ModelController there are no pour positions, and without a matching level
// there is no new taste order.
Routine GameManager::ShowMouldInvoke(int modelType) {
    auto& store = Store::Get();
    const GameData& gd = *G::dc.gd;
    // Each button's mould id is stored under the same key with the button index appended, so
    // button 2 reads the key ending in "2". Zero stands for no stored id.
    const int pickedId = store.GetInt(G::GAME_MODEL_ID + std::to_string(modelType), 0);
    std::string name;
    name = tapPanel->GetSpriteName(tapPanel->ModelButtons->transform(), modelType);
    if (name.empty()) {
        // The button's picture names the mould; its stored id says the same when the picture is missing.
        if (const ModelBase* picked = gd.foodModelsDict.Get({curTargetFood, pickedId}))
            name = picked->modelName;
    }
    store.SetString(G::GAME_MODEL_NAME, name);
    store.SetInt(G::GAME_MODEL_CUR_ID, pickedId);
    const ModelBase* target = gd.foodModelsDict.Get({curTargetFood, levelData.modelId});
    // The pick is judged by mould name, not by id. If the level's own mould has no record, no pick
    // counts as right.
    const bool right = target && name == target->modelName;
    if (right) {
        // The star is added to the running count that the result sequence reads later, and the
        // separate model result records where it came from.
        store.SetInt(G::GAME_RESULT_STAR, store.GetInt(G::GAME_RESULT_STAR, 0) + 1);
        store.SetInt(G::GAME_RESULT_MODEL, 1);
    }
    const std::string status = right ? "True" : "False";
    const std::string level = std::to_string(Level());
    Event(GameEvent::ChooseModel, GameEvent::LevelValue(Level(), status));
    SDKManager::LogDesignEvent(GameEventName::ChooseModel, {GameEventParameterName::CurrentLevel, level,
                                                            GameEventParameterName::ModelName, name,
                                                            GameEventParameterName::EventStatus, status});

    // The score and events are already recorded at this point; only what the player sees waits.
    co_await WaitForSeconds(0.4f);

    GameScene* scene = GameScene::instance;
    MouldController* holder = scene->mouldController;
    const bool taiyaki = IsMakeSnapperBake();
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySfx(audio->showModel, 0, 1);
    // The name is part of the prefab path, so the button picture and the modelName in the data
    // must both match a prefab name.
    modelObj =
        Instantiate((taiyaki ? "SnapperBakeModelPrefab/" : "ModelPrefab/") + name, &holder->transform());
    if (!modelObj) {
        Log::Error("the mould \"", name, "\" cannot be shown; the level cannot go on");
        co_return;
    }
    Transform& mould = modelObj->transform();
    mould.SetLocalEulerAngles(Vec3(0));
    mould.SetLocalPosition(Vec3(0));
    mould.SetLocalScale(Vec3(kMouldStartScale));
    dianji1->SetActive(true);
    dianji2->SetActive(true);
    // SetInvokeEmitter fires about 0.5 seconds from here: 0.3 of growth and 0.2 of delay. The
    // coroutine does not suspend again, so the controller and pour positions are set before then.
    // Adding a wait below would break that order.
    DOScale(mould, 1.0f, 0.3f).SetEase(Ease::OutCubic).OnComplete([this] {
        Invoke(this, "SetInvokeEmitter", 0.2f, [this] { SetInvokeEmitter(); });
    });
    // The second half hangs under the lid model, or has no parent when there is none. Unlike the
    // first half, it may fail to load without stopping the level.
    Transform* lidModel = holder->libModel ? &holder->libModel->transform() : nullptr;
    modelObjB = Instantiate((taiyaki ? "SnapperBakeModelBPrefab/" : "ModelBPrefab/") + name, lidModel);
    if (modelObjB) {
        Transform& half = modelObjB->transform();
        half.SetLocalEulerAngles(Vec3(0));
        half.SetLocalPosition(Vec3(0));
        half.SetLocalScale(Vec3(kMouldStartScale));
        DOScale(half, 1.0f, 0.3f).SetEase(Ease::OutCubic);
    }

    // These come from the mould the level asks for, also when another was picked; without its
    // record the earlier values remain.
    if (target) {
        emitterSpeeds = target->emitterSpeeds;
        emitterSizes = target->emitterSizes;
        particleScales = target->particleScales;
    }
    std::string layout;
    // From here on the stored ids describe the mould on screen. A right pick uses the level's own
    // ids; a wrong one takes its layout from the picked mould and the last level record in the
    // table that uses it.
    if (right) {
        layout = target->param_;
        store.SetInt(G::GAME_MODEL_CUR_ID, levelData.modelId);
        store.SetInt(G::GAME_CUR_LEVEL_DATA, levelData.id);
    } else {
        if (const ModelBase* picked = gd.foodModelsDict.Get({curTargetFood, pickedId}))
            layout = picked->param_;
        const auto using_ = LevelsUsingModel(curTargetFood, pickedId);
        // When no level uses the picked mould, the stored record id is left as it was.
        if (!using_.empty()) store.SetInt(G::GAME_CUR_LEVEL_DATA, using_.back()->id);
    }

    modelController = modelObj->GetComponent<ModelController>();
    curModelBase = modelController.get();
    if (!modelController) {
        Log::Error("the mould \"", name, "\" has no ModelController; its pours cannot be laid out");
        co_return;
    }
    // A malformed layout gives an empty list here; the tip placement below then falls back to x =
    // 0.
    emitterPosXZ = modelController->SetRegion(layout);
    isFirstChooseWater = true;

    const int curModelId = store.GetInt(G::GAME_MODEL_CUR_ID, 0);
    // Looked up by the id just stored, so after a wrong pick these are levels for the picked
    // mould. An empty list must stop here, because the random pick below indexes into it.
    const auto candidates = LevelsUsingModel(curTargetFood, curModelId);
    if (candidates.empty()) {
        Log::Error("没有在关卡配置中找到对应的模型id 的对应口味", curModelId);
        co_return;
    }
    std::string order;
    // A right pick keeps the level's own order. A wrong one borrows the order of a random level
    // with the same mould, so that the tastes suit the layout on screen.
    if (levelData.modelId == curModelId) {
        order = TasteOrderText(curTargetFood, levelData);
    } else {
        order =
            TasteOrderText(curTargetFood, *candidates[Random::Range(0, static_cast<int>(candidates.size()))]);
    }
    store.SetString(G::GAME_CUR_TASTE, order);

    // The target tastes over their regions.
    const std::vector<std::string> names = HighlightNames(layout);
    const auto orderIds = Split(order, ',');
    Transform* tipsParent = &TasteInstructionParent->transform();
    // Highlight names, taste ids and pour positions are matched by index: with names "a,b" and
    // order "3,5", highlight b shows taste 5 and uses the second pour position. A name without a
    // highlight child is skipped without shifting the others.
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        GameObject* highlight = modelController->Highlight(names[i]);
        if (!highlight) continue;
        if (taiyaki && curTasteTip) break;  // one tip, changed as the pours go, not one per highlight
        GameObject* tip = Instantiate("SpritePrefab/TasteInstruction", tipsParent);
        if (!tip) break;
        auto* instruction = tip->GetComponent<TasteInstructionController>();
        Vec3 offset(0, -174, 0);
        if (taiyaki) {
            curTasteTip = tip;
            SetTasteTip(true);
        } else {
            // Fewer ids than highlights, or an id that is not a number, leaves the tip on screen
            // without setting its icon.
            const auto id = i < static_cast<int>(orderIds.size()) ? ParseInt(orderIds[i]) : std::nullopt;
            const TasteBase* taste = id ? gd.tastesDict.Get({curWaterType, *id}) : nullptr;
            if (instruction && taste) instruction->SetIcon(taste->tasteName);
            const float x = i < static_cast<int>(emitterPosXZ.size()) ? emitterPosXZ[i].x : 0.0f;
            // The tip shifts against the sign of the pour's x: at x = 0.1 the offset is -10 -
            // 23.03 = -33.03.
            offset = Vec3(-10 + x * -230.3f, -124, 0);
        }
        Transform& t = tip->transform();
        // The highlight's world position becomes a screen position with z set to 0. The offset is
        // in the parent's local units, so it must be added after SetPosition, which would
        // otherwise overwrite it.
        const Vec3 screen = mainCamera->WorldToScreenPoint(highlight->transform().position());
        t.SetPosition(Vec3(screen.x, screen.y, 0));
        t.SetLocalPosition(t.localPosition() + offset);
        // The tip starts at zero size so that it grows into view over 0.8 seconds.
        t.SetLocalScale(Vec3(0));
        DOScale(t, 1.0f, 0.8f);
    }
}

// Lights the highlight of the current pour and puts out the others. curEmitterIndex selects the
// name from the layout, so the highlight changes when this runs again after the index has moved.
void GameManager::SetEmitterTagPosition() {
    if (!IsMakePopsicle() && !IsMakeSnapperBake()) return;
    auto& store = Store::Get();
    // Read by the stored current id, so after a wrong pick the names belong to the mould on screen
    // and not to the one the level asked for.
    const ModelBase* model =
        G::dc.gd->foodModelsDict.Get({curTargetFood, store.GetInt(G::GAME_MODEL_CUR_ID, 0)});
    if (!model) {
        Log::Error("当前模具名字为", store.GetString(G::GAME_MODEL_NAME, ""), " 在配置中没有找到");
        return;
    }
    const std::vector<std::string> names = HighlightNames(model->param_);
    // An index past the last name leaves the highlights as they are, so the previous one stays
    // lit.
    if (curEmitterIndex >= static_cast<int>(names.size()) || !modelController ||
        !modelController->gaoliangParent) {
        return;
    }
    for (Transform* child : modelController->gaoliangParent->transform().children()) {
        // Names are compared exactly. If no child matches, all go dark and curGaoLiang still
        // points to the earlier highlight.
        const bool lit = child->gameObject()->name() == names[curEmitterIndex];
        child->gameObject()->SetActive(lit);
        if (lit) curGaoLiang = child->gameObject();
    }
}

}  // namespace df
