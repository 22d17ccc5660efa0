// The popsicle set of "IndexScene": room, table and tablecloth, the mould on its shaker with lid and
// bottom, the pourer over the regions, the popsicle anchor and the stick; the placeholders of the other
// foods' sets; and the templates the popsicle line loads by path, built from the game data records.

#include <algorithm>
#include <string>
#include <vector>

#include "content/level/DataTemplates.h"
#include "content/level/LevelScene.h"
#include "content/level/PopsicleSetMeshes.h"
#include "content/level/SetPieces.h"
#include "content/look/LookMaterials.h"
#include "content/look/Palette.h"
#include "content/look/PotLooks.h"
#include "content/meshes/ConeMeshes.h"
#include "content/textures/FoodTextures.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/fluid/FluidCollider.h"
#include "engine/fluid/FluidEmitter.h"
#include "engine/fluid/FluidParticleRenderer.h"
#include "engine/fluid/FluidSolver.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CupCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/DataCenter.h"
#include "game/data/DataText.h"
#include "game/data/G.h"
#include "game/data/ModelParam.h"
#include "game/foods/AnimatingGaoliang.h"
#include "game/foods/TargetPopsicleNormalTextureAdd.h"
#include "game/level/EmitterEnhancer.h"
#include "game/level/EmitterParentController.h"
#include "game/level/GameManager.h"
#include "game/level/ModelController.h"
#include "game/level/MouldController.h"
#include "game/level/PopsicleSetting.h"
#include "game/level/RegionSegment.h"
#include "game/level/TasteInstructionController.h"
#include "game/world/GameScene.h"

