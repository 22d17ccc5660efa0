// The McFlurry's part of "IndexScene": the cup on its counter mat, the soft-serve machine with a lever
// per taste, the topping shelf, the churn machine; and the templates the line loads by path, made from
// the game data's records (a bottle and its pieces per topping, the McFlurry with one topping model per
// topping, every glass and spoon, the target pictures), so a topping, glass or spoon added to the data
// needs no code.

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/level/DataTemplates.h"
#include "content/level/LevelScene.h"
#include "content/level/SetPieces.h"
#include "content/look/LookMaterials.h"
#include "content/look/Palette.h"
#include "content/look/PotLooks.h"
#include "content/meshes/CupMeshes.h"
#include "content/meshes/ToppingMeshes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/fluid/FluidCollider.h"
#include "engine/fluid/FluidEmitter.h"
#include "engine/fluid/FluidMaterial.h"
#include "engine/fluid/FluidParticleRenderer.h"
#include "engine/fluid/FluidSolver.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CupCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/DataCenter.h"
#include "game/data/G.h"
#include "game/foods/McCupSetting.h"
#include "game/foods/McEmitterSetting.h"
#include "game/foods/McFlurryRules.h"
#include "game/foods/McFlurryShakeMachineController.h"
#include "game/foods/McSeasoningEmitterController.h"
#include "game/foods/McSpoonSetting.h"
#include "game/foods/SeasoningController.h"
#include "game/level/GameManager.h"
#include "game/level/TasteInstructionController.h"
#include "game/ui/ChurnSliderController.h"
#include "game/ui/DecorateSliderController.h"
#include "game/ui/TapPanel.h"
#include "game/world/GameScene.h"

