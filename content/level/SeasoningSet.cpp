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

#include "content/level/DataTemplates.h"
#include "content/level/LevelScene.h"
#include "content/level/SetPieces.h"
#include "content/look/LookMaterials.h"
#include "content/look/Palette.h"
#include "content/meshes/PopsicleOutline.h"
#include "content/meshes/PropMeshes.h"
#include "content/meshes/ToppingMeshes.h"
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
#include "game/level/MouldController.h"
#include "game/world/GameScene.h"

namespace df {

namespace {

using setpiece::Piece;

constexpr const char* kPieceFolder = "SeasoningPrefab/";
constexpr const char* kOverlayFolder = "SeasoningPrefab/PopsicleSeasoning_/";

// --- Looks: every mesh and material of this part comes from here, so they can be swapped in one place ---

// The piece of a topping by its model name; unknown toppings get a star. White pieces take the
// palette colour the step gives each one.
std::shared_ptr<Mesh> PieceMesh(const std::string& modelName) {
    if (modelName == "Sprinkles") return toppings::Sprinkle(palette::kWhite);
    if (modelName == "Peanuts") return toppings::PeanutPiece();
    if (modelName == "ChocoChips") return toppings::ChocolateChip();
    if (modelName == "CoconutFlakes") return toppings::HeartConfetti(palette::kCream);
    return toppings::StarConfetti(palette::kWhite);
}

// Radius of the ball that carries a piece in physics: about the piece's thickness.
float PieceRadius(const Mesh& mesh) {
    const Vec3 size = mesh.bounds().size();
    return std::clamp(std::min({size.x, size.y, size.z}) * 0.5f + 0.01f, 0.015f, 0.04f);
}

std::shared_ptr<Mesh> ShakerMesh() {
    return props::ToppingShaker();
}
constexpr float kShakerScale = 0.45f;
constexpr float kShakerHeight = 0.88f;  // of the unscaled mesh, base to cap

MaterialPtr PieceMaterial(const std::string& name) {
    return look::VertexColourMaterial(name);
}

// The white pieces' colours where the step does not tint them itself (piles, overlays): the pastel
// side of the palette, like the scattered pieces'. Natural toppings keep their own colour.
std::vector<MaterialPtr> PieceTints(const std::string& modelName) {
    std::vector<MaterialPtr> tints;
    if (modelName == "Peanuts" || modelName == "ChocoChips") return tints;
    for (const Color& c : {palette::kPastelPink, palette::kMint, palette::kButterYellow, palette::kSkyBlue})
        tints.push_back(look::ToonMaterial("SeasoningTint", c));
    return tints;
}

// --- Layout of the set ---

// The jar hangs upside down, its cap just above the spot the pieces start from (the shaker's
// position plus (-0.37..0, 2.5, 0.5..1.3)).
const Vec3 kJarPos(-0.18f, 2.6f + kShakerHeight * kShakerScale, 0.9f);
// The shaker's design poses (out at (-10, 7, 0.25), in at (0.09, 7, 0.25), pieces dropping to 1.08 or
// 1.48 over it) are taken in this frame, which puts the pieces over the open mould on the table.
const Vec3 kShakerFrame(0, 0.15f, -1.15f);
// The mould stands at the world origin on the table top; in its frame the popsicle lies face up in the
// cavity, its top face level with the mould's top. Pieces rest on that top; those that fall inside the
// landing zone over the popsicle have landed on the food, the others lie on the mould's rim or fall
// on to the table top.
const Vec3 kMouldPos(0, 7.9f, 0);
constexpr float kPopsicleTop = 0.3f;
const Vec3 kMouldTopHalf(0.68f, 0.02f, 0.36f);
// The popsicle (the cavity's 0.545 x 0.255) less about a piece, so a piece that touches the zone
// lies on the popsicle.
const Vec3 kLandingZoneHalf(0.515f, 0.2f, 0.225f);
constexpr float kTableTopY = 7.9f;

// Fills the jar with one hidden pile per topping, in id order (the level start shows child
// materialType - 1): a heap of its pieces behind the jar's front, near the cap. It waits for
// creation: the game data is read when the level's controller wakes.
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
        for (const Material_* topping : toppings) {
            GameObject* pile = GameObject::Create(topping->modelName, &transform());
            const auto mesh = PieceMesh(topping->modelName);
            const MaterialPtr plain = PieceMaterial("SeasoningPile_" + topping->modelName);
            const std::vector<MaterialPtr> tints = PieceTints(topping->modelName);
            for (int i = 0; i < kPilePieces; ++i) {
                const MaterialPtr& material = tints.empty() ? plain : tints[i % tints.size()];
                // A low heap: rings that narrow as they rise.
                const float ring = static_cast<float>(i % 4) / 4.0f;
                const float a = static_cast<float>(i) * 2.4f;
                const Vec3 at(std::cos(a) * 0.13f * (1 - ring), ring * 0.08f, std::sin(a) * 0.05f);
                GameObject* piece = Piece("piece", &pile->transform(), mesh, material);
                piece->transform().SetLocalPosition(at);
                piece->transform().SetLocalEulerAngles(
                    Vec3(static_cast<float>(i * 37 % 90), static_cast<float>(i * 71 % 180), 90));
            }
            pile->SetActive(false);
        }
    }

