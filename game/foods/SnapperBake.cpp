// The taiyaki's own steps of the level controller: its pieces of the pours (batter, filling, batter),
// the bake on the cooktop, the cake built from the chosen batter and filling, the cut and the plate
// that carries the halves to the guest.

#include <algorithm>
#include <cstdio>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/fluid/FluidEmitter.h"
#include "engine/fluid/FluidParticleRenderer.h"
#include "engine/fluid/FluidSolver.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sliceable.h"
#include "engine/render/Texture2D.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Tween.h"
#include "game/data/G.h"
#include "game/foods/ProceduralTexture.h"
#include "game/foods/SnapperBakeRules.h"
#include "game/foods/SnapperBakeSetting.h"
#include "game/level/EmitterEnhancer.h"
#include "game/level/GameManager.h"
#include "game/level/ModelController.h"
#include "game/level/MouldController.h"
#include "game/services/AudioManager.h"
#include "game/services/GameEventName.h"
#include "game/services/GameEventParameterName.h"
#include "game/services/SDKManager.h"
#include "game/ui/TapPanel.h"
#include "game/world/GameScene.h"
#include "game/world/Guest.h"

namespace df {

namespace {

constexpr float kAutoChoiceDelay = 0.5f;
// Seconds between two hidden filling particles, so at most 20 vanish per second and 100 of them
// take about five seconds.
constexpr float kFillingHideStep = 0.05f;
const Vec3 kJugAway(-10, 8.5f, 1.4f);

// Null while no audio manager exists, so callers test the result before they play or stop
// anything.
AudioManager* Audio() {
    return AudioManager::instance.get();
}

void SetActive(GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

// The shake animator doubles as the fire's on/off flag: SnapperBakeFireUp enables it,
// SnapperBakeFireDown disables it and SnapperBakeHeat reads it. Null when the scene, its mould
// controller or the animator is absent.
Animator* ShakeAnimator() {
    GameScene* scene = GameScene::instance;
    return scene && scene->mouldController ? scene->mouldController->shakeAni : nullptr;
}

// Seconds as the bake's analytics value: a decimal number.
std::string BakeSeconds(float seconds) {
    // Rounds to three decimals, then swaps the first point for the game's separator: 12.3456
    // becomes "12.346", or "12,346" if the separator is a comma. snprintf cuts off text that would
    // overflow the buffer.
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(seconds));
    std::string out = text;
    if (const auto dot = out.find('.'); dot != std::string::npos) out.replace(dot, 1, G::DecimalSeparator());
    return out;
}

}  // namespace

// Goes through the handle, so the result is null once the parent object is gone; ShowSnapperBake
// tests for that before it touches the halves.
Transform* GameManager::GetSnapperBakeParent() const {
    GameObject* parent = snapperBakeParent.get();
    return parent ? &parent->transform() : nullptr;
}

// --- The pours ---

void GameManager::SnapperBakeEmitter(GameObject& emitter, const Color& color) {
    // The filling is thicker than the batter.
    if (curEmitterIndex == 1) {
        if (auto* enhancer = emitter.GetComponent<EmitterEnhancer>()) enhancer->ReplaceEmitterMaterial();
    }
    if (bottle) {
        auto* renderer = bottle->GetComponentInChildren<Renderer>(true);
        if (renderer && renderer->material()) renderer->material()->SetColor("_Color", color);
    }
}

// Moves the emitter over the first pour point and flips the taste type. Any type other than
// SnapperTasteOut becomes SnapperTasteOut, so successive calls give out, in, out, which matches
// batter, filling, batter. An extra call would put the types out of step with the pours.
void GameManager::ChooseSnapperBakeWater() {
    if (!EmitterParent || emitterPosXZ.empty()) return;
    const Vec2 xz = emitterPosXZ.front();
    // The pour point holds just x and z; the emitter keeps its own height.
    EmitterParent->SetLocalPosition(Vec3(xz.x, EmitterParent->localPosition().y, xz.y));
    curWaterType =
        curWaterType == WaterType::SnapperTasteOut ? WaterType::SnapperTasteIn : WaterType::SnapperTasteOut;
    ChooseWaterDone();
}

// Presses the batter's button on the player's behalf. After a short delay it compares the saved
// crust with the three stored taste slots and clicks the first match, so with duplicates the
// lowest index wins.
Routine GameManager::ChooseWaterButtonOnClickCoro() {
    co_await WaitForSeconds(kAutoChoiceDelay);
    auto& store = Store::Get();
    const std::string crust = store.GetString(G::SNAPPER_BAKE_TASTE_OUT, "");
    isWaterChosen = false;
    for (int i = 0; i < 3; ++i) {
        if (store.GetString(G::GAME_TASTE_WATER + std::to_string(i), "") == crust) {
            ChooseWaterButtonOnClick(i);
            co_return;
        }
    }
    // The row always holds the first crust on this step; should it not, the level goes on with it
    // rather than waiting for a choice nobody can make.
    Log::Warning("no taste button holds the batter \"", crust, "\"; the top batter is poured all the same");
    // Slot 0 is rewritten before its button is clicked, so that the stored taste and the pressed
    // button agree.
    store.SetString(G::GAME_TASTE_WATER + std::string("0"), crust);
    ChooseWaterButtonOnClick(0);
}

// Takes the filling away one particle at a time while the last batter is poured. The position
// lives in the member particleIndex and not in the coroutine, so after SnapperBakePourUp stops it,
// a new start goes on from the same particle.
Routine GameManager::HideEmitterParticle() {
    for (;;) {
        // The solver and its actors are looked up again on each pass, because either may have
        // changed during the wait; no reference into them is kept across the co_await.
        FluidSolver* solver = os;
        if (!solver || solver->actors().size() < 2) co_return;
        const std::vector<int>& filling = solver->actors()[1].particleIndices;
        // With three particles, passes one to three hide indices 0, 1 and 2; the fourth finds 3 >=
        // 3, removes the filling's emitter and ends.
        if (particleIndex >= static_cast<int>(filling.size())) {
            if (FluidEmitter* emitter = solver->ActorEmitter(1)) ForgetEmitter(*emitter);
            co_return;
        }
        solver->SetParticleActive(filling[static_cast<std::size_t>(particleIndex)], false);
        ++particleIndex;
        co_await WaitForSeconds(kFillingHideStep);
    }
}

void GameManager::ForgetEmitter(FluidEmitter& emitter) {
    // Nothing may reach it once it is gone: the level's lists and the camera's.
    curEmitters.erase(std::remove(curEmitters.begin(), curEmitters.end(), &emitter), curEmitters.end());
    // The renderer is found through the emitter, so this has to come before the Destroy below. An
    // emitter or renderer that is not in its list leaves that list unchanged.
    if (auto* renderer = emitter.GetComponent<FluidParticleRenderer>())
        OPRS.erase(std::remove(OPRS.begin(), OPRS.end(), renderer), OPRS.end());
    if (curEmitter == &emitter) curEmitter = nullptr;
    // Sent after the erase, so the camera receives the list without the renderer that is about to
    // go.
    if (GameScene::instance) GameScene::instance->MainCameraAddParticle(OPRS);
    Destroy(emitter.gameObject());
}

// Index 2 is the second batter pour, the one that covers the filling, so hiding starts there. The
// coroutine is kept in co for SnapperBakePourUp to stop.
void GameManager::SnapperBakePourStart() {
    if (modelController) SetActive(modelController->gaoliangParent, false);
    if (curEmitterIndex == 2) co = StartCoroutine(this, HideEmitterParticle());
}

// The first pour, index 0, does not follow the loop path. Later pours do, as long as the bottle
// has an animator and it is enabled.
void GameManager::SnapperBakeFollowLoop() {
    if (curEmitterIndex < 1 || !modelController || !EmitterParent || !bottle) return;
    auto* animator = bottle->GetComponent<Animator>();
    if (animator && animator->enabled()) modelController->MoveLoopPath(*EmitterParent);
}

void GameManager::SnapperBakePourUp(bool finished) {
    // Stops the hiding even when the pour is merely interrupted; the taste tip changes only after
    // a finished pour.
    StopCoroutine(co);
    if (!finished) return;
    // The tip over the mould shows the other half of the cake next.
    SetTasteTip(curWaterType == WaterType::SnapperTasteOut);
    // No half is left to show after the last pour. This comes after SetTasteTip so that the tip
    // ends up hidden.
    if (curEmitterIndex >= 2) SetActive(curTasteTip, false);
}

// --- The bake ---

void GameManager::SnapperBakeToCooktop() {
    GameScene* scene = GameScene::instance;
    if (scene) {
        scene->BakeMouldMoveToCooktop();
        scene->ToggleCooktopFireFx(true);
        scene->SetCooktopProgress(0);
    }
    if (tapPanel) SetActive(tapPanel->targetFoodBg, false);
}

// Starts a single sound and a looping one; SnapperBakeFireDown must stop both, each with its
// matching call.
void GameManager::SnapperBakeFireUp() {
    if (AudioManager* audio = Audio()) {
        audio->PlaySfx(audio->smallFire1);
        audio->PlayLoopSfx(audio->smallFire2);
    }
    if (Animator* shake = ShakeAnimator()) shake->SetEnabled(true);
}

// FreezeStart runs only if the shake animator exists and is off, so calls made while the fire is
// already on do not start it again. The hold-to-heat display is switched off in either case.
void GameManager::SnapperBakeHeat() {
    if (Animator* shake = ShakeAnimator(); shake && !shake->enabled()) FreezeStart();
    if (tapPanel) tapPanel->ToggleHoldToHeat(false);
}

void GameManager::SnapperBakeFireDown() {
    if (Animator* shake = ShakeAnimator()) shake->SetEnabled(false);
    if (AudioManager* audio = Audio()) {
        audio->StopSfx(audio->smallFire1);
        audio->StopLoopSfx(audio->smallFire2);
    }
}

// --- The cake ---

void GameManager::CreateSnapperBake() {
    // Builds the cake from the saved mould, tastes and degree of baking, then sends the mould back
    // with the texture for the cut face. The analytics event goes out first, so it is logged even
    // if the cake cannot be created.
    auto& store = Store::Get();
    const GameData& gd = *G::dc.gd;
    SDKManager::LogDesignEvent(GameEventName::OpenMould,
                               {GameEventParameterName::CurrentLevel, std::to_string(store.GetInt(G::GAME_LEVEL, 1)),
                                GameEventParameterName::SnapperBakeTime, BakeSeconds(openMouldTimer)});
    const std::string modelName = store.GetString(G::GAME_MODEL_NAME, "");
    GameObject* cake = Instantiate(SnapperBakeRules::CakeTemplatePath(modelName), GetSnapperBakeParent());
    // Nothing below runs without a cake: curSnapperBake keeps its old value and the mould is not
    // sent back.
    if (!cake) {
        Log::Error("no cake for the fish mould \"", modelName, "\"; the level cannot go on");
        return;
    }
    // SliceSnapperBake and the uncut path of ShowSnapperBake work on this handle, so creation has
    // to come before both.
    curSnapperBake = cake;
    if (auto* setting = cake->GetComponent<SnapperBakeSetting>()) setting->PlayReQiFx();

    const std::string outName = store.GetString(G::SNAPPER_BAKE_TASTE_OUT, "");
    const std::string inName = store.GetString(G::SNAPPER_BAKE_TASTE_IN, "");
    const SnapperBakeColors colors = SnapperBakeRules::Colors(gd, outName, inName);
    // Missing colours are reported but do not stop the level; the crust and the section texture
    // are still made from what Colors returned.
    if (!colors.complete()) {
        const auto& t = colors.texts;
        Log::Warning("OUT mixColor1Base : ", t[0], "  OUT mixColor2Shadow : ", t[1], "  OUT sectionColor : ", t[2],
                     " IN sectionColor : ", t[3], "  IN   mixColor2Shadow : ", t[4]);
        Log::Error("这个外皮", outName, "或内陷口味", inName, "的颜色缺失");
    }
    auto* renderer = cake->GetComponent<Renderer>();
    if (MaterialPtr crust = renderer ? renderer->material() : nullptr) {
        // The degree of baking picks the crust picture, while the normal map depends on the mould
        // alone.
        const int degree = store.GetInt(G::SNAPPER_BAKE_DEGREE, 0);
        crust->SetColor("_Color", colors.outBase);
        crust->SetColor("_SColor", colors.outShadow);
        crust->SetMainTexture(Resources::Load<Texture2D>(SnapperBakeRules::CrustTexturePath(modelName, degree)));
        crust->SetTexture("_BumpMap", Resources::Load<Texture2D>(SnapperBakeRules::NormalTexturePath(modelName)));
    }

    int sectionType = 0;
    const int modelId = store.GetInt(G::GAME_MODEL_CUR_ID, 0);
    // The cast relies on entries keyed with TargetFood::SnapperBake being SnapperBakeModel
    // objects. An unknown id leaves sectionType at 0.
    if (const ModelBase* model = gd.foodModelsDict.Get({TargetFood::SnapperBake, modelId})) {
        sectionType = static_cast<const SnapperBakeModel*>(model)->sectionTextureType;
    } else {
        Log::Error("no fish mould ", modelId, " in the game data; its cut face is drawn as type 0");
    }
    store.SetInt(G::FOOD_PROCEPURAL_INDEX, sectionType);
    std::shared_ptr<Texture2D> section =
        ProceduralTexture::CreateSectionTexture(modelName, sectionType, colors.SectionPalette());
    // Ownership of the texture is moved to the call, so section must not be used after this line.
    if (GameScene::instance) GameScene::instance->BakeMouldReturnOrigin(std::move(section));
}

void GameManager::SliceSnapperBake() {
    GameObject* cake = curSnapperBake.get();
    if (!cake) return;
    // The ray starts half a unit above the cake's position and looks downwards for colliders that
    // belong to a Sliceable.
    const Vec3 origin = cake->transform().position() + Vec3(0, 0.5f, 0);
    const Vec3 down(0, -10, 0);
    ++_sliceId;
    // Without a main camera a fixed direction along negative z stands in, so the cut can still be
    // made.
    const Vec3 forward = mainCamera ? mainCamera->transform().forward() : Vec3(0, 0, -1);
    const Plane plane = SnapperBakeRules::CutPlane(origin, down, forward);
    std::set<Sliceable*> cut;
    for (const RaycastHit& hit : Physics::RaycastAll(origin, down, 100)) {
        Sliceable* sliceable = hit.collider ? hit.collider->gameObject()->GetComponentInParent<Sliceable>() : nullptr;
        // One cut per cake, however many of its colliders the ray met.
        if (!sliceable || !cut.insert(sliceable).second) continue;
        // The flag is set and the whole cake hidden only on success. After a failed slice the cake
        // stays visible, and ShowSnapperBake serves it whole if no cut has set the flag.
        if (sliceable->Slice(plane)) {
            isSnapperBakeCut = true;
            sliceable->gameObject()->SetActive(false);  // its halves take its place
        }
    }
}

void GameManager::ShowSnapperBake(std::shared_ptr<Texture2D> tasteInTexture) {
    if (GameObject* fx = sliceSnapperBakeFx.get()) {
        fx->SetActive(true);
        if (auto* sparkle = fx->GetComponentInChildren<ParticleEffect>()) sparkle->Play();
    }
    if (AudioManager* audio = Audio()) audio->PlaySfx(audio->cutSnapperBakeSfx);
    Transform* parent = GetSnapperBakeParent();
    if (!parent) return;
    // SliceSnapperBake must have run first. The halves are read from children 1 and 2, so at least
    // three children are needed.
    if (!isSnapperBakeCut || parent->childCount() < 3) {
        // Uncut, the cake goes to the guest whole rather than the level stopping at the plate.
        Log::Error("the cake could not be cut; it is served whole");
        // The whole cake travels as the head with an empty tail, and a clip length of 0 leaves a
        // wait of just 0.1 seconds.
        StartCoroutine(this, ExitSoildScene(curSnapperBake, Handle<GameObject>(), 0));
        return;
    }
    // Both halves are fetched before either is moved, since reparenting one would shift the child
    // indices.
    Transform* head = parent->GetChild(2);
    Transform* tail = parent->GetChild(1);
    GameObject* halves = GameObject::Create("SnapperBakeHalves");
    // The new holder takes the old parent's position and rotation before the halves move under it,
    // and they keep their world placement, so nothing jumps.
    halves->transform().SetPosition(parent->position());
    halves->transform().SetRotation(parent->rotation());
    for (Transform* half : {head, tail}) {
        half->SetParent(&halves->transform(), true);
        // The cut face shows the batter round the filling.
        if (auto* renderer = half->gameObject()->GetComponent<Renderer>()) {
            // Slot 1 is the cut face's material; a half without one is left as it is.
            if (MaterialPtr face = renderer->GetMaterial(1)) face->SetMainTexture(tasteInTexture);
        }
    }
    head->gameObject()->SetName("Head");
    tail->gameObject()->SetName("Tail");
    curSnapperHead = head->gameObject();
    curSnapperTail = tail->gameObject();

    const std::string modelName = Store::Get().GetString(G::GAME_MODEL_NAME, "");
    float length = 0;
    if (auto clip = Resources::Load<AnimationClip>(SnapperBakeRules::SliceClipPath(modelName))) {
        auto* animation = halves->AddComponent<Animation>();
        animation->AddClip(clip, "sliceAni");
        animation->Play("sliceAni");
        length = clip->length();
    } else {
        Log::Warning("no slicing clip for ", modelName, "; the halves stay together");
    }
    // Without a clip, length is still 0 and the exit begins almost at once. The camera tweens
    // below run alongside this coroutine.
    StartCoroutine(this, ExitSoildScene(curSnapperHead, curSnapperTail, length));
    if (mainCamera) {
        DOMove(mainCamera->transform(), Vec3(0, 12, 5.7f), 1.2f);
        DORotate(mainCamera->transform(), Vec3(21, 180, 0), 1.2f);
    }
}

Routine GameManager::ExitSoildScene(Handle<GameObject> snapperHead, Handle<GameObject> snapperTail,
                                    float clipLength) {
    // With a 1.5 second clip the plate starts to move after 1.6 + 0.5 = 2.1 seconds, and
    // ExitSoildColor_ starts two seconds later, at about 4.1.
    co_await WaitForSeconds(clipLength + 0.1f);
    GameScene* scene = GameScene::instance;
    GameObject* pad = scene ? scene->bottomPad : nullptr;
    if (!pad) {
        Log::Error("no plate in the scene; the cake goes straight to the guest");
        ExitSoildColor();
        StartCoroutine(this, ExitSoildColor_());
        co_return;
    }
    Transform& plate = pad->transform();
    // The halves come in as handles because they may be destroyed during the wait; the empty tail
    // of an uncut cake is skipped here too.
    for (GameObject* half : {snapperHead.get(), snapperTail.get()})
        if (half) half->transform().SetParent(&plate, true);
    if (snapperBakeCameraPos) snapperBakeCameraPos->SetParent(&plate, true);
    co_await WaitForSeconds(0.5f);
    if (plate.childCount() > 0) {
        // What lay beside the cake leaves first.
        Transform& first = *plate.GetChild(0);
        // Detached first, so that it shrinks where it stands and does not ride along with the
        // plate. Index 0 relies on the plate having held this object before the cake was attached.
        first.SetParent(nullptr, true);
        DOScale(first, 0.0f, 0.5f).SetEase(Ease::InQuint);
    }
    Vec3 to = plate.position();
    if (curGuest && curGuest->targetFoodPos) {
        const Vec3 hand = curGuest->targetFoodPos->position();
        // The plate keeps its x and takes height and depth from the hand. From (0, 5, 0), with the
        // hand at (1, 4, 6) and the desktop at height 4.5, it goes to (0, 4.5, 6).
        to = Vec3(to.x, hand.y, hand.z);
        // The guest's hands rest below the table's top: the plate is set down on the table before them.
        if (scene->desktop) to.y = std::max(to.y, scene->desktop->transform().position().y);
    }
    DOMove(plate, to, 1.0f).OnComplete([this] {
        ExitSoildColor();
        // The scene and the audio manager are looked up anew when the plate arrives, since this
        // runs a second after the tween was set up.
        if (GameScene::instance) GameScene::instance->ExitSoildColor();
        if (AudioManager* audio = Audio()) audio->PlaySfx(audio->victory, 0, 1);
    });
    co_await WaitForSeconds(1.0f);  // the plate on its way
    co_await WaitForSeconds(1.0f);  // and a moment before the guest's verdict
    StartCoroutine(this, ExitSoildColor_());
}

// --- The pot ---

void GameManager::ShowTaiyakiPot() {
    const std::string pot = Store::Get().GetString(G::TAIYAKI_POT, "");
    // These values mean the standard iron: nothing is loaded and the parts keep their present
    // texture. Any other name, say "3", is loaded from "Pot/3".
    if (pot.empty() || pot == "0" || pot == "0_kaoguo") return;
    auto texture = Resources::Load<Texture2D>("Pot/" + pot);
    if (!texture) {
        Log::Warning("no taiyaki pot texture \"Pot/", pot, "\"; the iron stays as it is");
        return;
    }
    // One loaded texture is shared by all the parts; a part that is gone or has no material is
    // passed over.
    for (const Handle<Renderer>& part : taiyakiPotParts) {
        Renderer* renderer = part.get();
        if (renderer && renderer->material()) renderer->material()->SetMainTexture(texture);
    }
}

}  // namespace df
