// The topping part of the level set: the shaker assembly that slides in over the open mould, its jar
// and the pile of each topping inside it, the surfaces the pieces land on, and the templates of the
// pieces and of the overlays the finished popsicle wears. Templates come from the topping records, so
// a new topping in the data file needs no code.

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/level/LevelScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/DataCenter.h"
#include "game/data/G.h"
#include "game/data/GameData.h"
#include "game/foods/SeasoningController.h"
#include "game/level/GameManager.h"

namespace df {

namespace {

constexpr const char* kPieceFolder = "SeasoningPrefab/";
constexpr const char* kOverlayFolder = "SeasoningPrefab/PopsicleSeasoning_/";

// --- Looks: every mesh of this part is made here, so the shapes can be swapped in one place ---

void AddBox(Mesh& mesh, const Vec3& centre, const Vec3& half, const Color& color) {
    static const Vec3 kNormals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    std::vector<std::uint32_t> tris = mesh.GetTriangles(0);
    for (const Vec3& n : kNormals) {
        // Two axes across the face, ordered so the face winds clockwise seen from outside.
        const Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        const Vec3 v = glm::cross(n, u);
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        const Vec3 c = centre + n * half;
        const Vec3 du = u * half, dv = v * half;
        for (const Vec3& corner : {c - du - dv, c - du + dv, c + du + dv, c + du - dv}) {
            mesh.vertices.push_back(corner);
            mesh.normals.push_back(n);
            mesh.colors.push_back(color);
            mesh.uv.push_back(Vec2(0));
        }
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) tris.push_back(base + i);
    }
    mesh.SetTriangles(std::move(tris), 0);
    mesh.RecalculateBounds();
}

std::shared_ptr<Mesh> BoxMesh(const std::string& name, const Vec3& half, const Color& color) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    AddBox(*mesh, Vec3(0), half, color);
    return mesh;
}

// Half sizes of one piece by the topping's model name; unknown toppings get a small cube.
Vec3 PieceHalfSize(const std::string& modelName) {
    if (modelName == "Sprinkles") return {0.011f, 0.011f, 0.038f};
    if (modelName == "Peanuts") return {0.03f, 0.022f, 0.026f};
    if (modelName == "ChocoChips") return {0.024f, 0.02f, 0.024f};
    if (modelName == "CoconutFlakes") return {0.03f, 0.006f, 0.022f};
    return {0.022f, 0.022f, 0.022f};
}

Color PieceColor(const std::string& modelName) {
    // White where the step tints each piece with a palette colour.
    if (modelName == "Peanuts") return {0.93f, 0.8f, 0.6f, 1};
    if (modelName == "ChocoChips") return {0.55f, 0.38f, 0.3f, 1};
    return Color::White();
}

std::shared_ptr<Mesh> PieceMesh(const std::string& modelName) {
    return BoxMesh("Seasoning_" + modelName, PieceHalfSize(modelName), PieceColor(modelName));
}

std::shared_ptr<Mesh> ShakerMesh() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "SeasoningShaker";
    const Color glass(0.92f, 0.96f, 1.0f, 1), cap(0.98f, 0.62f, 0.62f, 1);
    AddBox(*mesh, Vec3(0, 0.18f, 0), Vec3(0.2f, 0.2f, 0.2f), glass);
    AddBox(*mesh, Vec3(0, -0.05f, 0), Vec3(0.22f, 0.04f, 0.22f), cap);  // the holed cap faces down
    return mesh;
}

MaterialPtr ToonMaterial(const std::string& name, const Color& color) {
    auto material = std::make_shared<Material>("Toon", name);
    material->SetColor(color);
    material->SetColor("_SColor", Color(0.72f, 0.68f, 0.76f, 1));
    material->SetFloat("_RampThreshold", 0.5f);
    material->SetFloat("_RampSmooth", 0.1f);
    return material;
}

GameObject* MeshObject(const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh,
                       MaterialPtr material) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    go->AddComponent<MeshRenderer>()->SetMaterial(std::move(material));
    return go;
}

// --- Layout of the set ---

// The jar sits above the spot the pieces start from (its holder plus (-0.37..0, 2.5, 0.5..1.3)).
const Vec3 kJarPos(-0.18f, 2.62f, 0.9f);
// Where the popsicle lies, face up in the open mould on the table: the pieces that fall inside this
// box have landed on the food. Pieces that miss it fall on to the table top.
const Vec3 kFoodSurfaceCentre(0, 8.05f, 1.1f);
const Vec3 kFoodSurfaceHalf(0.56f, 0.02f, 0.27f);
// Narrower than the surface by about a piece, so a piece that touches it is held up.
const Vec3 kLandingZoneHalf(0.53f, 0.2f, 0.24f);
constexpr float kTableTopY = 7.9f;

