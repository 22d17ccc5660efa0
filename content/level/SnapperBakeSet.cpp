// The taiyaki's part of "IndexScene": the two-part iron bake mould on the table, the cooktop with its
// burner, flame and bake bar, the plate the cake is served on, the batter jug on the pourer's carrier
// and the cake's anchor; and the templates the taiyaki line loads by path, made from the game data's
// records (fish moulds and their lid halves, the cakes with their crust textures and slicing clips, the
// target pictures), so a new fish mould, batter or filling in the data needs no code.

#include <memory>
#include <string>
#include <vector>

#include "content/level/DataTemplates.h"
#include "content/level/LevelScene.h"
#include "content/level/SetPieces.h"
#include "content/look/LookMaterials.h"
#include "content/look/Palette.h"
#include "content/meshes/FishMeshes.h"
#include "content/textures/SnapperBakeTextures.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/fluid/FluidCollider.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CupCollider.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Sliceable.h"
#include "engine/render/Texture2D.h"
#include "game/data/G.h"
#include "game/data/ModelParam.h"
#include "game/foods/AnimatingGaoliang.h"
#include "game/foods/SnapperBakeRules.h"
#include "game/foods/SnapperBakeSetting.h"
#include "game/level/GameManager.h"
#include "game/level/ModelController.h"
#include "game/level/MouldController.h"
#include "game/world/CooktopSetting.h"
#include "game/world/GameScene.h"