namespace df {

namespace {

using setpiece::Effect;
using setpiece::Empty;
using setpiece::Piece;

namespace R = McFlurryRules;

// --- Layout (world units; the table top is at y = 7.9) ---
constexpr float kTableTop = 7.9f;
const Vec3 kCupPos(0, kTableTop + cups::kCupFloor, 0);
const Vec3 kNozzle(0, kTableTop + cups::kNozzleTipY, 0);
const Vec3 kShelfPos(0, kTableTop, 0.62f);
const Vec3 kChurnPos(0, kTableTop, 0);
// The bottle follows a point 3.5 above the cup in this frame, its sideways reach 1: scaled so that
// the bottle hangs just above the rim, within the cup's width.
constexpr float kPourFrameScale = 0.2f;
// The spoon swings one unit of its frame sideways: the frame makes that the cup's width.
const Vec3 kSpoonFrame(0, cups::kCupRimY + 0.12f, -0.1f);
const Vec3 kSpoonPos(0.5f, 0, 0);
// Beside the rim, on the screen's right; the icons of several tastes stack upwards from here.
const Vec3 kTasteTips(-0.55f, cups::kCupRimY + 0.12f, 0);
constexpr float kSlotGap = 0.4f;
const Vec3 kSpoonRest(0, 90, 0);
// The target picture stands where the target camera looks, far under the set.
const Vec3 kTargetPos(20, -50.05f, 0);
constexpr int kToppingsLayer = 12, kServedLayer = 13;

// --- Pieces ---

MaterialPtr Look(const std::string& name, const Color& color) {
    return look::ToonMaterial(name, color);
}

// A wet highlight for the bottles' glass and the soft ice (drawn by renderers that know gloss).
MaterialPtr Glossy(MaterialPtr m, float gloss, float power) {
    m->SetFloat("_Gloss", gloss);
    m->SetFloat("_GlossPower", power);
    return m;
}

void SetLayerDeep(GameObject& go, int layer) {
    go.SetLayer(layer);
    for (Transform* child : go.transform().children()) SetLayerDeep(*child->gameObject(), layer);
}

// A small looped wobble of a child, for the machines' hum.
std::shared_ptr<AnimatorController> Wobble(const std::string& name, const std::string& path, float degrees,
                                           float period) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->loop = true;
    const float q = period / 4;
    clip->SetCurve(path, ClipProperty::EulerZ,
                   AnimationCurve({Keyframe(0, 0), Keyframe(q, degrees), Keyframe(3 * q, -degrees),
                                   Keyframe(period, 0)}));
    clip->SetCurve(path, ClipProperty::PositionY,
                   AnimationCurve({Keyframe(0, 0), Keyframe(2 * q, 0.015f), Keyframe(period, 0)}));
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    c->AddParameter("isDouDong", AnimatorParameterType::Bool);
    c->AddState("Wobble", clip, true);
    return c;
}

// --- The data the templates are made from ---

// A topping's look by the number in its model name; numbers past the four drawn cycle through them.
struct ToppingLook {
    Color cap, label;
    std::vector<std::shared_ptr<Mesh>> shapes;
    bool randomColour = false;
};

ToppingLook ToppingByNumber(int number) {
    static const Color candy[] = {palette::kDeepPink, palette::kGold, palette::kSkyBlue, palette::kLeafGreen};
    ToppingLook look;
    switch ((std::max(number, 1) - 1) % 4) {
        case 0:  // candy-coated chocolate beans, each its own colour
            look = {palette::kDeepPink, palette::kButterYellow, {}, true};
            look.shapes = {toppings::Sprinkle(palette::kWhite), toppings::HeartConfetti(palette::kWhite)};
            break;
        case 1:  // chocolate chips
            look = {palette::kChocolate, palette::kPeanut, {toppings::ChocolateChip()}, false};
            break;
        case 2:  // strawberry bits
            look = {palette::kDeepPink, palette::kPastelPink,
                    {toppings::HeartConfetti(palette::kDeepPink), toppings::StarConfetti(palette::kTerracotta)},
                    false};
            break;
        default:  // cookie crumbs
            look = {palette::kDarkWood, palette::kCream, {toppings::PeanutPiece()}, false};
            break;
    }
    if (number > 4) look.label = candy[number % 4];
    return look;
}

int ToppingNumber(const McSeasonings& record) {
    return R::NumberAfter(record.seasonModelName, "Seasoning").value_or(record.id);
}

const McSeasonings* ToppingByBottle(const GameData& gd, const std::string& bottle) {
    for (const McSeasonings& r : gd.mcSeasonings)
        if (r.seasoningBottleName == bottle) return &r;
    return nullptr;
}

const McSeasonings* ToppingByModel(const GameData& gd, const std::string& model) {
    for (const McSeasonings& r : gd.mcSeasonings)
        if (r.seasonModelName == model) return &r;
    return nullptr;
}

// Glasses and spoons by the number in their name, in that order (the McFlurry's glass template shows
// its child number - 1).
std::vector<std::pair<int, const McGlasses*>> GlassesByNumber(const GameData& gd) {
    std::vector<std::pair<int, const McGlasses*>> out;
    for (const McGlasses& g : gd.mcGlasses)
        if (auto n = R::NumberAfter(g.glassName, "glass")) out.emplace_back(*n, &g);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

const Color kPrintColours[] = {palette::kDeepPink, palette::kDeepSky, palette::kLeafGreen, palette::kGold,
                               palette::kTerracotta, palette::kChocolate};

Color PrintColour(int number) {
    return kPrintColours[(std::max(number, 1) - 1) % 6];
}

// The cup's print: stripes, dots, waves or checks in the glass's colour, by its number.
std::shared_ptr<Texture2D> GlassPrint(int number) {
    constexpr int w = 128, h = 64;
    auto texture = std::make_shared<Texture2D>(w, h);
    const Color ink = PrintColour(number), paper = palette::kWhite;
    const int pattern = (std::max(number, 1) - 1) % 4;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bool on = false;
            if (pattern == 0) on = (x / 8) % 2 == 0 && y > 10 && y < 54;
            if (pattern == 1) {
                const int cx = (x % 16) - 8, cy = (y % 16) - 8;
                on = cx * cx + cy * cy < 16;
            }
            if (pattern == 2) on = std::abs(y - 32 - static_cast<int>(8 * std::sin(x * 0.196f))) < 5;
            if (pattern == 3) on = ((x / 16) + (y / 16)) % 2 == 0;
            const bool band = y < 6 || y > h - 7;
            texture->SetPixel(x, y, on || band ? ink : paper);
        }
    }
    texture->Apply();
    return texture;
}

