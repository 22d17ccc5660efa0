// The chocolate dip's part of the set: the bucket beside the table with its sauce and the sauce's
// fluid, the markers of the sauce surface, the coating object, the mould's closing and shaking effects
// and the descent curve of the dip. The coating templates "SaucePrefab/<model>" follow the popsicle
// records, so a new mould needs no code.

#include <memory>
#include <vector>

#include "content/level/DataTemplates.h"
#include "content/level/LevelScene.h"
#include "content/level/SetPieces.h"
#include "content/look/LookMaterials.h"
#include "content/look/Palette.h"
#include "content/meshes/MeshBuilder.h"
#include "content/meshes/PropMeshes.h"
#include "content/textures/FoodTextures.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/fluid/FluidCollider.h"
#include "engine/fluid/FluidEmitter.h"
#include "engine/fluid/FluidParticleRenderer.h"
#include "engine/fluid/FluidSolver.h"
#include "engine/physics/CupCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/data/DataCenter.h"
#include "game/data/G.h"
#include "game/foods/SauceSetting.h"
#include "game/level/GameManager.h"
#include "game/level/PopsicleSetting.h"
#include "game/world/GameScene.h"

namespace df {

namespace {

using setpiece::Piece;

// Where the dip happens: the popsicle is carried to (-3.69, 10.38, 1.06) and lowered along y.
const Vec3 kBucketBase{-3.69f, 7.9f, 1.06f};  // on the table top
constexpr float kBucketRadius = props::kBucketRadius;
constexpr float kBucketHeight = props::kBucketHeight;
constexpr float kSauceLevel = 1.1f;  // the sauce surface above the bucket's base
constexpr float kBedDepth = 0.12f;   // the sauce's fluid lies in a shallow bed just under the surface
constexpr int kChocolateParticles = 240;
const Color kChocolate = palette::kChocolate;
const std::string kChocolateNormal = "chocolateNormal";

// The sauce's top: a thin disc just inside the bucket's wall.
std::shared_ptr<Mesh> SauceTop() {
    MeshBuilder b("SauceTop");
    b.Cylinder(kBucketRadius - 0.08f, kBucketRadius - 0.06f, 0.02f, 28);
    return b.Build();
}

// A coating shell: no mesh of its own, it takes the popsicle body's shape when the dip starts.
GameObject* MakeCoating(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<MeshFilter>();
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->SetMaterial(look::ChocolateMaterial("sauce", kChocolate));
    renderer->SetEnabled(false);
    auto* setting = go->AddComponent<SauceSetting>();
    setting->normalName = kChocolateNormal;
    setting->rampThreshold = 0.5f;
    setting->rampSmoothing = 0.1f;
    return go;
}

ParticleEffect* Effect(const std::string& name, Transform* parent, const Color& color, bool looping) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalEulerAngles(Vec3(-90, 0, 0));  // upwards
    auto* fx = go->AddComponent<ParticleEffect>();
    fx->looping = looping;
    fx->duration = looping ? 1.0f : 0.6f;
    fx->startLifetime = 0.6f;
    fx->startSpeed = 1.2f;
    fx->startSize = 0.08f;
    fx->startColor = color;
    fx->endColor = Color(color.r, color.g, color.b, 0);
    fx->emissionRate = looping ? 24.0f : 0.0f;
    fx->burstCount = looping ? 0 : 24;
    fx->maxParticles = 64;
    go->SetActive(false);
    return fx;
}

void BuildBucket(LevelScene& level) {
    GameManager& gm = *level.gm;
    GameScene& scene = *level.scene;
    GameObject* bucket =
        Piece("bucket", level.world, props::ChocolateBucket(), look::VertexColourMaterial("bucket"));
    bucket->transform().SetPosition(kBucketBase);
    Transform* b = &bucket->transform();

    Piece("sauceSurface", b, SauceTop(), look::ChocolateMaterial("sauceSurface", kChocolate))
        ->transform()
        .SetLocalPosition(Vec3(0, kSauceLevel - 0.01f, 0));

    GameObject* bed = GameObject::Create("sauceBed", b);
    bed->transform().SetLocalPosition(Vec3(0, kSauceLevel - kBedDepth, 0));
    bed->AddComponent<CupCollider>()->Set(CupCollider::Form::Round, Vec3(kBucketRadius * 1.8f, 0, 0), 0.4f,
                                          0.1f);
    bed->AddComponent<FluidCollider>();

    // Pours into the bucket beside the place where the popsicle goes down.
    GameObject* pour = GameObject::Create("chocolateEmitter", b);
    pour->transform().SetLocalPosition(Vec3(0.45f, kBucketHeight + 0.6f, 0));
    pour->transform().SetLocalEulerAngles(Vec3(90, 0, 0));
    auto* emitter = pour->AddComponent<FluidEmitter>();
    emitter->speed = 0;
    emitter->diskRadius = 0.06f;
    emitter->particleCount = kChocolateParticles;
    auto* look = pour->AddComponent<FluidParticleRenderer>();
    look->particleColor = kChocolate;
    look->radiusScale = 1.2f;
    pour->SetActive(false);

    gm.bucket = bucket;
    gm.chocolateEmitter = emitter;
    scene.chocolate = look;
    // The cut plane of the coating lies on the sauce surface.
    if (!scene.g1) {
        scene.g1 = &GameObject::Create("g1", b)->transform();
        scene.g1->SetLocalPosition(Vec3(-kBucketRadius, kSauceLevel, 0));
    }
    if (!scene.g2) {
        scene.g2 = &GameObject::Create("g2", b)->transform();
        scene.g2->SetLocalPosition(Vec3(kBucketRadius, kSauceLevel, 0));
    }
    bucket->SetActive(false);
}

// The references this set fills.
const SceneReference kDipSetReferences[] = {
    {"GameManager.bucket", Has<&GameManager::bucket>},
    {"GameManager.chocolateEmitter", Has<&GameManager::chocolateEmitter>},
    {"GameScene.chocolate", Has<&GameScene::chocolate>},
    {"GameScene.g1", Has<&GameScene::g1>},
    {"GameScene.g2", Has<&GameScene::g2>},
    {"GameScene.sauce", Has<&GameScene::sauce>},
    {"GameManager.closeFx", Has<&GameManager::closeFx>},
    {"GameManager.douDongFx", Has<&GameManager::douDongFx>},
};

}  // namespace