namespace df {

namespace {

using setpiece::Empty;
using setpiece::Piece;

using popsicleset::Block;

// --- Layout (world units; the table top is at y = 7.9) ---
constexpr float kTableTop = 7.9f;
const Vec3 kMouldPos(0, kTableTop, 0);
constexpr float kMouldRestYaw = 50;             // the holder turns by -50 when the mould opens
const Vec3 kMouldHalf(0.68f, 0.15f, 0.36f);     // outer half size; the body is 0.3 high
const Vec3 kCavityHalf(0.545f, 0.08f, 0.255f);  // inner half size around the popsicle
constexpr float kCavityFloor = 0.14f;           // mould frame
constexpr float kMouldTop = 0.3f;
const Vec3 kLidHinge(0, kMouldTop, -kMouldHalf.z);
constexpr float kPopsicleLength = 1.05f, kPopsicleHalfWidth = 0.235f, kPopsicleHalfThickness = 0.08f;
// The popsicle anchor sits at the popsicle's stick end; its x runs along the popsicle to the handle.
const Vec3 kPopsicleAnchor =
    kMouldPos + Vec3(kPopsicleLength * 0.5f, kCavityFloor + kPopsicleHalfThickness, 0);
// The pourer's carrier: its parent is the mould centre, so the layout's (x, z) are its targets.
const Vec3 kPourerRest(-2.8f, 0.9f, 0.4f);
constexpr float kPourerHeight = 0.9f;
constexpr int kPotCount = look::kTrayCount;

// --- Looks ---
// Tints over the lid's own pink: none for the classic tray.
const Color kPotTints[kPotCount] = {
    {1, 1, 1, 1}, {1, 0.85f, 0.9f, 1}, {0.75f, 1, 0.9f, 1}, {1, 0.95f, 0.6f, 1}, {1, 0.75f, 0.85f, 1}};
const Color kHighlight(1, 1, 0.8f, 0.6f);

MaterialPtr Look(const Color& color) {
    return look::ToonMaterial("Set", color);
}
// For the library's meshes, which carry their colours per vertex; tint multiplies them.
MaterialPtr Painted(const Color& tint = Color(1, 1, 1, 1)) {
    return look::ToonMaterial("Painted", tint);
}

// The close-up's plane takes the level's background colour on "_Color", as the camera's background
// does, and the two must meet without a seam where the camera sees past the plane's far edge. Lit,
// the plane would come out brighter: its vertices carry the inverse of the light a lit face gets (the
// scene's light and the ambient), and it has no rim, which grazing views light up most. Shadows still
// darken it.
std::shared_ptr<Mesh> PlainBackgroundPlane(float half, const Light* light) {
    std::shared_ptr<Mesh> plane = popsicleset::Box(Vec3(half, 0.005f, half));
    const Color a = RenderSettings::ambientLight();
    Vec3 gets = Vec3(a.r, a.g, a.b) * RenderSettings::ambientIntensity();
    if (light) gets += Vec3(light->color.r, light->color.g, light->color.b) * light->intensity;
    auto inverse = [](float lit) { return lit > 1e-3f ? 1.0f / lit : 1.0f; };
    plane->colors.assign(plane->vertices.size(),
                         Color(inverse(gets.x), inverse(gets.y), inverse(gets.z), 1.0f));
    return plane;
}
MaterialPtr PlainBackgroundLook() {
    MaterialPtr look = look::ToonMaterial("PlainBackground", Color(1, 1, 1, 1));
    look->SetColor("_RimColor", Color(0, 0, 0, 0));
    return look;
}

// Soft light stripes that the highlight scrolls along the region.
MaterialPtr HighlightLook() {
    static const std::shared_ptr<Texture2D> stripes = [] {
        auto texture = std::make_shared<Texture2D>(1, 8);
        for (int y = 0; y < 8; ++y)
            texture->SetPixel(0, y, y < 4 ? Color(1, 1, 1, 1) : Color(1, 0.95f, 0.7f, 1));
        texture->Apply();
        return texture;
    }();
    auto material = look::ToonMaterial("Highlight", kHighlight);
    material->SetMainTexture(stripes);
    material->SetMainTextureScale(Vec2(4, 4));
    return material;
}

struct EffectLook {
    Color color{1, 1, 1, 1};
    float size = 0.06f, speed = 1.0f, lifetime = 0.6f, rate = 10;
    int burst = 0;
    bool looping = true;
    float gravity = 0;
};

GameObject* Effect(const std::string& name, Transform* parent, const Vec3& localPos, const EffectLook& look) {
    GameObject* go = Empty(name, parent, localPos);
    auto* fx = go->AddComponent<ParticleEffect>();
    fx->startColor = look.color;
    fx->endColor = Color(look.color.r, look.color.g, look.color.b, 0);
    fx->startSize = look.size;
    fx->startSpeed = look.speed;
    fx->startLifetime = look.lifetime;
    fx->emissionRate = look.rate;
    fx->burstCount = look.burst;
    fx->looping = look.looping;
    fx->duration = look.looping ? 5.0f : look.lifetime;
    fx->gravityModifier = look.gravity;
    return go;
}

// A one-off twinkle, a slow mist, a shower of coins.
EffectLook Sparkle(const Color& c) {
    return {c, 0.05f, 1.2f, 0.5f, 0, 12, false};
}
EffectLook Twinkle(const Color& c) {
    return {c, 0.04f, 0.4f, 0.8f, 8};
}
EffectLook Mist(const Color& c) {
    return {c, 0.5f, 0.3f, 1.5f, 6};
}
EffectLook Shower(const Color& c) {
    return {c, 0.08f, 2.0f, 1.2f, 20, 0, true, 1.0f};
}

void SetLayerDeep(GameObject& go, int layer) {
    go.SetLayer(layer);
    for (Transform* child : go.transform().children()) SetLayerDeep(*child->gameObject(), layer);
}

// --- The mould templates ---

// One region layout: the dividers between the pours, each band's end along the popsicle recorded.
GameObject* RegionLayout(const std::string& name, Transform* parent, int modelNumber, int type, int regions) {
    GameObject* region = Empty(name, parent);
    if (type == 0 || regions <= 1) return region;
    GameObject* walls = Piece("dividers", &region->transform(),
                              popsicleset::RegionDividers(modelNumber, type, regions), Painted());
    for (int k = 1; k < regions; ++k) {
        // 0 at the stick end, 1 at the tip.
        walls->AddComponent<RegionSegment>()->cuts = {static_cast<float>(k) / static_cast<float>(regions)};
    }
    return region;
}

GameObject* BuildMould(const PopsicleModel& model) {
    std::string why;
    const std::optional<ModelParam> param = ModelParam::Parse(model.param_, &why);
    if (!param)
        Log::Error("mould ", model.modelName, " has an unreadable layout (", why, "); it shows one region");
    const int regions = param ? std::max(1, param->RegionCount()) : 1;
    const int type = param ? param->regionType : 0;
    const int number = model.ModelNumber();

    GameObject* root = GameObject::Create(model.modelName);
    Transform* t = &root->transform();
    Piece("body", t, popsicleset::MouldBody(number), Painted());
    // Keeps the poured fluid in the cavity; its walls end just above the rim.
    GameObject* cavity = Empty("cavity", t, Vec3(0, kCavityFloor, 0));
    cavity->AddComponent<CupCollider>()->Set(CupCollider::Form::Box,
                                             Vec3(kCavityHalf.x * 2, 0, kCavityHalf.z * 2), 0.2f, 0.06f);
    cavity->AddComponent<FluidCollider>()->friction = 0.4f;

    auto* controller = root->AddComponent<ModelController>();
    controller->region0 = RegionLayout("region0", t, number, 0, regions);
    controller->region1 = RegionLayout("region1", t, number, 1, regions);
    controller->region2 = RegionLayout("region2", t, number, 2, regions);

    controller->gaoliangParent = Empty("gaoliang", t);
    const std::vector<std::string> names = param ? param->highlights : std::vector<std::string>{"g1"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The glowing patch over the region's part of the cavity, its stripes scrolling.
        const int region = std::min(static_cast<int>(i) + 1, regions);
        GameObject* glow =
            Piece(names[i], &controller->gaoliangParent->transform(),
                  popsicleset::RegionHighlight(number, type, regions, region), HighlightLook());
        glow->AddComponent<AnimatingGaoliang>()->scrollSpeed = 0.6f;
    }
    controller->stickDepth = 0;  // the stick's root sits at the popsicle's stick end
    return root;
}

// The mould's second half, under the lid: the popsicle's other face, pressed into the lid's underside.
GameObject* BuildMouldHalf(const PopsicleModel& model) {
    GameObject* root = GameObject::Create(model.modelName + "B");
    // The lid's frame starts at the hinge; the highlight patch sits just above the body's top.
    Piece("face", &root->transform(), popsicleset::RegionHighlight(model.ModelNumber(), 0, 1, 1),
          Look(palette::kCreamShade), Vec3(0, -kMouldTop - 0.006f, kMouldHalf.z));
    return root;
}

// The popsicle of a mould: the anchor's frame, stick end at the origin, tip at -x, face up.
GameObject* BuildPopsicle(const PopsicleModel& model) {
    GameObject* root = GameObject::Create(model.modelName);
    root->transform().SetPosition(kPopsicleAnchor);
    Transform* t = &root->transform();
    const Vec3 half(kPopsicleLength * 0.5f, kPopsicleHalfThickness, kPopsicleHalfWidth);
    // White: the poured colours are painted on its texture when the mould opens.
    GameObject* body =
        Piece("body", t, popsicleset::PopsicleBody(model.ModelNumber()), look::IceMaterial("Ice", palette::kWhite));
    body->transform().SetLocalEulerAngles(popsicleset::PopsicleEuler());
    // The dip line near the stick end: the chocolate coats nearly all of the popsicle.
    GameObject* line = Piece("targetLine", t, popsicleset::Box(Vec3(0.008f, half.y + 0.01f, half.z + 0.01f)),
                             Look(Color(1, 1, 1, 0.8f)), Vec3(-0.05f, 0, 0));
    GameObject* fx = Effect("Fx", t, Vec3(-half.x, 0.1f, 0), Twinkle(Color(1, 1, 1, 1)));
    // The result camera looks down on the face from above the popsicle's middle, close enough that
    // the popsicle and its stick fill the result panel's picture.
    GameObject* cam = Empty("cameraPos", t, Vec3(-half.x, 1.6f, 0.98f));
    cam->transform().SetLocalEulerAngles(Vec3(90, 0, 0));
    auto* setting = root->AddComponent<PopsicleSetting>();
    setting->body = body;
    setting->targetLine = line;
    setting->cameraPos = &cam->transform();
    setting->fx = fx;
    return root;
}

// --- Other templates ---

GameObject* BuildStick(const StickShape& shape) {
    GameObject* root = GameObject::Create(shape.modelName);
    root->transform().SetPosition(kPopsicleAnchor);
    GameObject* stick = Piece("stick", &root->transform(), popsicleset::Stick(), Painted());
    // Lying as the popsicle lies: its handle out towards +x.
    stick->transform().SetLocalEulerAngles(popsicleset::PopsicleEuler());
    return root;
}

// --- The target picture ---

// The tastes whose bands the target picture draws with the level's shared milk and chocolate materials.
const std::string kMilkTaste = "Milk", kChocolateTaste = "Chocolate";

struct MeshPoint {
    Vec3 position, normal;
    Vec2 uv;
    Color color;
};

MeshPoint Lerp(const MeshPoint& a, const MeshPoint& b, float v) {
    // Always from the lower v, so an edge two triangles share is cut at the same point in both.
    const bool swap = b.uv.y < a.uv.y || (b.uv.y == a.uv.y && b.uv.x < a.uv.x);
    const MeshPoint& from = swap ? b : a;
    const MeshPoint& to = swap ? a : b;
    const float t = (v - from.uv.y) / (to.uv.y - from.uv.y);
    return {glm::mix(from.position, to.position, t), glm::normalize(glm::mix(from.normal, to.normal, t)),
            glm::mix(from.uv, to.uv, t), df::Lerp(from.color, to.color, t)};
}

// The part of a polygon on one side of v = limit (keepAbove: v >= limit).
std::vector<MeshPoint> ClipAt(const std::vector<MeshPoint>& polygon, float limit, bool keepAbove) {
    std::vector<MeshPoint> out;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const MeshPoint& a = polygon[i];
        const MeshPoint& b = polygon[(i + 1) % polygon.size()];
        const bool aIn = keepAbove ? a.uv.y >= limit : a.uv.y <= limit;
        const bool bIn = keepAbove ? b.uv.y >= limit : b.uv.y <= limit;
        if (aIn) out.push_back(a);
        if (aIn != bIn) out.push_back(Lerp(a, b, limit));
    }
    return out;
}

// The mesh cut at its bands' edges along v (band i of n, counted from the stick end at v = 1, spans
// v (n-1-i)/n to (n-i)/n), each piece in the sub-mesh its band is drawn with.
std::shared_ptr<Mesh> SplitIntoBands(const Mesh& mesh, const std::vector<int>& subMeshOfBand, int subMeshes) {
    const int n = static_cast<int>(subMeshOfBand.size());
    auto split = std::make_shared<Mesh>();
    split->name = mesh.name + "Bands";
    split->SetSubMeshCount(subMeshes);
    std::vector<std::vector<std::uint32_t>> triangles(static_cast<std::size_t>(subMeshes));
    const auto& vertices = mesh.vertices;
    auto point = [&](std::uint32_t i) {
        return MeshPoint{vertices[i], i < mesh.normals.size() ? mesh.normals[i] : Vec3(0, 1, 0),
                         i < mesh.uv.size() ? mesh.uv[i] : Vec2(0), i < mesh.colors.size() ? mesh.colors[i] : Color(1, 1, 1, 1)};
    };
    auto emit = [&](const std::vector<MeshPoint>& polygon, int subMesh) {
        if (polygon.size() < 3) return;
        const auto base = static_cast<std::uint32_t>(split->vertices.size());
        for (const MeshPoint& p : polygon) {
            split->vertices.push_back(p.position);
            split->normals.push_back(p.normal);
            split->uv.push_back(p.uv);
            split->colors.push_back(p.color);
        }
        for (std::uint32_t k = 1; k + 1 < polygon.size(); ++k)
            triangles[static_cast<std::size_t>(subMesh)].insert(triangles[static_cast<std::size_t>(subMesh)].end(),
                                                                {base, base + k, base + k + 1});
    };
    const std::vector<std::uint32_t> all = mesh.triangles();
    for (std::size_t i = 0; i + 2 < all.size(); i += 3) {
        const std::vector<MeshPoint> triangle = {point(all[i]), point(all[i + 1]), point(all[i + 2])};
        const float low = std::min({triangle[0].uv.y, triangle[1].uv.y, triangle[2].uv.y});
        const float high = std::max({triangle[0].uv.y, triangle[1].uv.y, triangle[2].uv.y});
        constexpr float kFlat = 1e-6f;
        if (high - low < kFlat) {
            // Level along v (an edge of the outline across the popsicle): wholly in one band.
            const int band = std::clamp(static_cast<int>((1.0f - low) * static_cast<float>(n)), 0, n - 1);
            emit(triangle, subMeshOfBand[static_cast<std::size_t>(band)]);
            continue;
        }
        for (int band = 0; band < n; ++band) {
            const float from = static_cast<float>(n - 1 - band) / static_cast<float>(n);
            const float to = static_cast<float>(n - band) / static_cast<float>(n);
            if (high <= from || low >= to) continue;
            std::vector<MeshPoint> piece = triangle;
            if (low < from) piece = ClipAt(piece, from, true);
            if (high > to) piece = ClipAt(piece, to, false);
            emit(piece, subMeshOfBand[static_cast<std::size_t>(band)]);
        }
    }
    for (int k = 0; k < subMeshes; ++k) split->SetTriangles(std::move(triangles[static_cast<std::size_t>(k)]), k);
    split->RecalculateBounds();
    return split;
}

// The target picture: the level's popsicle upright in its tastes' bands (the first at the stick end),
// facing the target camera. Milk and chocolate bands take the level's shared materials, which carry
// their normal maps; the other bands are painted from one texture.
GameObject* BuildTargetPopsicle(const LevelData& level, int modelNumber) {
    const GameData& gd = *G::dc.gd;
    GameObject* root = GameObject::Create(level.targetIconName);
    // Drawn larger than life so it fills the target picture's frame.
    constexpr float kPictureScale = 1.8f;
    GameObject* model = Empty("model", &root->transform());
    model->transform().SetLocalScale(Vec3(kPictureScale));
    Transform* t = &model->transform();
    const GameManager* gm = GameManager::instance;
    std::vector<Color> bands;
    std::vector<MaterialPtr> bandMaterials;  // null: painted
    if (const auto ids = ParseIntList(level.tasteOrder)) {
        for (int id : *ids) {
            TasteBase* taste = gd.tastesDict.Get({WaterType::PopsicleWater, id});
            if (!taste) continue;
            bands.push_back(taste->GetColor());
            MaterialPtr shared;
            if (gm && taste->tasteName == kMilkTaste) shared = gm->milkMat;
            if (gm && taste->tasteName == kChocolateTaste) shared = gm->qiaokeliMat;
            bandMaterials.push_back(shared);
        }
    }
    if (bands.empty()) {
        bands.push_back(palette::kWhite);
        bandMaterials.push_back(nullptr);
    }
    // v runs from the tip (0) to the stick end (1).
    auto texture = std::make_shared<Texture2D>(1, static_cast<int>(bands.size()));
    for (std::size_t i = 0; i < bands.size(); ++i)
        texture->SetPixel(0, static_cast<int>(bands.size() - 1 - i), bands[i]);
    texture->filterMode = FilterMode::Point;
    texture->wrapMode = WrapMode::Clamp;
    texture->Apply();
    auto material = Look(palette::kWhite);
    material->SetMainTexture(texture);
    // The sub-mesh of each band: 0 the painted ones, then one per shared material in use.
    std::vector<MaterialPtr> materials = {material};
    std::vector<int> subMeshOfBand;
    for (const MaterialPtr& shared : bandMaterials) {
        if (!shared) {
            subMeshOfBand.push_back(0);
            continue;
        }
        auto at = std::find(materials.begin(), materials.end(), shared);
        if (at == materials.end()) at = materials.insert(materials.end(), shared);
        subMeshOfBand.push_back(static_cast<int>(at - materials.begin()));
    }
    std::shared_ptr<Mesh> mesh = popsicleset::PopsicleBody(modelNumber);
    if (materials.size() > 1) mesh = SplitIntoBands(*mesh, subMeshOfBand, static_cast<int>(materials.size()));
    constexpr float kStickOut = 0.42f;
    GameObject* body = Piece("body", t, mesh, material, Vec3(0, kStickOut, 0));
    body->GetComponent<MeshRenderer>()->SetMaterials(materials);
    body->transform().SetLocalEulerAngles(Vec3(0, 180, 0));
    Piece("stick", t, popsicleset::Stick(), Painted(), Vec3(0, kStickOut, 0));
    // The picture's centre is the collider's bounds centre.
    auto* box = root->AddComponent<BoxCollider>();
    box->SetSize(Vec3(kPopsicleHalfWidth * 2, kStickOut + kPopsicleLength, kPopsicleHalfThickness * 2) *
                 kPictureScale);
    box->SetCenter(Vec3(0, (kStickOut + kPopsicleLength) * 0.5f, 0) * kPictureScale);
    box->SetTrigger(true);
    const int layer = Layers::NameToLayer("targetPopsicle");
    if (layer >= 0) SetLayerDeep(*root, layer);
    return root;
}

GameObject* BuildPotLid(int n) {
    GameObject* root = GameObject::Create("PotLid" + std::to_string(n));
    // The lid lies along +z from its hinge; the mould's second half goes under libModel.
    Piece("lid", &root->transform(), popsicleset::MouldLid(), Painted(kPotTints[n]));
    Empty("libModel", &root->transform());
    root->transform().GetChild(0)->SetSiblingIndex(1);  // libModel first: the holder takes the first child
    return root;
}

GameObject* BuildPotBottom(int n) {
    GameObject* root = GameObject::Create("PotBottom" + std::to_string(n));
    Piece("tray", &root->transform(),
          popsicleset::Box(Vec3(kMouldHalf.x + 0.12f, 0.02f, kMouldHalf.z + 0.1f), Vec3(0, -0.02f, 0)),
          Look(look::kTrayColours[n]));
    return root;
}

GameObject* BuildEmitter() {
    GameObject* root = GameObject::Create("Emitter");
    // The emitter pours along its +z: straight down from the nozzle.
    root->transform().SetLocalEulerAngles(Vec3(90, 0, 0));
    auto* emitter = root->AddComponent<FluidEmitter>();
    emitter->particleCount = 280;
    emitter->material->settings().viscosity = 0.2f;
    emitter->material->settings().adhesion = 0.1f;
    emitter->material->Commit();
    root->AddComponent<FluidParticleRenderer>();
    auto* enhancer = root->AddComponent<EmitterEnhancer>();
    enhancer->specialEmitterMaterial = std::make_shared<FluidMaterial>();
    enhancer->specialEmitterMaterial->settings().viscosity = 0.6f;
    enhancer->specialEmitterMaterial->Commit();
    return root;
}

GameObject* BuildTasteInstruction() {
    GameObject* root = GameObject::Create("TasteInstruction");
    root->AddComponent<RectTransform>()->SetSizeDelta(Vec2(90, 90));
    GameObject* icon = GameObject::Create("tasteIcon", &root->transform());
    icon->AddComponent<RectTransform>()->SetSizeDelta(Vec2(80, 80));
    auto* controller = root->AddComponent<TasteInstructionController>();
    controller->tasteIcon = icon->AddComponent<Image>();
    return root;
}

// The pourer's label: a band of the taste's colour round the body (v runs up the bottle).
std::shared_ptr<Texture2D> BottleLabel(const Color& color) {
    constexpr int kRows = 16;
    auto texture = std::make_shared<Texture2D>(1, kRows);
    for (int y = 0; y < kRows; ++y) texture->SetPixel(0, y, y >= 6 && y <= 13 ? color : palette::kWhite);
    texture->wrapMode = WrapMode::Clamp;
    texture->Apply();
    return texture;
}

// The mould record of a template path.
const PopsicleModel* ModelNamed(const GameData& gd, const std::string& name) {
    for (const PopsicleModel& m : gd.popsicleModels) {
        if (m.modelName == name) return &m;
    }
    return nullptr;
}

// --- The set ---

void BuildRoom(LevelScene& level, GameScene& scene) {
    GameObject* room = Empty("Environment", level.world);
    Transform* r = &room->transform();
    Piece("floor", r, popsicleset::Floor(60, 40), look::FloorMaterial());
    Piece("backWall", r, popsicleset::BackWall(60, 24), Painted(), Vec3(0, 0, -8));
    Piece("window", r, popsicleset::Window(), Painted(), Vec3(3.5f, 13, -7.9f));
    Piece("shelf", r, popsicleset::Shelf(), Painted(), Vec3(-4.5f, 12, -7.9f));
    Piece("plant", r, popsicleset::Plant(), Painted(), Vec3(-9, 0, -6));
    scene.Environment = room;
    GameObject* items = Empty("Upgrade Lv1", r);
    scene.itemsParent = &items->transform();

    GameObject* desk =
        Piece("desktop", level.world, popsicleset::Table(), look::WoodMaterial(), Vec3(0, kTableTop, 0));
    scene.desktop = desk;
    // Spilled drops settle on the table top instead of falling for ever; kept apart from the table,
    // which the close-up view hides.
    GameObject* catcher = Empty("spillCatcher", level.world, Vec3(0, kTableTop, 0));
    auto* top = catcher->AddComponent<BoxCollider>();
    top->SetSize(Vec3(16, 0.3f, 8));
    top->SetCenter(Vec3(0, -0.15f, 0));
    catcher->AddComponent<FluidCollider>();
    // Its material's "_Color" is the level's background colour. A sheet in its own x-y plane laid flat,
    // so the close-up's stretch of its y runs it out over the table to the horizon.
    scene.zhuobu = Piece("zhuobu", level.world, popsicleset::Tablecloth(),
                         look::ClothMaterial(palette::kPastelPink), Vec3(0, kTableTop + 0.005f, 0));
    scene.zhuobu->transform().SetLocalEulerAngles(Vec3(90, 0, 0));
}

void BuildMouldSet(LevelScene& level, GameScene& scene, GameManager& gm) {
    GameObject* shaker = Empty("MouldShakePos", level.world, kMouldPos);
    gm.MouldShakePos = &shaker->transform();
    GameObject* holder = Empty("mould", &shaker->transform());
    holder->transform().SetLocalEulerAngles(Vec3(0, kMouldRestYaw, 0));
    auto* controller = holder->AddComponent<MouldController>();
    controller->bottom = Empty("bottom", &holder->transform());
    controller->lid = Empty("lid", &holder->transform(), kLidHinge);
    for (int n = 0; n < kPotCount; ++n) {
        controller->potLid.push_back("MouldPot/Lid" + std::to_string(n));
        controller->potBottom.push_back("MouldPot/Bottom" + std::to_string(n));
    }
    scene.mould = holder;
    scene.mouldController = controller;

    scene.popsiclePos = &Empty("popsiclePos", level.world, kPopsicleAnchor)->transform();
    gm.dianji1 = Effect("dianji1", &holder->transform(), Vec3(0.4f, 0.4f, 0), Sparkle(Color(1, 1, 0.8f, 1)));
    gm.dianji2 = Effect("dianji2", &holder->transform(), Vec3(-0.4f, 0.4f, 0), Sparkle(Color(1, 1, 0.8f, 1)));
    for (GameObject* fx : {gm.dianji1, gm.dianji2}) fx->SetActive(false);
    gm.fogFx = Effect("fogFx", level.world, kMouldPos + Vec3(0, 0.5f, 0), Mist(Color(0.9f, 0.95f, 1, 0.5f)));
    gm.specialNpcPopsicleFx =
        Effect("specialNpcPopsicleFx", level.world, kPopsicleAnchor, Twinkle(Color(1, 0.9f, 0.3f, 1)));
    gm.goldCoinShowerFx =
        Effect("goldCoinShowerFx", level.world, kMouldPos + Vec3(0, 3, 0), Shower(Color(1, 0.85f, 0.2f, 1)));
    gm.goldCoinShowerFx->SetActive(false);
    // The close-up's plane in the background colour: wide enough that its far edge lies at the horizon
    // even for a tall screen's camera, which sees further up than the portrait one.
    constexpr float kSolidPlaneSize = 400.0f;
    gm.EnterSoildColorPlane =
        Piece("EnterSoildColorPlane", level.world, PlainBackgroundPlane(kSolidPlaneSize, gm.MainLight.get()),
              PlainBackgroundLook(), Vec3(0, kTableTop - 0.02f, 0));

    // The target popsicle model on the table until the level begins.
    GameObject* target = Empty("mubiaoxuegao", level.world, Vec3(1.25f, kTableTop, -1.3f));
    Piece("body", &target->transform(), popsicleset::PopsicleBody(1), Look(palette::kPastelPink),
          Vec3(0, 0.42f, 0));
    Piece("stick", &target->transform(), popsicleset::Stick(), Painted(), Vec3(0, 0.42f, 0));
    gm.mubiaoxuegao = target;

    // The target pictures' milk and chocolate, in their tastes' colours, and the component that gives
    // them their normal maps when the level starts.
    Color milk = palette::kWhite, chocolate = Color(0.42f, 0.25f, 0.15f, 1);
    if (G::dc.gd) {
        for (Popsicle& taste : G::dc.gd->popsicles) {
            if (taste.tasteName == kMilkTaste) milk = taste.GetColor();
            if (taste.tasteName == kChocolateTaste) chocolate = taste.GetColor();
        }
    }
    gm.milkMat = look::IceMaterial("TargetMilk", milk);
    gm.qiaokeliMat = look::ChocolateMaterial("TargetChocolate", chocolate);
    auto* normals =
        Empty("TargetPopsicleNormalTextureAdd", level.world)->AddComponent<TargetPopsicleNormalTextureAdd>();
    normals->milkNormal = Resources::Load<Texture2D>(FoodTextures::kMilkNormalPath);
    normals->qiaokeliNormal = Resources::Load<Texture2D>(FoodTextures::kQiaokeliNormalPath);
    normals->milkMat = gm.milkMat;
    normals->qiaokeliMat = gm.qiaokeliMat;

    // The table decoration: a bowl of fruit, or with the candy tray a jar of sweets.
    GameObject* decoration = Empty("desktopDecoration", level.world, Vec3(-1.3f, kTableTop, -1.5f));
    scene.decorates[0] = Piece("fruitBowl", &decoration->transform(), popsicleset::FruitBowl(), Painted());
    scene.decorates[1] = Piece("candyJar", &decoration->transform(), popsicleset::CandyJar(), Painted());
    scene.decorates[1]->SetActive(false);  // only the candy tray brings it out
    scene.desktopDecoration = decoration;
}

void BuildPourer(LevelScene& level, GameManager& gm) {
    // The carrier's parent is the mould's centre, so the layout's pour positions are its local targets.
    GameObject* base = Empty("EmitterRoot", level.world, kMouldPos);
    GameObject* carrier = Empty("EmitterParent", &base->transform(), kPourerRest);
    carrier->transform().SetLocalPosition(Vec3(kPourerRest.x, kPourerHeight, kPourerRest.z));
    carrier->AddComponent<EmitterParentController>();
    gm.EmitterParent = &carrier->transform();

    // The bottle hangs upside down with its nozzle tip at the carrier's origin; the taste's label
    // texture colours its white body.
    GameObject* bottle = Empty("jiangLiaoGuanPopsicle", &carrier->transform());
    gm.PopsicleColor = Look(palette::kWhite);
    gm.EmitterColor = Look(palette::kWhite);
    gm.GrooveColor = Look(palette::kWhite);
    gm.quadEmitter = Look(palette::kWhite);
    // Kept small so it hides little of the region under it.
    Piece("body", &bottle->transform(), popsicleset::PourerBottle(), Painted())
        ->transform()
        .SetLocalScale(Vec3(0.6f));
    // The drop at the nozzle shows the colour about to pour.
    Piece("drop", &bottle->transform(), popsicleset::Box(Vec3(0.025f)), gm.EmitterColor, Vec3(0, -0.02f, 0));
    GameObject* outlet = Empty("EmitterOutlet", &bottle->transform());
    gm.emitterTagPos = &outlet->transform();
    gm.jiangLiaoGuanPopsicle = bottle;
    bottle->SetActive(false);  // shown when the level begins
}

// The McFlurry's and the cone's set pieces, hidden by the popsicle's set-up; their lines bring their
// looks (the taiyaki's set is content/level/SnapperBakeSet.cpp).
void BuildOtherFoods(LevelScene& level, GameScene& scene) {
    Transform* parent = &Empty("OtherFoods", level.world)->transform();
    scene.coneIceCreamContainer = Empty("coneIceCreamContainer", parent, Vec3(0, kTableTop, 0));
    scene.coneIceCreamGo = Empty("coneIceCreamGo", parent, Vec3(0, kTableTop, 0));
    // The cone's counter mat under its stand, a hair above the table as the McFlurry's.
    scene.coneIceCreamZuoMian =
        Piece("coneIceCreamZuoMian", parent, cones::ConeCounterMat(),
              look::VertexColourMaterial("ConeCounter"), Vec3(0, kTableTop + 0.004f, 0));
}

// The screen layer of the taste instructions over the mould and the reward level's finger sparkle.
void BuildScreenLayer(GameManager& gm) {
    GameObject* root = GameObject::Create("TasteInstructionCanvas");
    root->AddComponent<Canvas>()->sortOrder = 1;
    GameObject* tips = GameObject::Create("TasteInstructionParent", &root->transform());
    tips->AddComponent<RectTransform>();
    gm.TasteInstructionParent = tips;
    GameObject* sparkle = GameObject::Create("click_coinFx", &root->transform());
    sparkle->AddComponent<RectTransform>();
    auto* fx = sparkle->AddComponent<ParticleEffect>();
    fx->startColor = Color(1, 0.85f, 0.2f, 1);
    fx->startSize = 18;  // screen units
    fx->startSpeed = 120;
    fx->looping = false;
    fx->burstCount = 6;
    fx->emissionRate = 0;
    sparkle->SetActive(false);
    gm.click_coinFx = sparkle;
}

const TargetPopsicleNormalTextureAdd* TargetNormals(const LevelScene& level) {
    Transform* holder = level.world ? level.world->Find("TargetPopsicleNormalTextureAdd") : nullptr;
    return holder ? holder->gameObject()->GetComponent<TargetPopsicleNormalTextureAdd>() : nullptr;
}

// The references this set fills: the popsicle line's set, then the other foods' placeholders, which
// the popsicle's set-up hides.
const SceneReference kPopsicleSetReferences[] = {
    {"GameScene.Environment", Has<&GameScene::Environment>},
    {"GameScene.itemsParent", Has<&GameScene::itemsParent>},
    {"GameScene.desktop", Has<&GameScene::desktop>},
    {"GameScene.zhuobu", Has<&GameScene::zhuobu>},
    {"GameScene.singleLight", Has<&GameScene::singleLight>},
    {"GameManager.MouldShakePos", Has<&GameManager::MouldShakePos>},
    {"GameScene.mould", Has<&GameScene::mould>},
    {"GameScene.mouldController", Has<&GameScene::mouldController>},
    {"MouldController.bottom", Has<&MouldController::bottom>},
    {"MouldController.lid", Has<&MouldController::lid>},
    {"GameScene.popsiclePos", Has<&GameScene::popsiclePos>},
    {"GameManager.dianji1", Has<&GameManager::dianji1>},
    {"GameManager.dianji2", Has<&GameManager::dianji2>},
    {"GameManager.fogFx", Has<&GameManager::fogFx>},
    {"GameManager.specialNpcPopsicleFx", Has<&GameManager::specialNpcPopsicleFx>},
    {"GameManager.goldCoinShowerFx", Has<&GameManager::goldCoinShowerFx>},
    {"GameManager.EnterSoildColorPlane", Has<&GameManager::EnterSoildColorPlane>},
    {"GameManager.mubiaoxuegao", Has<&GameManager::mubiaoxuegao>},
    {"GameManager.milkMat", Has<&GameManager::milkMat>},
    {"GameManager.qiaokeliMat", Has<&GameManager::qiaokeliMat>},
    {"TargetPopsicleNormalTextureAdd.milkNormal",
     [](const LevelScene& l) {
         const auto* add = TargetNormals(l);
         return add && add->milkNormal && l.gm && add->milkMat == l.gm->milkMat;
     }},
    {"TargetPopsicleNormalTextureAdd.qiaokeliNormal",
     [](const LevelScene& l) {
         const auto* add = TargetNormals(l);
         return add && add->qiaokeliNormal && l.gm && add->qiaokeliMat == l.gm->qiaokeliMat;
     }},
    {"GameScene.decorates[0]", [](const LevelScene& l) { return l.scene->decorates[0] != nullptr; }},
    {"GameScene.decorates[1]", [](const LevelScene& l) { return l.scene->decorates[1] != nullptr; }},
    {"GameScene.desktopDecoration", Has<&GameScene::desktopDecoration>},
    {"GameManager.EmitterParent", Has<&GameManager::EmitterParent>},
    {"GameManager.emitterTagPos", Has<&GameManager::emitterTagPos>},
    {"GameManager.jiangLiaoGuanPopsicle", Has<&GameManager::jiangLiaoGuanPopsicle>},
    {"GameManager.TasteInstructionParent", Has<&GameManager::TasteInstructionParent>},
    {"GameManager.click_coinFx", Has<&GameManager::click_coinFx>},
    // The cone's placeholders.
    {"GameScene.coneIceCreamContainer", Has<&GameScene::coneIceCreamContainer>},
    {"GameScene.coneIceCreamGo", Has<&GameScene::coneIceCreamGo>},
    {"GameScene.coneIceCreamZuoMian", Has<&GameScene::coneIceCreamZuoMian>},
};

}  // namespace

