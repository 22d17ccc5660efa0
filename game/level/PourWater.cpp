// The taste choice and the pours: a taste button makes a coloured fluid emitter, the pourer slides over
// the next region, and the player holds to pour until the region's pour time is reached.

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/fluid/FluidCollider.h"
#include "engine/fluid/FluidEmitter.h"
#include "engine/fluid/FluidParticleRenderer.h"
#include "engine/fluid/FluidSolver.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/G.h"
#include "game/data/L.h"
#include "game/data/RewardLevelManage.h"
#include "game/foods/McEmitterSetting.h"
#include "game/level/EmitterParentController.h"
#include "game/level/FoodLine.h"
#include "game/foods/McEmitterSetting.h"
#include "game/foods/SpiralCream.h"
#include "game/foods/VoskCurvedLine3D.h"
#include "game/level/GameManager.h"
#include "game/level/ModelController.h"
#include "game/level/TasteInstructionController.h"
#include "game/services/AudioManager.h"
#include "game/services/GameEvent.h"
#include "game/services/GameEventName.h"
#include "game/services/GameEventParameterName.h"
#include "game/services/Haptics.h"
#include "game/services/SDKManager.h"
#include "game/ui/CelebrationController.h"
#include "game/ui/TapPanel.h"
#include "game/world/GameScene.h"