// Fills the jar with one hidden pile per topping, in id order (the level start shows child
// materialType - 1). It waits for creation: the game data is read when the level's controller wakes.
class SeasoningPiles : public Component {
  public:
    void Awake() override {
        if (!G::dc.gd) return;
        std::vector<const Material_*> toppings;
        for (const Material_& m : G::dc.gd->material_s) toppings.push_back(&m);
        std::stable_sort(toppings.begin(), toppings.end(), [](auto* a, auto* b) { return a->id < b->id; });
        toppings.erase(
            std::unique(toppings.begin(), toppings.end(), [](auto* a, auto* b) { return a->id == b->id; }),
            toppings.end());
        const MaterialPtr material = ToonMaterial("SeasoningPile", Color(1, 0.85f, 0.9f, 1));
        for (const Material_* topping : toppings) {
            auto mesh = BoxMesh("SeasoningPile_" + topping->modelName, Vec3(0.17f, 0.07f, 0.17f),
                                PieceColor(topping->modelName));
            MeshObject(topping->modelName, &transform(), std::move(mesh), material)->SetActive(false);
        }
    }
};

GameObject* BuildShaker(LevelScene& level) {
    GameObject* shaker = GameObject::Create("SeasoningParent", level.world);
    shaker->transform().SetLocalPosition(Vec3(-10, 7, 0.25f));
    GameObject* jar = MeshObject("seasoningContainer", &shaker->transform(), ShakerMesh(),
                                 ToonMaterial("SeasoningShaker", Color::White()));
    jar->transform().SetLocalPosition(kJarPos);
    // The pile is the jar's sibling: both are shaken, each by its own tween.
    GameObject* pile = GameObject::Create("fixedSeasoning", &shaker->transform());
    pile->transform().SetLocalPosition(kJarPos + Vec3(0, 0.12f, 0));
    pile->AddComponent<SeasoningPiles>();
    level.gm->SeasoningParent = shaker;
    level.gm->seasoningContainer = jar;
    level.gm->fixedSeasoning = pile;
    return shaker;
}

void BuildLandingSurfaces(LevelScene& level) {
    GameObject* food = GameObject::Create("SeasoningFoodSurface", level.world);
    food->transform().SetPosition(kFoodSurfaceCentre);
    food->AddComponent<BoxCollider>()->SetSize(kFoodSurfaceHalf * 2.0f);
    GameObject* zone = GameObject::Create("SeasoningLandingZone", &food->transform());
    zone->SetTag("popsicle");
    zone->transform().SetLocalPosition(Vec3(0, kLandingZoneHalf.y - kFoodSurfaceHalf.y, 0));
    auto* trigger = zone->AddComponent<BoxCollider>();
    trigger->SetSize(kLandingZoneHalf * 2.0f);
    trigger->SetTrigger(true);

    GameObject* table = GameObject::Create("SeasoningTableCatch", level.world);
    table->transform().SetPosition(Vec3(0, kTableTopY - 0.1f, 1));
    table->AddComponent<BoxCollider>()->SetSize(Vec3(6, 0.2f, 4));
}

// --- Templates ---

const Material_* ToppingByModelName(const std::string& modelName) {
    if (!G::dc.gd) return nullptr;
    for (const Material_& m : G::dc.gd->material_s)
        if (m.modelName == modelName) return &m;
    return nullptr;
}

struct PieceLook {
    std::shared_ptr<Mesh> mesh;
    MaterialPtr material;
    float radius = 0;
};

GameObject* BuildPiece(const std::string& modelName, const PieceLook& look) {
    GameObject* piece = MeshObject(modelName, nullptr, look.mesh, look.material);
    // A ball is the cheapest shape to rest: one contact per surface. Pieces only need to come to
    // rest on the food or the table, so they pass through each other: no piece-on-piece contacts.
    auto* collider = piece->AddComponent<SphereCollider>();
    collider->SetRadius(look.radius);
    collider->SetCollisionGroup(SeasoningController::kPieceGroup);
    collider->SetFriction(0.9f);
    auto* body = piece->AddComponent<Rigidbody>();
    body->SetMass(0.01f);
    body->SetDrag(1.5f);
    body->SetAngularDrag(8.0f);
    // Physics starts when the drop tween ends.
    collider->SetEnabled(false);
    body->SetEnabled(false);
    piece->AddComponent<SeasoningController>();
    return piece;
}