  private:
    static constexpr int kPilePieces = 16;
};

GameObject* BuildShaker(LevelScene& level) {
    GameObject* frame = GameObject::Create("SeasoningFrame", level.world);
    frame->transform().SetPosition(kShakerFrame);
    GameObject* shaker = GameObject::Create("SeasoningParent", &frame->transform());
    shaker->transform().SetLocalPosition(Vec3(-10, 7, 0.25f));
    GameObject* jar =
        Piece("seasoningContainer", &shaker->transform(), ShakerMesh(), PieceMaterial("SeasoningShaker"));
    jar->transform().SetLocalPosition(kJarPos);
    jar->transform().SetLocalEulerAngles(Vec3(0, 0, 180));
    jar->transform().SetLocalScale(Vec3(kShakerScale));
    // The pile is the jar's sibling: both are shaken, each by its own tween.
    GameObject* pile = GameObject::Create("fixedSeasoning", &shaker->transform());
    pile->transform().SetLocalPosition(kJarPos + Vec3(0, -kShakerHeight * kShakerScale + 0.12f, 0.19f));
    pile->AddComponent<SeasoningPiles>();
    level.gm->SeasoningParent = shaker;
    level.gm->seasoningContainer = jar;
    level.gm->fixedSeasoning = pile;
    return shaker;
}

void BuildLandingSurfaces(LevelScene& level) {
    // On the mould's bottom when the set has one, so the surface turns and shakes with the mould.
    MouldController* mould = level.scene ? level.scene->mouldController : nullptr;
    Transform* frame = mould && mould->bottom ? &mould->bottom->transform() : nullptr;
    if (!frame) {
        GameObject* standIn = GameObject::Create("SeasoningMouldFrame", level.world);
        standIn->transform().SetPosition(kMouldPos);
        frame = &standIn->transform();
    }
    GameObject* top = GameObject::Create("SeasoningMouldTop", frame);
    top->transform().SetLocalPosition(Vec3(0, kPopsicleTop - kMouldTopHalf.y, 0));
    top->AddComponent<BoxCollider>()->SetSize(kMouldTopHalf * 2.0f);
    GameObject* zone = GameObject::Create("SeasoningLandingZone", &top->transform());
    zone->SetTag("popsicle");
    zone->transform().SetLocalPosition(Vec3(0, kLandingZoneHalf.y - kMouldTopHalf.y, 0));
    auto* trigger = zone->AddComponent<BoxCollider>();
    trigger->SetSize(kLandingZoneHalf * 2.0f);
    trigger->SetTrigger(true);

    GameObject* table = GameObject::Create("SeasoningTableCatch", level.world);
    table->transform().SetPosition(Vec3(0, kTableTopY - 0.1f, 0));
    table->AddComponent<BoxCollider>()->SetSize(Vec3(6, 0.2f, 4));
}

// --- Templates ---

const Material_* ToppingByModelName(const GameData& gd, const std::string& modelName) {
    for (const Material_& m : gd.material_s)
        if (m.modelName == modelName) return &m;
    return nullptr;
}

struct PieceLook {
    std::shared_ptr<Mesh> mesh;
    MaterialPtr material;
    float radius = 0;
};