namespace df {

namespace {

// The initializer runs for its side effect: it makes the three methods callable by name.
// InitEmitter mentions the constant so that it counts as used.
const bool kMethodsRegistered = [] {
    Methods::Register("ShowEmitterButtons", &GameManager::ShowEmitterButtons);
    Methods::Register("JudgeIsPlaySoundEffect", &GameManager::JudgeIsPlaySoundEffect);
    Methods::Register("ChooseWaterButtonOnClick", &GameManager::ChooseWaterButtonOnClick);
    return true;
}();

int Level() {
    return Store::Get().GetInt(G::GAME_LEVEL, 1);
}

// A scene without a RewardLevelManage counts as a normal level.
bool IsRewardLevel() {
    return RewardLevelManage::_instance && RewardLevelManage::_instance->isRewardLevel;
}

void SetActive(GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

// Switches the text's parent, so whatever else sits under that parent appears and disappears with
// the text.
void SetParentActive(Text* text, bool active) {
    if (text && text->transform().parent()) text->transform().parent()->gameObject()->SetActive(active);
}

void SetAnimatorEnabled(GameObject* go, bool enabled) {
    if (!go) return;
    if (auto* animator = go->GetComponent<Animator>()) animator->SetEnabled(enabled);
}

bool SameColor(const Color& a, const Color& b) {
    return a == b;
}

// Snapper batters keep their pictures in two folders of their own; every other taste family shares
// the last one. TasteInstructionController::SetIcon makes the same choice, so a new folder has to
// be added in both places.
std::string TasteFolder(WaterType type) {
    if (type == WaterType::SnapperTasteOut) return "SpritePrefab/SnapperTasteOut/";
    if (type == WaterType::SnapperTasteIn) return "SpritePrefab/SnapperTasteIn/";
    return "SpritePrefab/Taste/";
}

}  // namespace

void GameManager::InitEmitter() {
    (void)kMethodsRegistered;
    if (auto* carrier = EmitterParent->gameObject()->GetComponent<EmitterParentController>())
        carrier->OnInit();
}

// --- The taste buttons ---

void GameManager::SetInvokeEmitter() {
    // Opens the first row of a level. Clearing isWaterChosen is what lets ChooseWaterButtonOnClick
    // accept a tap again.
    tapPanel->EmitterButtons->SetActive(true);
    SetParentActive(tapPanel->tasteTips, true);
    tapPanel->InitPopsicleUI(0);
    SetEmitterTagPosition();
    isFirstChooseWater = false;
    isWaterChosen = false;
}

// Brings the taste row back for the next region, or hides it when no region is left.
void GameManager::ShowEmitterButtons() {
    if (IsMakeSnapperBake() && curEmitterIndex == 2) {
        StartCoroutine(this, ChooseWaterButtonOnClickCoro());  // the top batter is the bottom's
        return;
    }
    // emitterPosXZ is the queue of regions still to pour. PourWater drops its front entry once
    // that region has had its time, so an empty queue means the last region is done.
    const bool regionsLeft = !emitterPosXZ.empty();
    if (regionsLeft) SetEmitterTagPosition();
    tapPanel->EmitterButtons->SetActive(regionsLeft);
    SetParentActive(tapPanel->tasteTips, regionsLeft);
    tapPanel->HoldToOpen->SetActive(false);
    if (!regionsLeft) return;
    isWaterChosen = false;
    // The soft-serve machine's levers take the colours of the row that comes back.
    if (McEmitterSetting* machine = McMachine()) {
        for (int i = 0; i < static_cast<int>(emitterColors.size()); ++i) machine->SetCaokongColor(i, emitterColors[i]);
    }
    // The buttons' leave animation shrank and faded them: each is shown again full size, in its colour.
    for (Transform* button : tapPanel->EmitterButtons->transform().children()) {
        button->gameObject()->SetActive(true);
        // The animator goes off before scale and alpha are set; left running, it could write its
        // own values over them. The next accepted tap turns it on again.
        SetAnimatorEnabled(button->gameObject(), false);
        button->SetLocalScale(Vec3(1));
        if (auto* image = button->gameObject()->GetComponent<Image>()) image->color.a = 1;
        if (button->childCount() > 0) {
            if (auto* icon = button->GetChild(0)->gameObject()->GetComponent<Image>()) icon->color.a = 1;
        }
    }
}

// Handles one accepted tap from start to end: it scores the taste, reports it, dresses the pourer,
// creates or colours the source of the pour, and then sends the pourer to the region through
// ChooseWater. The fluid itself starts later, in PourWaterStart.
void GameManager::ChooseWaterButtonOnClick(int colorType) {
    // One taste per region: taps while the pourer is on its way or pouring are ignored.
    if (isWaterChosen || emitterPosXZ.empty()) return;
    // This check and the next come before isWaterChosen is set, so a refused tap leaves the row
    // open for another try.
    if (colorType < 0 || colorType >= static_cast<int>(emitterColors.size())) {
        Log::Error("no taste button ", colorType);
        return;
    }
    if (curEmitterIndex >= static_cast<int>(EmitterTimes.size())) {
        Log::Error("the mould layout has no pour time for pour ", curEmitterIndex + 1);
        return;
    }
    isWaterChosen = true;
    auto& store = Store::Get();
    const GameData& gd = *G::dc.gd;

    // The cone's upper limit is the level's own (set at level start, lowered per new colour).
    if (!IsMakeConeIceCream()) AddWaterMaxTime = EmitterTimes[curEmitterIndex] * 1.4f;
    // Under the second ad plan this tap is counted and may bring up an interstitial; under the
    // first plan the call does nothing.
    ButtonOnClickCountAd();
    SetParentActive(tapPanel->tasteTips, false);
    for (Transform* child : tapPanel->EmitterButtons->transform().children()) {
        SetAnimatorEnabled(child->gameObject(), true);
    }

    // The button's taste name was saved under the key prefix plus the button index, so button 2
    // reads the prefix followed by "2". A missing name is logged and the tap still goes on.
    const std::string name = store.GetString(G::GAME_TASTE_WATER + std::to_string(colorType), "");
    if (name.empty()) Log::Error("没有保存该口味的名字");

    // The taste ids the level asks for, in pouring order, so that curEmitterIndex can index them.
    // The snapper has three pours but two tastes: the outer batter comes first and again last,
    // with the filling between.
    std::vector<int> order;
    if (IsMakeSnapperBake()) {
        if (curEmitterIndex == 0) store.SetString(G::SNAPPER_BAKE_TASTE_OUT, name);
        if (curEmitterIndex == 1) store.SetString(G::SNAPPER_BAKE_TASTE_IN, name);
        order = {levelData.tasteOut, levelData.tasteIn, levelData.tasteOut};
    } else if (const std::vector<int>* orders = levelData.TasteOrders()) {
        order = *orders;
    }
    // The lookup needs the taste family as well as the name. If it fails, pickedTasteColor keeps
    // its previous value.
    if (const TasteBase* picked = gd.tastesDictByName.Get({curWaterType, name})) {
        pickedTasteColor = picked->tasteColor;
    } else {
        Log::Error("no taste named \"", name, "\" in ", ToString(curWaterType));
    }

    // Tastes count only in the level's own mould.
    std::string status = "ModelError";
    // With any other mould the status stays "ModelError" and neither the taste count nor the star
    // changes.
    if (store.GetInt(G::GAME_RESULT_MODEL, 0) == 1) {
        // A pour beyond the end of the order has no target and is reported as "Fail".
        const TasteBase* target = curEmitterIndex < static_cast<int>(order.size())
                                      ? gd.tastesDict.Get({curWaterType, order[curEmitterIndex]})
                                      : nullptr;
        if (target && target->tasteName == name) {
            ++correctWaterCount;
            store.SetInt(G::Game_RESULT_TASTE, store.GetInt(G::Game_RESULT_TASTE, 0) + 1);
            // The star needs every pour to be right. Counting from 0 with an order of two tastes,
            // two right picks reach 2 and give one star, while one miss leaves the count at 1 and
            // gives none.
            if (correctWaterCount == static_cast<int>(order.size())) {
                store.SetInt(G::GAME_RESULT_STAR, store.GetInt(G::GAME_RESULT_STAR, 0) + 1);
            }
            status = "True";
        } else {
            status = "Fail";
        }
    }
    Event(GameEvent::AreaTaste, GameEvent::LevelValue(Level(), status));
    SDKManager::LogDesignEvent(
        GameEventName::AreaTaste,
        {GameEventParameterName::CurrentLevel, std::to_string(Level()), GameEventParameterName::AreaTag,
         std::to_string(curEmitterIndex + 1), GameEventParameterName::TasteName, name,
         GameEventParameterName::EventStatus, status});

    // The bottle gets the label of the chosen taste. If the renderer, its material or the texture
    // is missing, the old label stays.
    if (IsMakePopsicle() && bottle) {
        auto* renderer = bottle->GetComponentInChildren<Renderer>(true);
        auto label = Resources::Load<Texture2D>("SpritePrefab/BottleTexture/" + name);
        if (renderer && renderer->material() && label) renderer->material()->SetMainTexture(label);
    }
    const std::string iconPath = TasteFolder(curWaterType) + name;
    if (IsMakePopsicle() || IsMakeSnapperBake()) {
        if (auto sprite = Resources::Load<Sprite>(iconPath); sprite && quadEmitter) {
            quadEmitter->SetMainTexture(sprite->texture);
        }
        InitEmitter();
    }
    tapPanel->SettingTasteTipIcon(iconPath);
    if (foodLine && foodLine->pour.chosen) foodLine->pour.chosen(*this, colorType);

    if (AudioManager* audio = AudioManager::instance.get()) audio->ButtonClickAudio();
    // The level waits in this phase until ChooseWaterDone enters the pouring phase.
    EnterPhase(GamePhase::Waiting);
    // The cone has no fluid emitter here: its machine squeezes out a curved line, so the machine
    // is coloured instead. SetEmitterColor is skipped, which is why the two per-pour resets it
    // would do are repeated in this branch.
    if (IsMakeConeIceCream()) {
        isCanNextWater = false;
        pourTime = 0;
        McEmitterSetting* machine = ConeMachine();
        const VoskCurvedLine3D* tube =
            machine && machine->spiralCream ? machine->spiralCream->GetCurvedLine() : nullptr;
        if (machine) machine->SetColor(emitterColors[colorType], tube ? tube->max_length : 0.0f);
    } else {
        SetEmitterColor(emitterColors[colorType]);
    }
    // PourWater reads the last entry as the colour now being poured, so it must be added before
    // the pour can start.
    pickedColors.push_back(emitterColors[colorType]);
    curColorType = colorType;
    // Comes after the emitter is ready, because for the soft-serve foods ChooseWater calls
    // ChooseWaterDone at once and the pouring phase begins inside this call.
    ChooseWater();
    tapPanel->TasteTipsGroupShow(true);
    tapPanel->SettingTastTipFillValue(0);
}

// Makes the emitter for one pour under the pourer's outlet and leaves it idle, with its colour,
// particle pool and solver set. PourWaterStart later gives it speed and width and switches it on.
void GameManager::SetEmitterColor(Color color) {
    emittersColorLst.push_back(color);
    GameObject* pourer = bottle;
    // On the soft-serve machine the outlet hangs under the bottle's first child, not under the
    // bottle itself.
    if ((IsMakeMcFlurry() || IsMakeConeIceCream()) && bottle && bottle->transform().childCount() > 0) {
        pourer = bottle->transform().GetChild(0)->gameObject();
    }
    Transform* outlet = pourer ? pourer->transform().Find("EmitterOutlet") : nullptr;
    EmitterOutlet = outlet ? outlet->gameObject() : nullptr;
    if (!EmitterOutlet) {
        Log::Error("the pourer has no EmitterOutlet; the pour cannot start");
        return;
    }
    GameObject* made = Instantiate(IsMakeMcFlurry() ? "EmitterPrefab/McEmitter" : "EmitterPrefab/Emitter",
                                   &EmitterOutlet->transform());
    auto* emitter = made ? made->GetComponent<FluidEmitter>() : nullptr;
    if (!emitter) {
        Log::Error("the emitter template has no FluidEmitter; the pour cannot start");
        if (made) Destroy(made);
        return;
    }
    // Emits nothing until the pour starts.
    made->SetActive(false);
    // JudgeIsPlaySoundEffect takes a speed above 0 as the sign of a running pour, so an idle
    // emitter must stay at 0.
    emitter->speed = 0;
    // An index past the end of the list reuses the last entry: with three entries, index 3 reads
    // the third.
    const int index = std::clamp(curEmitterIndex, 0, static_cast<int>(EmitterNums.size()) - 1);
    emitter->particleCount = IsMakeMcFlurry() ? 500 : (EmitterNums.empty() ? 280 : EmitterNums[index]);
    emitter->SetSolver(os);
    if (auto* renderer = made->GetComponent<FluidParticleRenderer>()) {
        renderer->particleColor = color;
        // Renderers of earlier pours stay in OPRS, and the camera gets the whole list again each
        // time, so fluid already poured stays in view beside the new.
        OPRS.push_back(renderer);
    }
    if (GameScene::instance) GameScene::instance->MainCameraAddParticle(OPRS);
    if (IsMakeSnapperBake()) SnapperBakeEmitter(*made, color);
    curEmitter = emitter;
    curEmitters.push_back(emitter);
    // The time restarts only with a new emitter. Letting go and holding again continues the same
    // pour, so PourWaterStart must not reset it.
    pourTime = 0;
    isCanNextWater = false;
    for (const auto& material : {EmitterColor, PopsicleColor, GrooveColor}) {
        if (material) material->SetColor(color);
    }
    if (foodLine && foodLine->pour.emitterMade) foodLine->pour.emitterMade(*this);
}

// Brings the pourer over the next region and ends in ChooseWaterDone, at once for the soft-serve
// foods or after a 0.3 second slide for the others. The snapper has its own route.
void GameManager::ChooseWater() {
    if (IsMakeSnapperBake()) return ChooseSnapperBakeWater();
    // The soft-serve machine pours where it stands.
    if (IsMakeMcFlurry() || IsMakeConeIceCream()) {
        ChooseWaterDone();
        return;
    }
    if (emitterPosXZ.empty()) return;
    // Only x and z come from the region; the carrier keeps its present height. The entry stays in
    // the queue until PourWater has seen the region's time pass.
    const Vec2 xz = emitterPosXZ.front();
    const Vec3 target(xz.x, EmitterParent->localPosition().y, xz.y);
    // Kept after completion: the end of the pour plays it backwards.
    DOLocalMove(*EmitterParent, target, 0.3f)
        .SetEase(Ease::Linear)
        .SetAutoKill(false)
        .SetId(G::TWEEN_CHOOSE_WATER)
        .OnComplete([this] { ChooseWaterDone(); });
}

// The pourer is in place: resets the flags of the pour and enters the phase in which the player
// can hold.
void GameManager::ChooseWaterDone() {
    // The taiyaki's third batter is chosen by itself: no row for it.
    if (!(IsMakeSnapperBake() && curEmitterIndex >= 2)) tapPanel->InitPopsicleUI(std::min(2, curEmitterIndex + 1));
    // While this is false PourWater adds no time. PourWaterStart sets it when the fluid really
    // starts, so waiting before the first hold costs nothing.
    isFirstPourWater = false;
    isFirstChooseWater = false;
    if (beAddedColorLst.size() != 3) isFinishPour = false;
    // The curve radii go to the machine before the phase changes, so the cone phase starts with
    // the level's own shape.
    if (IsMakeConeIceCream()) {
        McEmitterSetting* machine = ConeMachine();
        const ConeIceCreamCurve* curve = G::dc.gd->coneIceCreamCurveDict.Get(levelData.coneIceCreamCurveDatas);
        if (machine && machine->spiralCream && curve) machine->spiralCream->SetRadius(curve->curveDatas);
        EnterPhase(GamePhase::MakeCurveConeIceCream);
    } else {
        EnterPhase(GamePhase::PourWater);
    }
    tapPanel->ShowHoldToSqueeze();
}

// Shows the level's wanted taste for the outer batter or the filling. A missing tip object or an
// unknown taste leaves the icon as it is.
void GameManager::SetTasteTip(bool isTasteOut) {
    if (!curTasteTip) return;
    const int id = isTasteOut ? levelData.tasteOut : levelData.tasteIn;
    const TasteBase* taste = G::dc.gd->tastesDict.Get({curWaterType, id});
    auto* tip = curTasteTip->GetComponent<TasteInstructionController>();
    if (tip && taste) tip->SetIcon(taste->tasteName);
}

// --- The pour ---

void GameManager::PourWaterStart() {
    // Start of a hold, which can happen several times in one pour. Effects and food hooks run on
    // each hold; the emitter is set up again from the same data and continues with the time
    // already counted.
    if (IsRewardLevel()) goldCoinShowerFx->SetActive(true);
    ClickCoinFxShow();
    SetAnimatorEnabled(bottle, true);
    tapPanel->HoldToOpen->SetActive(false);
    tapPanel->EmitterTagEnable(false);
    if (IsMakePopsicle()) SetActive(curGaoLiang, false);
    if (foodLine && foodLine->pour.start) foodLine->pour.start(*this);
    if (IsMakeSnapperBake()) SnapperBakePourStart();
    // Once pourTime is past the upper limit, a further hold lets no more fluid out.
    if (curEmitter && pourTime <= AddWaterMaxTime) {
        const auto& gd = *G::dc.gd;
        const float globalSpeed = gd.userControl.globalEmitterSpeed;
        const float globalSize = gd.userControl.globalEmitterSize;
        const float globalScale = gd.userControl.globalParticleScale;
        // If the player picked another mould than the level's, the pour follows that mould's
        // speeds, sizes and scales. An id of 0, or one missing from the dictionary, keeps the
        // level's lists.
        const int picked = Store::Get().GetInt(G::GAME_MODEL_CUR_ID, 0);
        const std::vector<float>*speeds = &emitterSpeeds, *sizes = &emitterSizes, *scales = &particleScales;
        if (picked != 0 && picked != levelData.modelId) {
            if (const ModelBase* model = gd.foodModelsDict.Get({curTargetFood, picked})) {
                speeds = &model->emitterSpeeds;
                sizes = &model->emitterSizes;
                scales = &model->particleScales;
            }
        }
        const float particleRadius = os->simulation().committedSettings().particleRadius;
        if (IsMakeMcFlurry()) {
            curEmitter->speed = 3;
            // A disk of 0.2 would empty the machine's pool in a fraction of a second: three quarters of a
            // spacing lets two or three particles through a layer, so the pool lasts most of the pour.
            curEmitter->diskRadius = std::min(0.2f, 1.5f * particleRadius);
        } else {
            curEmitter->speed = ModelBase::PerRegion(*speeds, curEmitterIndex, globalSpeed);
            // A region without a pour time gives 0, and PourDiskRadius then returns the radius
            // from the data unchanged.
            const float T = curEmitterIndex < static_cast<int>(EmitterTimes.size())
                                ? EmitterTimes[curEmitterIndex]
                                : 0.0f;
            curEmitter->diskRadius =
                PourDiskRadius(ModelBase::PerRegion(*sizes, curEmitterIndex, globalSize),
                               curEmitter->particleCount, T, curEmitter->speed, particleRadius);
        }
        if (auto* renderer = curEmitter->GetComponent<FluidParticleRenderer>()) {
            renderer->radiusScale =
                IsMakeMcFlurry() ? 1.5f : ModelBase::PerRegion(*scales, curEmitterIndex, globalScale);
        }
        // Switched on after speed, disk and particle scale are set, so the first particles already
        // leave with the right values.
        curEmitter->gameObject()->SetActive(true);
        isFirstPourWater = true;
    }
    // The check comes a tenth of a second later. If the player has let go by then, PourWaterUp has
    // set the speed to 0 and a mere tap makes no squeeze sound.
    Invoke(this, "JudgeIsPlaySoundEffect", 0.1f, [this] { JudgeIsPlaySoundEffect(); });
}

void GameManager::JudgeIsPlaySoundEffect() {
    if (!curEmitter || curEmitter->speed <= 0) return;
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySfx(AudioEffectGroup::Squeeze, 0, 1);
}

// One frame of the pouring phase. With T = 2 the limit starts at 2 * 1.4 = 2.8 seconds: past 2 the
// region counts as filled, a new colour lowers the limit to 2.65, and past 2.65 the pour ends by
// itself.
void GameManager::PourWater() {
    if (curEmitterIndex >= static_cast<int>(EmitterTimes.size())) return;
    const float T = EmitterTimes[curEmitterIndex];
    if (isFirstPourWater) {
        const float dt = Time::deltaTime();
        emitterTimer += dt;
        pourTime += dt;
        // The bar stands at 0.85 when the pour time is reached and is full at about 1.18 times T.
        // For T = 2 that is 0.85 at 2 seconds and 1 at about 2.35.
        if (T > 0) tapPanel->SettingTastTipFillValue(pourTime / (T * 100 / 85));
        // Gives a haptic pulse each time more than duration seconds of pouring have gone by.
        timer += dt;
        if (timer > duration) {
            Haptics::Feedback(0.5f);
            timer = 0;
        }
        ClickCoinFxShow();
        if (foodLine && foodLine->pour.pouring) foodLine->pour.pouring(*this);
    }
    ClickCoinFxFollow();
    if (IsMakeSnapperBake()) SnapperBakeFollowLoop();

    // A limit above T leaves a span in which the player may stop. A limit equal to T has no such
    // span, and the last branch closes the pour.
    if (AddWaterMaxTime > T) {
        if (pourTime > AddWaterMaxTime) {
            PourWaterUp();
            // PourWaterUp may have moved curEmitterIndex on, so the rest of this frame must not
            // run with the old T.
            return;
        }
        // isCanNextWater makes this happen once per pour. Without it every further frame past T
        // would drop another region from the queue.
        if (!isCanNextWater && pourTime > T && !emitterPosXZ.empty()) {
            isCanNextWater = true;
            emitterPosXZ.erase(emitterPosXZ.begin());
            const bool pouring = gp == GamePhase::PourWater || gp == GamePhase::MakeCurveConeIceCream;
            // True only when the region just filled was the last one.
            tapPanel->toAddSeasoning(emitterPosXZ.empty() && pouring);
            goldCoinShowerFx->SetActive(false);
            HideClickCoinFx();
            // The colour being poured: the buttons' colours already belong to the next region's row.
            const Color chosen = pickedColors.empty() ? emitterColors[curColorType] : pickedColors.back();
            // Exact comparison is enough because the colours are copies of the same button values.
            const bool counted = std::any_of(beAddedColorLst.begin(), beAddedColorLst.end(),
                                             [&](const Color& c) { return SameColor(c, chosen); });
            if (!counted) {
                // Each distinct colour shortens the limit once.
                beAddedColorLst.push_back(chosen);
                // The cone's limit is not set again at each tap, so its reductions add up: three
                // different colours take off 0.45 seconds in all. For other foods the next tap
                // computes the limit afresh.
                AddWaterMaxTime -= 0.15f;
            }
        }
    } else if (AddWaterMaxTime < T) {
        Log::Error("配置时间的最大值小于最小值");
    } else if (pourTime > T && !isFinishPour) {
        // The pour ends by itself at T here, with no margin and no grade picture. isFinishPour
        // keeps the following frames from closing the same pour again.
        if (!emitterPosXZ.empty()) emitterPosXZ.erase(emitterPosXZ.begin());
        isFinishPour = true;
        if (curEmitter) curEmitter->speed = 0;
        EnterCloseMould(false);
        if (!isFirstChooseWater && curEmitterIndex < 3) ++curEmitterIndex;
    }
}

// Ends a hold. If the region has had more than its pour time, the pour is closed, graded and the
// index moves on; otherwise everything stays ready for another hold.
void GameManager::PourWaterUp() {
    goldCoinShowerFx->SetActive(false);
    HideClickCoinFx();
    SetAnimatorEnabled(bottle, false);
    // The food's hook runs before the speed is cleared, so it still finds the emitter as it was
    // during the pour.
    if (foodLine && foodLine->pour.end) foodLine->pour.end(*this);
    if (curEmitter) curEmitter->speed = 0;
    const float T =
        curEmitterIndex < static_cast<int>(EmitterTimes.size()) ? EmitterTimes[curEmitterIndex] : 0.0f;
    if (IsMakeSnapperBake()) SnapperBakePourUp(pourTime > T);
    // Exactly T is still too little, matching the strict comparison in PourWater.
    if (pourTime <= T) {
        // Not enough yet: the next hold goes on with the same emitter.
        tapPanel->HoldToOpen->SetActive(true);
        return;
    }
    tapPanel->TasteTipsGroupShow(false);
    EnterCloseMould(false);
    // The grade reads the pour time at curEmitterIndex, so the picture must be made before the
    // index is raised below.
    CreatPictureByValue();
    if (!isFirstChooseWater) ++curEmitterIndex;
}

// Turns pouring time into a whole grade from 0 to 100. With emitterTime = 2, a pour of 2.2 seconds
// gives 93.5, cut to 93, and 2.4 seconds would give 102 and is capped at 100. A region with no
// required time gets full marks.
int GameManager::PourGrade(float pourTime, float emitterTime) {
    if (emitterTime <= 0) return 100;
    // pourTime / (T * 100 / 85) * 100, written so that exactly T gives 85.
    return static_cast<int>(std::min(pourTime * 85.0f / emitterTime, 100.0f));
}

float GameManager::PourDiskRadius(float dataRadius, int particleCount, float pourTime, float speed,
                                  float particleRadius) {
    // Zero in these values would mean a division by zero or no spacing at all, so the data radius
    // is kept.
    if (pourTime <= 0 || speed <= 0 || particleRadius <= 0) return dataRadius;
    // Layers leave one particle spacing apart; so many particles a layer empty the pool in pourTime.
    const float spacing = 2 * particleRadius;
    const float perLayer = std::max(1.0f, static_cast<float>(particleCount) * spacing / (pourTime * speed));
    // Narrower than one spacing the disk lets a single particle through a layer, too thin a stream.
    const float paced = std::max(spacing, spacing * std::sqrt(perLayer / 3.14159265f));
    // The data radius is the upper bound: pacing can make the stream thinner, never wider.
    return std::min(dataRadius, paced);
}

// Shows the celebration picture for the pour that is ending. If the template cannot be made, play
// goes on without it.
void GameManager::CreatPictureByValue() {
    const float T =
        curEmitterIndex < static_cast<int>(EmitterTimes.size()) ? EmitterTimes[curEmitterIndex] : 0.0f;
    GameObject* title = Instantiate("SpritePrefab/CelebrationText", &tapPanel->transform());
    if (!title) return;
    if (auto* celebration = title->GetComponent<CelebrationController>()) {
        celebration->CreatPictureByValue(PourGrade(pourTime, T));
    }
}

void GameManager::DestoryEmitters() {
    for (FluidEmitter* emitter : curEmitters) {
        if (emitter) Destroy(emitter->gameObject());
    }
    // The destroyed emitters must not be reached again (a second call, the camera's list).
    curEmitters.clear();
    OPRS.clear();
    curEmitter = nullptr;
    // The camera is handed the emptied list, so it stops drawing renderers that are about to go.
    if (GameScene::instance) GameScene::instance->MainCameraAddParticle(OPRS);
}

// --- The reward level's coin sparkle ---

void GameManager::ClickCoinFxShow() {
    // PourWaterStart and PourWater both call this, and it adds the frame time on each call. The
    // sparkle restarts only after more than clickCoinFxDuration has built up.
    if (!IsRewardLevel()) return;
    clickCoinFxTime += Time::deltaTime();
    if (clickCoinFxTime <= clickCoinFxDuration) return;
    // Moved to the finger before it is shown, so it does not flash at its last place.
    ClickCoinFxFollow();
    click_coinFx->SetActive(true);
    if (auto* fx = click_coinFx->GetComponent<ParticleEffect>()) fx->Play();
    clickCoinFxTime = 0;
}

// Keeps the sparkle under the finger between restarts; outside reward levels it does nothing.
void GameManager::ClickCoinFxFollow() {
    if (!IsRewardLevel() || !userInput) return;
    const Vec2 finger = userInput->GetScreenPos();
    click_coinFx->transform().SetPosition(Vec3(finger.x, finger.y, 0));
}

void GameManager::HideClickCoinFx() {
    click_coinFx->SetActive(false);
}

// --- Fluid contacts ---

void GameManager::Solve_OnCollision(FluidSolver& solver, const std::vector<FluidContact>& contacts) {
    const int toppings = Layers::NameToLayer("McSeasoning");  // once a step: a pour reports thousands
    for (const FluidContact& contact : contacts) {
        // Contacts with a gap of 0.01 or more are near misses and do not count as touching.
        if (contact.distance >= 0.01f) continue;
        FluidCollider* owner = solver.ColliderOwner(contact.collider);
        if (!owner) continue;
        // The popsicle body is tagged "test" while it is lowered into the chocolate.
        if (owner->gameObject()->CompareTag("test")) {
            Store::Get().SetInt(G::GAME_SAUCE_TOUCH, 1);
            // isSqueeze limits the sound to the first touch. Once it is set, a contact with the
            // tagged body ends the handling of this step's contacts.
            if (isSqueeze) return;
            isSqueeze = true;
            if (AudioManager* audio = AudioManager::instance.get())
                audio->PlaySfx(AudioEffectGroup::Squeeze, 0, 1);
        }
        // A bottle topping that reaches the soft ice sticks to it.
        if (toppings >= 0 && owner->gameObject()->layer() == toppings) PushMcSeasoning(*owner->gameObject());
    }
}

}  // namespace df