Color SpoonColour(int number) {
    static const Color colours[] = {palette::kWhite, palette::kPastelPink, palette::kSkyBlue, palette::kGold};
    return colours[(std::max(number, 1) - 1) % 4];
}

// --- Templates ---

GameObject* BuildBottle(const McSeasonings& record) {
    const ToppingLook look = ToppingByNumber(ToppingNumber(record));
    GameObject* root = GameObject::Create(record.seasoningBottleName);
    Piece("bottle", &root->transform(), cups::Bottle(look.cap, look.label),
          Glossy(look::VertexColourMaterial("McBottle"), 0.6f, 70.0f));
    // Picked by a ray from the camera: a trigger, so the pieces it pours are not pushed by it.
    auto* box = root->AddComponent<BoxCollider>();
    box->SetSize(Vec3(cups::kBottleRadius * 2.4f, cups::kBottleRadius * 2.4f, cups::kBottleLength + 0.04f));
    box->SetTrigger(true);
    GameObject* opening = Empty("seasoningEmitterPos", &root->transform(), Vec3(0, 0, -cups::kBottleLength / 2 - 0.03f));
    root->AddComponent<McSeasoningEmitterController>()->seasoningEmitterPos = &opening->transform();
    return root;
}

GameObject* BuildToppingPiece(const McSeasonings& record) {
    const ToppingLook look = ToppingByNumber(ToppingNumber(record));
    GameObject* piece = GameObject::Create(record.seasonModelName);
    piece->SetLayer(kToppingsLayer);
    piece->AddComponent<MeshFilter>()->SetSharedMesh(look.shapes.front());
    piece->AddComponent<MeshRenderer>()->SetMaterial(look::VertexColourMaterial("McTopping"));
    // The convex shape McOnInit fits to the piece's mesh; pieces pass through each other.
    auto* collider = piece->AddComponent<MeshCollider>();
    collider->SetMesh(*look.shapes.front());
    collider->SetCollisionGroup(SeasoningController::kPieceGroup);
    auto* body = piece->AddComponent<Rigidbody>();
    body->SetMass(0.01f);
    body->SetDrag(1.0f);
    body->SetAngularDrag(6.0f);
    auto* controller = piece->AddComponent<SeasoningController>();
    controller->meshSeasoning = look.shapes;
    controller->isNeedRndColor = look.randomColour;
    piece->transform().SetLocalScale(Vec3(0.7f));
    return piece;
}

// Pieces of one topping lying on the swirl.
void ToppingsOnSwirl(Transform& parent, const McSeasonings& record, int index) {
    const ToppingLook look = ToppingByNumber(ToppingNumber(record));
    GameObject* group = Empty(record.seasonModelName, &parent);
    static const Color candy[] = {palette::kDeepPink, palette::kGold, palette::kSkyBlue, palette::kLeafGreen,
                                  palette::kTerracotta};
    for (int i = 0; i < 18; ++i) {
        // Spread over the swirl: around at a golden angle, higher as they go in.
        const float a = 137.5f * static_cast<float>(i) + 20.0f * index;
        const float t = static_cast<float>(i) / 18.0f;
        const float r = 0.2f * (1 - t) + 0.03f;
        const Vec3 at = QuatFromEuler(Vec3(0, a, 0)) * Vec3(r, 0, 0) + Vec3(0, cups::kCupRimY + 0.08f + 0.2f * t, 0);
        MaterialPtr m = look.randomColour ? Look("McToppingOnSwirl", candy[i % 5])
                                          : look::VertexColourMaterial("McToppingOnSwirl");
        GameObject* p = Piece("piece", &group->transform(), look.shapes[i % look.shapes.size()], m, at);
        p->transform().SetLocalEulerAngles(Vec3(static_cast<float>(i * 37 % 90), a, static_cast<float>(i * 53 % 90)));
        p->transform().SetLocalScale(Vec3(0.75f));
    }
}