std::span<const SceneReference> PopsicleSetReferences() {
    return kPopsicleSetReferences;
}

void BuildPopsicleSet(LevelScene& level) {
    if (!level.gm || !level.scene) return;
    GameManager& gm = *level.gm;
    GameScene& scene = *level.scene;
    BuildRoom(level, scene);
    if (gm.MainLight) scene.singleLight = gm.MainLight->gameObject();
    BuildMouldSet(level, scene, gm);
    BuildPourer(level, gm);
    BuildOtherFoods(level, scene);
    BuildScreenLayer(gm);
    // The pourer's label of every taste of the data just read.
    if (G::dc.gd) {
        for (Popsicle& taste : G::dc.gd->popsicles) {
            Resources::Add<Texture2D>("SpritePrefab/BottleTexture/" + taste.tasteName,
                                      BottleLabel(taste.GetColor()));
        }
    }
}

void RegisterPopsicleTemplates() {
    // Built from the records when the level asks for them, so an added mould, stick or level in the
    // data needs no code.
    using Builder = Resources::TemplateBuilder;
    RegisterDataFamily("ModelPrefab/", [](const std::string& name, const GameData& gd) -> Builder {
        const PopsicleModel* m = ModelNamed(gd, name);
        return m ? Builder([m = *m] { return BuildMould(m); }) : nullptr;
    });
    RegisterDataFamily("ModelBPrefab/", [](const std::string& name, const GameData& gd) -> Builder {
        const PopsicleModel* m = ModelNamed(gd, name);
        return m ? Builder([m = *m] { return BuildMouldHalf(m); }) : nullptr;
    });
    RegisterDataFamily("PopsiclePrefab/", [](const std::string& name, const GameData& gd) -> Builder {
        const PopsicleModel* m = ModelNamed(gd, name);
        return m ? Builder([m = *m] { return BuildPopsicle(m); }) : nullptr;
    });
    RegisterDataFamily("StickPrefab/", [](const std::string& name, const GameData& gd) -> Builder {
        for (const StickShape& s : gd.stickShapes) {
            if (s.modelName == name) return [s] { return BuildStick(s); };
        }
        return nullptr;
    });
    RegisterDataFamily("TargetPopsiclePrefab/", [](const std::string& name, const GameData& gd) -> Builder {
        for (const LevelData& l : gd.levelDatas) {
            if (l.targetIconName != name) continue;
            const ModelBase* m = gd.foodModelsDict.Get({TargetFood::Popsicle, l.modelId});
            const int number = m ? m->ModelNumber() : 1;
            return [l, number] { return BuildTargetPopsicle(l, number); };
        }
        return nullptr;
    });
    for (int n = 0; n < kPotCount; ++n) {
        Resources::RegisterTemplate("MouldPot/Lid" + std::to_string(n), [n] { return BuildPotLid(n); });
        Resources::RegisterTemplate("MouldPot/Bottom" + std::to_string(n), [n] { return BuildPotBottom(n); });
    }
    Resources::RegisterTemplate("EmitterPrefab/Emitter", BuildEmitter);
    Resources::RegisterTemplate("SpritePrefab/TasteInstruction", BuildTasteInstruction);
}

}  // namespace df