GameObject* BuildPiece(const std::string& modelName, const PieceLook& look) {
    GameObject* piece = Piece(modelName, nullptr, look.mesh, look.material);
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

Resources::TemplateBuilder PieceTemplate(const std::string& modelName, const GameData& gd) {
    if (modelName.find('/') != std::string::npos || !ToppingByModelName(gd, modelName)) return nullptr;
    PieceLook look;
    look.mesh = PieceMesh(modelName);
    look.material = PieceMaterial("Seasoning_" + modelName);
    look.radius = PieceRadius(*look.mesh);
    return [modelName, look] { return BuildPiece(modelName, look); };
}

struct OverlayKey {
    std::string modelName;
    int modelNumber = 0;
    int degree = 0;
    const Material_* topping = nullptr;
};

// "<ModelName>_<degree>_<topping id>" of a popsicle mould, one of the three degrees and a topping.
bool ParseOverlay(const std::string& name, const GameData& gd, OverlayKey* key) {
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
    key->topping = gd.material_sDict.Get(std::stoi(id));
    if (!key->topping) return false;
    for (const auto& [food, model] : gd.foodModelsDict) {
        if (food.first == TargetFood::Popsicle && model && model->modelName == key->modelName) {
            key->modelNumber = model->ModelNumber();
            return true;
        }
    }
    return false;
}

// Pieces hugging both faces of the popsicle, inside its outline (the outline's frame: x across, y
// from the stick end to the tip). The spread is fixed, so an overlay always looks
// the same; more pieces for a higher degree. White pieces are tinted in the scattered pieces' colours.
constexpr float kOverlayMargin = 0.035f;  // pieces stay this far inside the rim
constexpr float kOverlayLift = 0.006f;    // and this far off the face

// The popsicle object lies as it lay in the mould: stick end at its origin, tip towards -x, its faces
// up and down (y), across along z. A point of the outline (across, along) on the face at height y.
Vec3 OnPopsicleFace(const Vec2& outlinePoint, float y) {
    return Vec3(-outlinePoint.y, y, outlinePoint.x);
}

int OverlayPiecesPerFace(int degree) {
    return degree == 20 ? 8 : degree == 50 ? 20 : 36;
}

std::vector<Vec2> OverlaySpots(int modelNumber, int count) {
    const Outline inner = polygon::Inset(popsicle::PopsicleOutline(modelNumber), kOverlayMargin);
    const Vec2 lo = polygon::Min(inner), hi = polygon::Max(inner);
    std::vector<Vec2> spots;
    constexpr float kGolden = 0.618034f;
    // A low-discrepancy sweep of the outline's box; the points inside are the spots.
    for (int i = 0; static_cast<int>(spots.size()) < count && i < count * 20; ++i) {
        const float u = std::fmod(0.5f + kGolden * static_cast<float>(i), 1.0f);
        const float v = (static_cast<float>(i % count) + 0.5f) / static_cast<float>(count);
        const Vec2 p(lo.x + u * (hi.x - lo.x), lo.y + v * (hi.y - lo.y));
        if (polygon::Contains(inner, p)) spots.push_back(p);
    }
    return spots;
}

GameObject* BuildOverlay(const std::string& name, const OverlayKey& key, const PieceLook& look,
                         const std::vector<MaterialPtr>& tints) {
    GameObject* overlay = GameObject::Create(name);
    const std::vector<Vec2> spots = OverlaySpots(key.modelNumber, OverlayPiecesPerFace(key.degree));
    const float face = popsicle::kThickness * 0.5f + kOverlayLift;
    int n = 0;
    for (const float side : {1.0f, -1.0f}) {
        for (const Vec2& spot : spots) {
            const MaterialPtr& material = tints.empty() ? look.material : tints[n % tints.size()];
            GameObject* piece = Piece("piece", &overlay->transform(), look.mesh, material);
            piece->transform().SetLocalPosition(OnPopsicleFace(spot, side * face));
            // Lying flat on the face, each turned its own way about the face's normal.
            piece->transform().SetLocalEulerAngles(Vec3(90, static_cast<float>((n * 53) % 180), 0));
            ++n;
        }
    }
    return overlay;
}

Resources::TemplateBuilder OverlayTemplate(const std::string& name, const GameData& gd) {
    OverlayKey key;
    if (!ParseOverlay(name, gd, &key)) return nullptr;
    PieceLook look;
    look.mesh = PieceMesh(key.topping->modelName);
    look.material = PieceMaterial("SeasoningOverlay_" + key.topping->modelName);
    const std::vector<MaterialPtr> tints = PieceTints(key.topping->modelName);
    return [name = "PopsicleSeasoning_" + name, key, look, tints] {
        return BuildOverlay(name, key, look, tints);
    };
}

// The references this set fills.
const SceneReference kSeasoningSetReferences[] = {
    {"GameManager.SeasoningParent", Has<&GameManager::SeasoningParent>},
    {"GameManager.seasoningContainer", Has<&GameManager::seasoningContainer>},
    {"GameManager.fixedSeasoning", Has<&GameManager::fixedSeasoning>},
};

}  // namespace

std::span<const SceneReference> SeasoningSetReferences() {
    return kSeasoningSetReferences;
}

void BuildSeasoningSet(LevelScene& level) {
    BuildShaker(level);
    BuildLandingSurfaces(level);
}

void RegisterSeasoningTemplates() {
    // The overlays' folder lies inside the pieces' folder; the longer prefix owns its paths.
    RegisterDataFamily(kOverlayFolder, OverlayTemplate);
    RegisterDataFamily(kPieceFolder, PieceTemplate);
}

}  // namespace df