GameObject* BuildFlurry(const GameData& gd) {
    GameObject* root = GameObject::Create("1");
    root->AddComponent<MeshFilter>()->SetSharedMesh(cups::FlurrySwirl());
    // Its own material: the level gives it the colour of the soft ice poured.
    root->AddComponent<MeshRenderer>()->SetMaterial(Glossy(Look("McFlurryIce", palette::kWhite), 0.35f, 30.0f));
    // Its first child holds one topping model per topping, by the number in the model's name.
    GameObject* toppingModels = Empty("toppings", &root->transform());
    std::vector<const McSeasonings*> records;
    for (const McSeasonings& r : gd.mcSeasonings) records.push_back(&r);
    std::sort(records.begin(), records.end(),
              [](const McSeasonings* a, const McSeasonings* b) { return ToppingNumber(*a) < ToppingNumber(*b); });
    for (std::size_t i = 0; i < records.size(); ++i)
        ToppingsOnSwirl(toppingModels->transform(), *records[i], static_cast<int>(i));
    return root;
}

GameObject* BuildGlassSet(const GameData& gd) {
    GameObject* root = GameObject::Create("glass1");
    for (const auto& [number, glass] : GlassesByNumber(gd)) {
        auto m = Look("McGlass_" + glass->glassName, palette::kWhite);
        Piece(glass->glassName, &root->transform(), cups::Cup(palette::kWhite, true), m);
    }
    return root;
}

GameObject* BuildSpoon(const std::string& name, int number) {
    GameObject* root = GameObject::Create(name);
    root->AddComponent<McSpoonSetting>()->origin = kSpoonRest;
    root->transform().SetLocalEulerAngles(kSpoonRest);
    Piece("spoon", &root->transform(), cups::Spoon(SpoonColour(number)),
          Glossy(look::VertexColourMaterial("McSpoon"), 0.5f, 50.0f));
    return root;
}

GameObject* BuildMcEmitter() {
    GameObject* root = GameObject::Create("McEmitter");
    // Pours along its +z: straight down from the nozzle.
    root->transform().SetLocalEulerAngles(Vec3(90, 0, 0));
    auto* emitter = root->AddComponent<FluidEmitter>();
    emitter->particleCount = 500;
    if (GameManager* gm = GameManager::instance; gm && gm->variableMaterial) emitter->material = gm->variableMaterial;
    root->AddComponent<FluidParticleRenderer>();
    return root;
}

GameObject* BuildTasteInstructionVertical() {
    GameObject* root = GameObject::Create("TasteInstructionVertical");
    root->AddComponent<RectTransform>()->SetSizeDelta(Vec2(96, 96));
    GameObject* icon = GameObject::Create("tasteIcon", &root->transform());
    icon->AddComponent<RectTransform>()->SetSizeDelta(Vec2(84, 84));
    auto* controller = root->AddComponent<TasteInstructionController>();
    controller->tasteIcon = icon->AddComponent<Image>();
    controller->tasteIcon->raycastTarget = false;
    return root;
}

GameObject* BuildPot(int n) {
    GameObject* root = GameObject::Create("McPot" + std::to_string(n));
    Piece("cover", &root->transform(),
          cups::ChurnPot(look::PotLook(look::kMixerBodies, n), look::PotLook(look::kMixerTrims, n)),
          Glossy(look::VertexColourMaterial("McPot"), n % look::kMixerCount == look::kChromeMixer ? 0.7f : 0.2f,
                 60.0f));
    return root;
}