namespace df {

namespace {

using setpiece::Empty;
using setpiece::Piece;

// --- Layout (world units; the table top is at y = 7.9) ---
constexpr float kTableTop = 7.9f;
// Where the pours happen (the level's set-up puts the mould here) and where the mould bakes.
const Vec3 kBakeMouldPos(0, kTableTop, 1.1f);
constexpr float kMouldRestYaw = 50;  // the holder turns by -50 when the mould opens
const Vec3 kCooktopPos(3.6f, kTableTop, 0.5f);
const Vec3 kOnCooktopPos(3.6f, kTableTop + fish::kCooktopHeight, 0.5f);
constexpr float kOnCooktopYaw = -70;
// The plate hangs where the cake is laid after its turn in the air, (0, 11, 1.6).
const Vec3 kServingPos(0, 10.86f, 1.6f);
// The cake's middle over the mould's base.
constexpr float kCakeLift = fish::kPlateTop + 0.1f;

MaterialPtr Look(const std::string& name, const Color& color) { return look::ToonMaterial(name, color); }
MaterialPtr Painted(const std::string& name) { return look::ToonMaterial(name, palette::kWhite); }

MaterialPtr Glow(const std::string& name) {
    auto m = std::make_shared<Material>("Unlit", name);
    m->renderQueue = 3000;
    return m;
}

ParticleEffect* Effect(const std::string& name, Transform* parent, const Vec3& localPos, const Color& color,
                       float size, float speed, float lifetime, float rate) {
    GameObject* go = Empty(name, parent, localPos);
    go->transform().SetLocalEulerAngles(Vec3(-90, 0, 0));  // rising
    auto* fx = go->AddComponent<ParticleEffect>();
    fx->startColor = color;
    fx->endColor = Color(color.r, color.g, color.b, 0);
    fx->startSize = size;
    fx->startSpeed = speed;
    fx->startLifetime = lifetime;
    fx->emissionRate = rate;
    return fx;
}

void SetLayerDeep(GameObject& go, int layer) {
    go.SetLayer(layer);
    for (Transform* child : go.transform().children()) SetLayerDeep(*child->gameObject(), layer);
}

// A clip that loops a small sway of its object: the jug while it pours, the mould while it bakes.
std::shared_ptr<AnimatorController> Sway(const std::string& name, float degrees, float lift, float period) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->loop = true;
    const float q = period * 0.25f;
    clip->SetCurve("", ClipProperty::EulerZ,
                   AnimationCurve({Keyframe(0, 0), Keyframe(q, degrees), Keyframe(3 * q, -degrees),
                                   Keyframe(period, 0)}));
    clip->SetCurve("", ClipProperty::PositionY,
                   AnimationCurve({Keyframe(0, 0), Keyframe(2 * q, lift), Keyframe(period, 0)}));
    auto controller = std::make_shared<AnimatorController>();
    controller->name = name;
    controller->AddState(name, clip, true);
    return controller;
}

// --- Templates made from the records ---

const ModelParam* LayoutOf(const SnapperBakeModel& model, ModelParam& storage) {
    std::string why;
    auto parsed = ModelParam::Parse(model.param_, &why);
    if (!parsed) {
        Log::Error("fish mould ", model.modelName, " has an unreadable layout (", why, "); it pours once");
        return nullptr;
    }
    storage = *parsed;
    return &storage;
}

// The fish pit of a model, with the highlights its layout names, the fluid's bed and the loop the jug
// follows over it while the filling and the top batter pour (world points: the mould pours at
// kBakeMouldPos, the carrier's height given).
GameObject* BuildMould(const SnapperBakeModel& model, float pourerY) {
    const int n = model.ModelNumber();
    const fish::FishShape shape = fish::ShapeOf(n);
    GameObject* root = GameObject::Create(model.modelName);
    Transform* t = &root->transform();
    Piece("pit", t, fish::Pit(n), Painted("SnapperBakePit"));
    // The batter pools in the body: a round bed inside the fish's middle.
    GameObject* bed = Empty("bed", t, Vec3(0.06f * shape.length, fish::kPlateTop + 0.004f, 0));
    bed->AddComponent<CupCollider>()->Set(CupCollider::Form::Round, Vec3(shape.height * 0.95f, 0, 0), 0.2f, 0.05f);
    bed->AddComponent<FluidCollider>()->friction = 0.5f;

    auto* controller = root->AddComponent<ModelController>();
    controller->region0 = Empty("region0", t);
    controller->region1 = Empty("region1", t);
    controller->region2 = Empty("region2", t);
    controller->gaoliangParent = Empty("gaoliang", t);
    ModelParam storage;
    const ModelParam* layout = LayoutOf(model, storage);
    const std::vector<std::string> names = layout ? layout->highlights : std::vector<std::string>{"g1"};
    for (const std::string& name : names) {
        // The glow over the fish, lying just over the pit's floor.
        auto glow = Glow("SnapperBakeHighlight");
        glow->SetColor(Color(1, 0.95f, 0.7f, 0.45f));
        GameObject* patch = Piece(name, &controller->gaoliangParent->transform(), fish::Pit(n), glow,
                                  Vec3(0, 0.003f, 0));
        patch->AddComponent<AnimatingGaoliang>()->scrollSpeed = 0.6f;
    }
    // A loop round the body's middle.
    const float rx = shape.length * 0.22f, rz = shape.height * 0.18f;
    for (int i = 0; i < 6; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 6.0f;
        controller->movePathsArr.push_back(kBakeMouldPos +
                                           Vec3(0.06f * shape.length + rx * std::cos(a), 0, rz * std::sin(a)) +
                                           Vec3(0, pourerY - kBakeMouldPos.y, 0));
    }
    return root;
}

GameObject* BuildMouldHalf(const SnapperBakeModel& model) {
    GameObject* root = GameObject::Create(model.modelName + "B");
    Piece("pit", &root->transform(), fish::LidPit(model.ModelNumber()), Painted("SnapperBakeLidPit"));
    return root;
}

// The cake: the fish's crust on material 0, its cut face on material 1; the slicer cuts it, the steam
// rises from it when it leaves the mould.
GameObject* BuildCake(const SnapperBakeModel& model) {
    const int n = model.ModelNumber();
    const fish::FishShape shape = fish::ShapeOf(n);
    GameObject* root = GameObject::Create(model.modelName);
    root->AddComponent<MeshFilter>()->SetSharedMesh(fish::Cake(n));
    auto* renderer = root->AddComponent<MeshRenderer>();
    renderer->SetMaterials({Look("SnapperBakeCrust", palette::kWhite), Look("SnapperBakeSection", palette::kWhite)});
    auto* box = root->AddComponent<BoxCollider>();
    box->SetSize(Vec3(shape.length, shape.thickness, shape.height + 2 * shape.fin));
    box->SetTrigger(true);
    root->AddComponent<Sliceable>();
    auto* setting = root->AddComponent<SnapperBakeSetting>();
    setting->rampThreshold = 0.42f;
    setting->rampSmoothing = 0.18f;
    ParticleEffect* steam = Effect("reqi", &root->transform(), Vec3(0, shape.thickness * 0.5f, 0),
                                   Color(1, 1, 1, 0.3f), 0.07f, 0.45f, 1.4f, 12);
    steam->coneAngle = 35;
    steam->gameObject()->SetActive(false);
    setting->reqi = steam;
    return root;
}

// The halves part like a book opening towards the player: each swings back about the cut, so both cut
// faces turn to the camera, and they move apart a little.
std::shared_ptr<AnimationClip> SliceClip(const SnapperBakeModel& model) {
    const fish::FishShape shape = fish::ShapeOf(model.ModelNumber());
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "sliceAni";
    const float apart = 0.12f * shape.length;
    constexpr float kTurn = 52, kEnd = 0.9f;
    for (const auto& [path, side] : {std::pair<const char*, float>{"Head", 1.0f}, {"Tail", -1.0f}}) {
        clip->SetCurve(path, ClipProperty::PositionX, AnimationCurve::EaseInOut(0.1f, 0, kEnd, side * apart));
        clip->SetCurve(path, ClipProperty::PositionY,
                       AnimationCurve({Keyframe(0.1f, 0), Keyframe(0.45f, 0.06f), Keyframe(kEnd, 0)}));
        clip->SetCurve(path, ClipProperty::EulerY, AnimationCurve::EaseInOut(0.1f, 0, kEnd, side * kTurn));
    }
    return clip;
}

// The level's taiyaki for the target picture: a golden cake of the level's mould and batter, facing the
// target camera.
GameObject* BuildTargetCake(const LevelData& level, const GameData& gd, const Vec3& at) {
    GameObject* root = GameObject::Create(level.targetIconName);
    root->transform().SetPosition(at);
    root->transform().SetEulerAngles(Vec3(75, 0, 0));
    const ModelBase* mould = gd.foodModelsDict.Get({TargetFood::SnapperBake, level.modelId});
    const std::string modelName = mould ? mould->modelName : "Model21";
    const int n = mould ? mould->ModelNumber() : 21;
    auto crust = Look("TargetSnapperBake", palette::kWhite);
    if (const TasteBase* batter = gd.tastesDict.Get({WaterType::SnapperTasteOut, level.tasteOut})) {
        crust->SetColor("_Color", SnapperBakeRules::HtmlColorOrClear(batter->mixColor1Base));
        crust->SetColor("_SColor", SnapperBakeRules::HtmlColorOrClear(batter->mixColor2Shadow));
    }
    crust->SetMainTexture(Resources::Load<Texture2D>(SnapperBakeRules::CrustTexturePath(modelName, 1)));
    crust->SetTexture("_BumpMap", Resources::Load<Texture2D>(SnapperBakeRules::NormalTexturePath(modelName)));
    Piece("cake", &root->transform(), fish::Cake(n), crust);
    const int layer = Layers::NameToLayer("targetSnapperBake");
    if (layer >= 0) SetLayerDeep(*root, layer);
    return root;
}

const SnapperBakeModel* FishNamed(const GameData& gd, const std::string& name) {
    for (const SnapperBakeModel& m : gd.snapperBakeModels)
        if (m.modelName == name) return &m;
    return nullptr;
}

// Where the target camera looks at the target picture, known once the scene is built.
Vec3 targetCakePos{10, -49.8f, 0};
// The carrier's height over the table, known once the scene is built.
float pourerHeight = kTableTop + 0.9f;

// The textures and clips of the data just read: registered again with every level scene, so a record
// added by a data file has its look.
void RegisterDataAssets(const GameData& gd) {
    RegisterSnapperBakeTextures(gd);
    for (const SnapperBakeModel& model : gd.snapperBakeModels)
        Resources::Add<AnimationClip>(SnapperBakeRules::SliceClipPath(model.modelName), SliceClip(model));
}

// --- The set ---

void BuildBakeMould(GameScene& scene, GameManager& gm, Transform* world) {
    GameObject* mould = Empty("bakeMould", world, kBakeMouldPos);
    mould->transform().SetPosition(kBakeMouldPos);
    mould->transform().SetLocalEulerAngles(Vec3(0, kMouldRestYaw, 0));
    auto* controller = mould->AddComponent<MouldController>();
    GameObject* shake = Empty("shake", &mould->transform());
    auto* animator = shake->AddComponent<Animator>();
    animator->SetController(Sway("BakeShake", 1.2f, 0.01f, 0.24f));
    animator->SetEnabled(false);
    controller->shakeAni = animator;
    controller->shakeObject = shake;
    controller->bottom = Empty("bottom", &shake->transform());
    controller->lid = Empty("lid", &shake->transform(), Vec3(0, fish::kPlateTop, -fish::kPlateHalfZ));
    auto iron = Resources::Load<Texture2D>("Pot/0_kaoguo");
    auto plateLook = Painted("TaiyakiPotBottom");
    auto lidLook = Painted("TaiyakiPotLid");
    for (const MaterialPtr& m : {plateLook, lidLook}) {
        m->SetMainTexture(iron);
        m->SetMainTextureScale(Vec2(2, 2));
    }
    GameObject* plate = Piece("plate", &controller->bottom->transform(), fish::BakePlate(), plateLook);
    GameObject* lid = Piece("lidPlate", &controller->lid->transform(), fish::BakeLid(), lidLook);
    controller->libModel = Empty("libModel", &controller->lid->transform());
    gm.taiyakiPotParts = {plate->GetComponent<Renderer>(), lid->GetComponent<Renderer>()};
    GameObject* finish = Empty("SnapperFinishFx", &mould->transform(), Vec3(0, fish::kPlateTop + 0.2f, 0));
    ParticleEffect* puff = Effect("puff", &finish->transform(), Vec3(0), Color(1, 1, 1, 0.6f), 0.22f, 0.8f, 1.2f, 0);
    puff->looping = false;
    puff->burstCount = 14;
    finish->SetActive(false);
    controller->SnapperFinishFx = finish;
    scene.bakeMould = mould;
}

void BuildCooktop(GameScene& scene, Transform* world) {
    GameObject* cooktop = Empty("cooktop", world, kCooktopPos);
    Piece("stove", &cooktop->transform(), fish::Cooktop(), look::VertexColourMaterial("Cooktop"));
    // The fire: its flame tongues and the rising heat show while the mould bakes.
    GameObject* fire = Empty("cooktopFireFx", &cooktop->transform());
    Piece("flames", &fire->transform(), fish::Flames(), Glow("CooktopFlames"));
    ParticleEffect* flame = Effect("flame", &fire->transform(), Vec3(0, fish::kCooktopHeight - 0.05f, 0),
                                   Color(1, 0.62f, 0.2f, 0.9f), 0.07f, 1.0f, 0.35f, 40);
    flame->coneAngle = 60;
    Effect("faguang", &fire->transform(), Vec3(0, fish::kCooktopHeight, 0), Color(1, 0.8f, 0.45f, 0.35f), 0.9f,
           0.05f, 0.8f, 4);
    scene.cooktopFireFx = fire;

    // The bake bar on the stove's front.
    GameObject* bar = Empty("bakeBar", &cooktop->transform(), Vec3(0, 0.19f, fish::kCooktopHalf + 0.02f));
    Piece("frame", &bar->transform(), fish::BarFrame(), Look("BakeBarFrame", palette::kInk));
    auto face = std::make_shared<Material>("Unlit", "BakeBar");
    GameObject* faceObject = Piece("face", &bar->transform(), fish::BarFace(), face, Vec3(0, 0, 0.017f));
    GameObject* marker =
        Piece("bakeProgress", &bar->transform(), fish::BarMarker(), look::VertexColourMaterial("BakeMarker"));
    auto* setting = cooktop->AddComponent<CooktopSetting>();
    // The player looks at the front from +z: the bar fills from the screen's left, which is +x.
    setting->originX = fish::kBarHalfLength;
    setting->endX = -fish::kBarHalfLength;
    setting->bakeProgress = marker;
    setting->bakeProgressTextureParemt = faceObject->GetComponent<Renderer>();
    setting->SetCooktopProgress(0);
    scene.cooktop = cooktop;
}

void BuildServing(GameScene& scene, GameManager& gm, Transform* world) {
    GameObject* pad = Empty("bottomPad", world, kServingPos);
    // Its first child leaves before the plate goes to the guest: the knife that cut the cake.
    // Beside the cake on the player's right (-x), the blade pointing away.
    GameObject* knife = Piece("knife", &pad->transform(), fish::Knife(), look::VertexColourMaterial("Knife"),
                              Vec3(-0.6f, 0.09f, 0.3f));
    knife->transform().SetLocalEulerAngles(Vec3(0, 100, 0));
    Piece("plate", &pad->transform(), fish::ServingPlate(), look::VertexColourMaterial("ServingPlate"));
    pad->SetActive(false);
    scene.bottomPad = pad;

    // The cake is made inside the mould while it sits on the cooktop.
    scene.snapperBakePos = &Empty("snapperBakePos", world)->transform();  // kept: nothing reads it
    GameObject* parent = Empty("snapperBakeParent", world);
    parent->transform().SetPosition(kOnCooktopPos + Vec3(0, kCakeLift, 0));
    parent->transform().SetEulerAngles(Vec3(0, kOnCooktopYaw, 0));
    gm.snapperBakeParent = parent;
    GameObject* fx = Empty("sliceSnapperBakeFx", world, kServingPos + Vec3(0, 0.3f, 0));
    ParticleEffect* sparkle = Effect("sparkle", &fx->transform(), Vec3(0), Color(1, 0.95f, 0.7f, 1), 0.06f, 1.4f,
                                     0.6f, 0);
    sparkle->looping = false;
    sparkle->burstCount = 16;
    fx->SetActive(false);
    gm.sliceSnapperBakeFx = fx;
}

void BuildJug(GameManager& gm) {
    if (!gm.EmitterParent) return;
    GameObject* jug = Empty("jiangLiaoGuanSnapper", gm.EmitterParent);
    // Its first renderer is the batter in it: the pour's colour shows there.
    Piece("batter", &jug->transform(), fish::JugBatter(), Look("JugBatter", palette::kCream));
    Piece("jug", &jug->transform(), fish::BatterJug(), look::VertexColourMaterial("BatterJug"));
    // Small enough not to hide the pit it pours into.
    jug->transform().SetLocalScale(Vec3(0.5f));
    Empty("EmitterOutlet", &jug->transform());
    auto* animator = jug->AddComponent<Animator>();
    animator->SetController(Sway("JugSway", 4, 0, 0.6f));
    animator->SetEnabled(false);
    jug->SetActive(false);  // shown when the level begins
    gm.jiangLiaoGuanSnapper = jug;
    pourerHeight = gm.EmitterParent->position().y;
}

// The bake mould's and the cooktop's own parts, read through their components.
const MouldController* BakeMouldOf(const LevelScene& l) {
    return l.scene->bakeMould ? l.scene->bakeMould->GetComponent<MouldController>() : nullptr;
}
const CooktopSetting* CooktopOf(const LevelScene& l) {
    return l.scene->GetCooktop();
}

// The references this set fills.
const SceneReference kSnapperBakeSetReferences[] = {
    {"GameScene.bakeMould", Has<&GameScene::bakeMould>},
    {"GameScene.cooktop", Has<&GameScene::cooktop>},
    {"GameScene.cooktopFireFx", Has<&GameScene::cooktopFireFx>},
    {"GameScene.bottomPad", Has<&GameScene::bottomPad>},
    {"GameScene.snapperBakePos", Has<&GameScene::snapperBakePos>},
    {"GameManager.jiangLiaoGuanSnapper", Has<&GameManager::jiangLiaoGuanSnapper>},
    {"GameManager.snapperBakeParent", Has<&GameManager::snapperBakeParent>},
    {"GameManager.sliceSnapperBakeFx", Has<&GameManager::sliceSnapperBakeFx>},
    {"GameManager.taiyakiPotParts", [](const LevelScene& l) {
         const auto& parts = l.gm->taiyakiPotParts;
         return parts.size() == 2 && parts[0] && parts[1];
     }},
    {"bakeMould MouldController.lid", [](const LevelScene& l) { auto* m = BakeMouldOf(l); return m && m->lid; }},
    {"bakeMould MouldController.libModel",
     [](const LevelScene& l) { auto* m = BakeMouldOf(l); return m && m->libModel; }},
    {"bakeMould MouldController.shakeAni",
     [](const LevelScene& l) { auto* m = BakeMouldOf(l); return m && m->shakeAni && m->shakeObject; }},
    {"bakeMould MouldController.SnapperFinishFx",
     [](const LevelScene& l) { auto* m = BakeMouldOf(l); return m && m->SnapperFinishFx; }},
    {"cooktop CooktopSetting.bakeProgress", [](const LevelScene& l) { auto* c = CooktopOf(l); return c && c->bakeProgress; }},
    {"cooktop CooktopSetting.bakeProgressTextureParemt",
     [](const LevelScene& l) { auto* c = CooktopOf(l); return c && c->bakeProgressTextureParemt; }},
};

}  // namespace