std::span<const SceneReference> DipSetReferences() {
    return kDipSetReferences;
}

void BuildDipSet(LevelScene& level) {
    if (!level.gm || !level.scene) return;
    GameManager& gm = *level.gm;
    GameScene& scene = *level.scene;
    BuildBucket(level);
    if (!scene.sauce) {
        scene.sauce = MakeCoating("sauce", scene.popsiclePos ? scene.popsiclePos.get() : level.world);
        scene.sauce->SetActive(false);
    }
    Transform* shaker = gm.MouldShakePos ? gm.MouldShakePos.get() : level.world;
    if (!gm.closeFx) gm.closeFx = Effect("closeFx", shaker, Color(0.85f, 0.95f, 1, 1), false)->gameObject();
    if (!gm.douDongFx)
        gm.douDongFx = Effect("douDongFx", shaker, Color(0.75f, 0.9f, 1, 0.8f), true)->gameObject();
    // The dip's descent speeds up over the press; negative: the anchor's x axis points up.
    gm.animationCurve = AnimationCurve(
        {Keyframe(0, -0.3f, 0, -0.8f), Keyframe(0.6f, -0.7f, -0.6f, -0.6f), Keyframe(1, -1.0f, -0.6f, 0)});
}

void RegisterDipTemplates() {
    Resources::Add<Texture2D>(PopsicleSetting::kNormalTextureFolder + kChocolateNormal,
                              FoodTextures::MakeChocolateNormal());
    // One coating per popsicle model, found by the model's name.
    RegisterDataFamily("SaucePrefab/",
                       [](const std::string& model, const GameData& gd) -> Resources::TemplateBuilder {
                           for (const auto& entry : gd.foodModelsDict) {
                               if (entry.first.first == TargetFood::Popsicle && entry.second &&
                                   entry.second->modelName == model)
                                   return [model] { return MakeCoating("Sauce" + model, nullptr); };
                           }
                           return nullptr;
                       });
}

}  // namespace df