Resources::TemplateBuilder PieceFallback(const std::string& path) {
    const std::string folder = kPieceFolder;
    if (path.rfind(folder, 0) != 0) return nullptr;
    const std::string modelName = path.substr(folder.size());
    if (modelName.find('/') != std::string::npos || !ToppingByModelName(modelName)) return nullptr;
    PieceLook look;
    look.mesh = PieceMesh(modelName);
    look.material = ToonMaterial("Seasoning_" + modelName, Color::White());
    const Vec3 half = PieceHalfSize(modelName);
    look.radius = std::max(0.015f, std::min({half.x, half.y, half.z}) + 0.01f);
    return [modelName, look] { return BuildPiece(modelName, look); };
}

struct OverlayKey {
    std::string modelName;
    int degree = 0;
    const Material_* topping = nullptr;
};

// "<ModelName>_<degree>_<topping id>" of a popsicle mould, one of the three degrees and a topping.
bool ParseOverlay(const std::string& name, OverlayKey* key) {
    const auto last = name.rfind('_');
    if (last == std::string::npos || last == 0) return false;
    const auto middle = name.rfind('_', last - 1);
    if (middle == std::string::npos) return false;
    key->modelName = name.substr(0, middle);
    const std::string degree = name.substr(middle + 1, last - middle - 1);
    const std::string id = name.substr(last + 1);
    if (degree != "20" && degree != "50" && degree != "80") return false;
    if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos || id.size() > 6) return false;
    key->degree = std::stoi(degree);
    if (!G::dc.gd) return false;
    key->topping = G::dc.gd->material_sDict.Get(std::stoi(id));
    if (!key->topping) return false;
    for (const auto& [food, model] : G::dc.gd->foodModelsDict) {
        if (food.first == TargetFood::Popsicle && model && model->modelName == key->modelName) return true;
    }
    return false;
}

// Pieces hugging both faces of the popsicle (its frame: x across, y from the stick end to the tip,
// faces at z = +-half thickness). The layout is a fixed spread, so the same overlay always looks the
// same; more pieces for a higher degree.
constexpr float kPopsicleHalfWidth = 0.2f;
constexpr float kPopsicleTipY = 0.98f;
constexpr float kPopsicleBaseY = 0.12f;
constexpr float kPopsicleHalfThickness = 0.085f;

GameObject* BuildOverlay(const std::string& name, const OverlayKey& key, const PieceLook& look) {
    GameObject* overlay = GameObject::Create(name);
    const int perFace = key.degree == 20 ? 8 : key.degree == 50 ? 20 : 36;
    const float golden = 0.618034f;
    for (int face = 0; face < 2; ++face) {
        const float z = face == 0 ? kPopsicleHalfThickness : -kPopsicleHalfThickness;
        for (int i = 0; i < perFace; ++i) {
            const float u = std::fmod(0.5f + golden * static_cast<float>(i + face * 7), 1.0f);
            const float v = (static_cast<float>(i) + 0.5f) / static_cast<float>(perFace);
            GameObject* piece = MeshObject("piece", &overlay->transform(), look.mesh, look.material);
            piece->transform().SetLocalPosition(Vec3(
                (u * 2 - 1) * kPopsicleHalfWidth, kPopsicleBaseY + v * (kPopsicleTipY - kPopsicleBaseY), z));
            piece->transform().SetLocalEulerAngles(Vec3(90, 0, static_cast<float>((i * 53) % 180)));
        }
    }
    return overlay;
}

Resources::TemplateBuilder OverlayFallback(const std::string& path) {
    const std::string folder = kOverlayFolder;
    if (path.rfind(folder, 0) != 0) return nullptr;
    const std::string name = path.substr(folder.size());
    OverlayKey key;
    if (!ParseOverlay(name, &key)) return nullptr;
    PieceLook look;
    look.mesh = PieceMesh(key.topping->modelName);
    look.material =
        ToonMaterial("SeasoningOverlay_" + key.topping->modelName, PieceColor(key.topping->modelName));
    return [name = "PopsicleSeasoning_" + name, key, look] { return BuildOverlay(name, key, look); };
}

}  // namespace

void BuildSeasoningSet(LevelScene& level) {
    BuildShaker(level);
    BuildLandingSurfaces(level);
}

void RegisterSeasoningTemplates() {
    Resources::AddTemplateFallback(OverlayFallback);
    Resources::AddTemplateFallback(PieceFallback);
}

}  // namespace df