std::span<const SceneReference> SnapperBakeSetReferences() {
    return kSnapperBakeSetReferences;
}

void BuildSnapperBakeSet(LevelScene& level) {
    if (!level.gm || !level.scene) return;
    GameManager& gm = *level.gm;
    GameScene& scene = *level.scene;
    if (G::dc.gd) RegisterDataAssets(*G::dc.gd);
    Transform* set = &Empty("SnapperBakeSet", level.world)->transform();
    BuildBakeMould(scene, gm, set);
    BuildCooktop(scene, set);
    BuildServing(scene, gm, set);
    BuildJug(gm);
    if (gm.snapperBakeCameraPos) {
        // The result camera rides the plate to the guest: close over the halves, looking down at them.
        gm.snapperBakeCameraPos->SetPosition(kServingPos + Vec3(0, 0.74f, 0.9f));
        gm.snapperBakeCameraPos->SetEulerAngles(Vec3(34, 180, 0));
    }
    if (gm.targetSnapperBakeCameraPos) {
        // In front of the target camera, a little below its line of sight.
        Transform& cam = *gm.targetSnapperBakeCameraPos;
        targetCakePos = cam.position() + cam.rotation() * Vec3(0, 0, 1.5f);
    }
}

void RegisterSnapperBakeTemplates() {
    using Builder = Resources::TemplateBuilder;
    if (const GameData* gd = TemplateData()) RegisterDataAssets(*gd);
    RegisterDataFamily("SnapperBakeModelPrefab/", [](const std::string& name, const GameData& gd) -> Builder {
        const SnapperBakeModel* m = FishNamed(gd, name);
        return m ? Builder([m = *m] { return BuildMould(m, pourerHeight); }) : nullptr;
    });
    RegisterDataFamily("SnapperBakeModelBPrefab/", [](const std::string& name, const GameData& gd) -> Builder {
        const SnapperBakeModel* m = FishNamed(gd, name);
        return m ? Builder([m = *m] { return BuildMouldHalf(m); }) : nullptr;
    });
    RegisterDataFamily("SnapperBakePrefab/", [](const std::string& name, const GameData& gd) -> Builder {
        const SnapperBakeModel* m = FishNamed(gd, name);
        return m ? Builder([m = *m] { return BuildCake(m); }) : nullptr;
    });
    RegisterDataFamily("TargetSnapperBakePrefab/", [](const std::string& name, const GameData& gd) -> Builder {
        for (const LevelData& l : gd.snapperBakeLevelDatas) {
            if (l.targetIconName != name) continue;
            return [l]() -> GameObject* {
                const GameData* data = TemplateData();
                return data ? BuildTargetCake(l, *data, targetCakePos) : nullptr;
            };
        }
        return nullptr;
    });
}

}  // namespace df