// What the guest asked for: the cup with the level's glass, soft ice of its first taste, its topping
// and its spoon.
GameObject* BuildTargetFlurry(const LevelData& level, const GameData& gd) {
    GameObject* root = GameObject::Create("Target" + level.targetIconName);
    root->transform().SetPosition(kTargetPos);
    root->transform().SetLocalScale(Vec3(2.2f));
    Color ice = palette::kWhite;
    const std::string first = level.tasteOrder.substr(0, level.tasteOrder.find(','));
    if (const auto id = R::NumberAfter(first, "")) {
        if (const TasteBase* taste = gd.tastesDict.Get({WaterType::McFlurryTaste, *id}))
            ice = G::ColorFromString(taste->tasteColor);
    }
    const McGlasses* glass = gd.mcGlassesDict.Get(level.glassId);
    const int glassNumber = glass ? R::NumberAfter(glass->glassName, "glass").value_or(1) : 1;
    auto print = Look("TargetGlass", palette::kWhite);
    print->SetMainTexture(GlassPrint(glassNumber));
    Piece("cup", &root->transform(), cups::Cup(palette::kWhite, true), print);
    GameObject* flurry = Piece("ice", &root->transform(), cups::FlurrySwirl(), Look("TargetIce", ice));
    if (const McSeasonings* topping = gd.mcSeasoningDict.Get(level.seasoningId))
        ToppingsOnSwirl(flurry->transform(), *topping, 0);
    const McSpoon* spoon = gd.mcSpoonDict.Get(level.spoonId);
    const int spoonNumber = spoon ? R::NumberAfter(spoon->spoonName, "spoon").value_or(1) : 1;
    GameObject* s = Piece("spoon", &root->transform(), cups::Spoon(SpoonColour(spoonNumber)),
                          look::VertexColourMaterial("TargetSpoon"), Vec3(0.12f, cups::kCupRimY + 0.1f, -0.08f));
    s->transform().SetLocalEulerAngles(Vec3(0, 60, 0));
    s->transform().SetLocalScale(Vec3(cups::kSpoonFrameScale));
    const int layer = Layers::NameToLayer("targetMcFlurry");
    if (layer >= 0) SetLayerDeep(*root, layer);
    return root;
}

// The glasses' prints, by their data names.
void RegisterGlassTextures(const GameData& gd) {
    for (const auto& [number, glass] : GlassesByNumber(gd))
        Resources::Add<Texture2D>("McGlass/Textures/" + glass->glassName, GlassPrint(number));
}

// --- The set ---

void BuildCup(LevelScene& level, GameScene& scene) {
    scene.mcZuoMian = Piece("mcZuoMian", level.world, cups::CounterMat(), look::VertexColourMaterial("McCounter"),
                            Vec3(0, kTableTop + 0.004f, 0));
    GameObject* cup = Empty("mcCup", level.world, kCupPos);
    // The body first: the spoon's rim points are read from the first child's mesh.
    GameObject* body = Piece("body", &cup->transform(), cups::Cup(palette::kPastelPink),
                             look::VertexColourMaterial("McCup"));
    GameObject* frame = Empty("pourFrame", &cup->transform());
    frame->transform().SetLocalScale(Vec3(kPourFrameScale));
    GameObject* point = Empty("mcSeasoningPoint", &frame->transform(), Vec3(0, 3.5f, 0));
    GameObject* centre = Empty("mcSeasoningCenter", &cup->transform(), Vec3(0, 0.15f, 0));
    GameObject* spoonFrame = Empty("spoonFrame", &cup->transform(), kSpoonFrame);
    spoonFrame->transform().SetLocalScale(Vec3(cups::kSpoonFrameScale));
    GameObject* spoon = Empty("spoonPos", &spoonFrame->transform(), kSpoonPos);
    GameObject* tips = Empty("tasteTipsPos", &cup->transform(), kTasteTips);
    auto* setting = cup->AddComponent<McCupSetting>();
    setting->body = &body->transform();
    setting->mcSeasoningPoint = &point->transform();
    setting->mcSeasoningCenter = &centre->transform();
    setting->spoonPos = &spoon->transform();
    setting->tasteTipsPos = &tips->transform();
    setting->showFx = Effect("showFx", &cup->transform(), Vec3(0, 0.5f, 0), Color(1, 0.95f, 0.6f, 1), 0.05f, 1.4f,
                             0.7f, 24, false);
    setting->waterDropsFx = Effect("waterDropsFx", &cup->transform(), Vec3(0, 0.42f, 0), Color(0.9f, 0.95f, 1, 0.8f),
                                   0.02f, 0.5f, 0.4f, 0, true, 0.6f);
    setting->starFx = Effect("starFx", &cup->transform(), Vec3(0, 0.75f, 0), Color(1, 0.85f, 0.3f, 1), 0.045f, 0.5f,
                             1.0f, 0, true);
    // Solid for the pieces and the soft ice: floor at the origin, open at the top.
    auto* walls = cup->AddComponent<CupCollider>();
    walls->Set(CupCollider::Form::Round, Vec3(cups::kCupInnerRadius * 2, 0, 0), cups::kCupRimY, 0.06f);
    cup->AddComponent<FluidCollider>();
    scene.mcCup = cup;
}

void BuildMachine(LevelScene& level, GameScene& scene) {
    // Its origin is the nozzle's tip over the cup (the cone's spiral is piped from there too); its body
    // stands behind, on the table.
    GameObject* machine = Empty("mcEmitterMachine", level.world, kNozzle);
    auto* setting = machine->AddComponent<McEmitterSetting>();
    // Its first child pours: the outlet under the nozzle holds the emitters.
    GameObject* pourer = Empty("pourer", &machine->transform());
    Empty("EmitterOutlet", &pourer->transform(), Vec3(0, -0.02f, 0));
    const Vec3 body(0, -cups::kNozzleTipY, -cups::kMachineBack);
    // The hum moves this node about its rest at zero; the body hangs under it.
    GameObject* hum = Empty("hum", &pourer->transform());
    Piece("shell", &hum->transform(), cups::SoftServeMachine(), look::VertexColourMaterial("SoftServeMachine"), body);
    for (int i = 0; i < 3; ++i) {
        // Button i's lever, from the screen's left: the camera looks along -z, so left is +x.
        const float x = cups::kLeverGap * static_cast<float>(1 - i);
        GameObject* lever =
            Piece("caokong" + std::to_string(i), &machine->transform(), cups::Lever(),
                  Glossy(Look("Lever" + std::to_string(i), palette::kWhite), 0.4f, 40.0f),
                  body + Vec3(x, cups::kLeverY, cups::kLeverZ));
        setting->caokongs.emplace_back(&lever->transform());
    }
    setting->curCaokong = setting->caokongs[1];
    // It hums while it pours.
    auto* animator = machine->AddComponent<Animator>();
    animator->SetController(Wobble("SoftServeHum", "pourer/hum", 0.6f, 0.18f));
    animator->SetEnabled(false);
    scene.mcEmitterMachine = machine;
    // The cone's cream is piped by the same machine.
    if (scene.coneIceCreamGo) BuildConeCream(*scene.coneIceCreamGo, *machine);
    if (scene.coneIceCreamGo && scene.coneIceCreamContainer)
        BuildConeContainer(*scene.coneIceCreamContainer, *scene.coneIceCreamGo);
}

void BuildShelf(LevelScene& level, GameScene& scene) {
    GameObject* shelf = Piece("mcFlurryShelf", level.world, cups::BottleShelf(), look::VertexColourMaterial("McShelf"),
                              kShelfPos);
    GameObject* slots = Empty("mcSeasonBottleParent", &shelf->transform(), Vec3(0, 0.05f + cups::kBottleRadius, 0));
    for (int i = 0; i < 3; ++i) Empty("slot" + std::to_string(i), &slots->transform(), Vec3(kSlotGap * (1 - i), 0, 0));
    scene.mcFlurryShelf = shelf;
    scene.mcSeasonBottleParent = &slots->transform();
}

void BuildChurn(LevelScene& level, GameScene& scene, const GameData* gd) {
    GameObject* churn = Empty("mcChurnMachine", level.world, kChurnPos);
    auto* controller = churn->AddComponent<McFlurryShakeMachineController>();
    GameObject* wobble = Empty("wobble", &churn->transform());
    Piece("machine", &wobble->transform(), cups::ChurnMachine(), look::VertexColourMaterial("ChurnMachine"));
    GameObject* dial = Piece("switchOnTran", &wobble->transform(), cups::ChurnSwitch(),
                             look::VertexColourMaterial("ChurnSwitch"), Vec3(0.2f, 1.22f, 0.05f));
    controller->switchOnTran = &dial->transform();
    controller->potParent = &Empty("potParent", &wobble->transform())->transform();
    const int pots = gd ? std::max(1, static_cast<int>(gd->cyclonePot.size())) : 1;
    for (int n = 0; n < pots; ++n) controller->mcPot.push_back("McPot/" + std::to_string(n));
    auto* animator = churn->AddComponent<Animator>();
    animator->SetController(Wobble("ChurnWobble", "wobble", 2.5f, 0.2f));
    animator->SetEnabled(false);
    controller->ani = animator;
    scene.mcChurnMachine = churn;
}

// The references this set and its panel widgets fill.
const SceneReference kMcFlurrySetReferences[] = {
    {"GameScene.mcCup", Has<&GameScene::mcCup>},
    {"GameScene.mcZuoMian", Has<&GameScene::mcZuoMian>},
    {"GameScene.mcEmitterMachine", Has<&GameScene::mcEmitterMachine>},
    {"GameScene.mcFlurryShelf", Has<&GameScene::mcFlurryShelf>},
    {"GameScene.mcSeasonBottleParent", Has<&GameScene::mcSeasonBottleParent>},
    {"GameScene.mcChurnMachine", Has<&GameScene::mcChurnMachine>},
    {"GameManager.variableMaterial", Has<&GameManager::variableMaterial>},
    {"McCupSetting.body", Has<&McCupSetting::body>},
    {"McCupSetting.mcSeasoningPoint", Has<&McCupSetting::mcSeasoningPoint>},
    {"McCupSetting.mcSeasoningCenter", Has<&McCupSetting::mcSeasoningCenter>},
    {"McCupSetting.spoonPos", Has<&McCupSetting::spoonPos>},
    {"McCupSetting.tasteTipsPos", Has<&McCupSetting::tasteTipsPos>},
    {"McCupSetting.showFx", Has<&McCupSetting::showFx>},
    {"McCupSetting.waterDropsFx", Has<&McCupSetting::waterDropsFx>},
    {"McCupSetting.starFx", Has<&McCupSetting::starFx>},
    {"McEmitterSetting.curCaokong", Has<&McEmitterSetting::curCaokong>},
    {"McEmitterSetting.caokongs[2]",
     [](const LevelScene& l) {
         const McEmitterSetting* m = OwnerIn<McEmitterSetting>(l);
         return m && m->caokongs.size() == 3 && m->caokongs[2];
     }},
    {"McFlurryShakeMachineController.switchOnTran", Has<&McFlurryShakeMachineController::switchOnTran>},
    {"McFlurryShakeMachineController.potParent", Has<&McFlurryShakeMachineController::potParent>},
    {"McFlurryShakeMachineController.ani", Has<&McFlurryShakeMachineController::ani>},
    {"TapPanel.churnSliderController", Has<&TapPanel::churnSliderController>},
    {"TapPanel.decorateSliderController", Has<&TapPanel::decorateSliderController>},
};

}  // namespace

template <>
const McCupSetting* OwnerIn(const LevelScene& l) {
    return l.scene->mcCup ? l.scene->mcCup->GetComponent<McCupSetting>() : nullptr;
}
template <>
const McEmitterSetting* OwnerIn(const LevelScene& l) {
    return l.scene->mcEmitterMachine ? l.scene->mcEmitterMachine->GetComponent<McEmitterSetting>() : nullptr;
}
template <>
const McFlurryShakeMachineController* OwnerIn(const LevelScene& l) {
    return l.scene->mcChurnMachine ? l.scene->mcChurnMachine->GetComponent<McFlurryShakeMachineController>()
                                   : nullptr;
}

std::span<const SceneReference> McFlurrySetReferences() {
    return kMcFlurrySetReferences;
}

void BuildMcFlurrySet(LevelScene& level) {
    if (!level.gm || !level.scene) return;
    GameManager& gm = *level.gm;
    GameScene& scene = *level.scene;
    Layers::SetName(kToppingsLayer, "McSeasoning");
    Layers::SetName(kServedLayer, "mcFlurry");
    // The soft ice: thick, so it piles in the cup instead of spreading.
    gm.variableMaterial = std::make_shared<FluidMaterial>();
    gm.variableMaterial->settings().viscosity = 0.6f;
    gm.variableMaterial->settings().adhesion = 0.2f;
    gm.variableMaterial->Commit();
    // The data the level's controller reads when the build closes, or the shipped data before that.
    const GameData* gd = TemplateData();
    if (gd) RegisterGlassTextures(*gd);
    BuildCup(level, scene);
    BuildMachine(level, scene);
    BuildShelf(level, scene);
    BuildChurn(level, scene, gd);
}

void RegisterMcFlurryTemplates() {
    if (const GameData* gd = TemplateData()) RegisterGlassTextures(*gd);
    using Builder = Resources::TemplateBuilder;
    RegisterDataFamily("McSeasoningBottle/", [](const std::string& name, const GameData& gd) -> Builder {
        const McSeasonings* r = ToppingByBottle(gd, name);
        if (!r) return nullptr;
        return [r = *r] { return BuildBottle(r); };
    });
    RegisterDataFamily("McSeasoningPrefab/", [](const std::string& name, const GameData& gd) -> Builder {
        const McSeasonings* r = ToppingByModel(gd, name);
        if (!r) return nullptr;
        return [r = *r] { return BuildToppingPiece(r); };
    });
    // One McFlurry and one glass template, each with a child per topping or glass of the data.
    RegisterDataFamily("McFlurry/", [](const std::string& name, const GameData&) -> Builder {
        if (name != "1") return nullptr;
        return []() -> GameObject* {
            const GameData* data = TemplateData();
            return data ? BuildFlurry(*data) : nullptr;
        };
    });
    RegisterDataFamily("McGlass/", [](const std::string& name, const GameData&) -> Builder {
        if (name != "glass1") return nullptr;
        return []() -> GameObject* {
            const GameData* data = TemplateData();
            return data ? BuildGlassSet(*data) : nullptr;
        };
    });
    RegisterDataFamily("McSpoon/", [](const std::string& name, const GameData& gd) -> Builder {
        for (const McSpoon& s : gd.mcSpoons) {
            if (s.spoonName != name) continue;
            const int number = R::NumberAfter(s.spoonName, "spoon").value_or(s.id);
            return [name = s.spoonName, number] { return BuildSpoon(name, number); };
        }
        return nullptr;
    });
    RegisterDataFamily("TargetMcFlurryPrefab/", [](const std::string& name, const GameData& gd) -> Builder {
        for (const LevelData& l : gd.mcFlurryLevelDatas) {
            if (l.targetIconName != name) continue;
            return [l]() -> GameObject* {
                const GameData* data = TemplateData();
                return data ? BuildTargetFlurry(l, *data) : nullptr;
            };
        }
        return nullptr;
    });
    // The churn machine's pots by number ("CyclonePot").
    Resources::RegisterFamily("McPot/", [](const std::string& name) -> Builder {
        const auto n = R::NumberAfter(name, "");
        if (!n || *n < 0) return nullptr;
        return [n = *n] { return BuildPot(n); };
    });
    Resources::RegisterTemplate("EmitterPrefab/McEmitter", BuildMcEmitter);
    Resources::RegisterTemplate("SpritePrefab/TasteInstructionVertical", BuildTasteInstructionVertical);
}

}  // namespace df
