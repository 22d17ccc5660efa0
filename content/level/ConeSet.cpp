// The cone's part of "IndexScene": the waffle cone in its stand with a plain paper sleeve, the cream
// piped onto it (a soft-ice tube of eight ridges that twists as it climbs the spiral, opening from a
// point at the cone and closed at its growing end) and the machine that pipes it; and the templates the
// line loads by path, made from the game data's records (a holder per `coneIceCreamGlasses` record, a
// spoon per `coneIceCreamSpoons` record, a target picture per level), so a new one needs no code.

#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "content/level/DataTemplates.h"
#include "content/level/LevelScene.h"
#include "content/level/SetPieces.h"
#include "content/look/LookMaterials.h"
#include "content/look/Palette.h"
#include "content/meshes/ConeMeshes.h"
#include "content/meshes/CupMeshes.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleEffect.h"
#include "game/data/GameData.h"
#include "game/foods/McCupSetting.h"
#include "game/foods/McEmitterSetting.h"
#include "game/foods/McFlurryRules.h"
#include "game/foods/McSpoonSetting.h"
#include "game/foods/SpiralCream.h"
#include "game/foods/Stream.h"
#include "game/foods/TargetConeIceCreamSetting.h"
#include "game/foods/VoskCurvedLine3D.h"
#include "game/level/GameManager.h"

namespace df {

namespace {

using setpiece::Effect;
using setpiece::Empty;
using setpiece::Piece;
namespace R = McFlurryRules;

// Every spiral is this long in the world, whatever its radii: the data's targetConeLengths, the dye
// lengths of the target pictures, are laid out on it (a level of two sections of 2 s each changes
// colour at 1.6).
constexpr float kCreamLength = 3.2f;
constexpr int kCreamLayer = 14;
// The spoon swings one unit of its frame sideways, and is built in the McFlurry's spoon frame.
const Vec3 kSpoonFrame(0, cones::kConeRimY + 0.2f, -0.1f);
const Vec3 kSpoonPos(0.5f, 0, 0);
const Vec3 kSpoonRest(0, 90, 0);
// Beside the cone on the screen's right; the level's tasteTipsHeights lift each icon from here.
const Vec3 kTasteTips(-0.5f, cones::kConeRimY - 0.25f, 0);
// The spoon goes into the cream's back, a little above the cone's rim.
constexpr float kSpoonLineHeight = 0.12f, kSpoonLineRadius = 0.1f;

// The holders' and spoons' colours by number, as their buttons' pictures show them: holder n in the
// n-th, spoon n in the (n + 2)-th.
const Color kChoiceColours[] = {Color(0.96f, 0.45f, 0.55f), Color(0.45f, 0.7f, 0.95f), Color(0.98f, 0.76f, 0.3f),
                                Color(0.5f, 0.82f, 0.55f),  Color(0.72f, 0.55f, 0.9f), Color(0.98f, 0.58f, 0.35f)};

Color ChoiceColour(int n) {
    return kChoiceColours[static_cast<std::size_t>(std::abs(n)) % std::size(kChoiceColours)];
}

// A holder's or spoon's number: the one in its name, else its record's id.
int NumberOf(const std::string& name, const std::string& prefix, int id) {
    return R::NumberAfter(name, prefix).value_or(id);
}

GameObject* Sleeve(const std::string& name, Transform* parent, int number) {
    const Color ink = ChoiceColour(number);
    return Piece(name, parent, cones::ConeSleeve(palette::kWhite, ink, std::max(number, 1) - 1),
                 look::VertexColourMaterial("ConeSleeve"));
}

GameObject* BuildHolder(const std::string& name, int number) {
    GameObject* root = GameObject::Create(name);
    Sleeve("sleeve", &root->transform(), number);
    return root;
}

Color ConeSpoonColour(int number) {
    return ChoiceColour(number + 2);
}

GameObject* BuildConeSpoon(const std::string& name, int number) {
    GameObject* root = GameObject::Create(name);
    root->AddComponent<McSpoonSetting>()->origin = kSpoonRest;
    root->transform().SetLocalEulerAngles(kSpoonRest);
    GameObject* spoon = Piece("spoon", &root->transform(), cups::Spoon(ConeSpoonColour(number)),
                              look::VertexColourMaterial("ConeSpoon"));
    // Stuck into the cream at a slant, the handle up and out.
    spoon->transform().SetLocalEulerAngles(Vec3(0, 0, 25));
    return root;
}

// The falling ice from the nozzle to the cream's tip: as wide as the piped tube, glossy.
const char* const kStreamTemplate = "ConeIceCreamStream/stream";
constexpr float kStreamWidth = 0.05f;

GameObject* BuildStream() {
    GameObject* root = GameObject::Create("stream");
    auto* line = root->AddComponent<LineRenderer>();
    line->SetWidth(kStreamWidth);
    line->SetMaterial(look::IceMaterial("ConeStream", palette::kWhite));
    root->AddComponent<Stream>();
    return root;
}

// The cream's tube and spiral, as every cone of the game pipes it.
SpiralCream* AddCreamTube(GameObject& cream) {
    auto* tube = cream.AddComponent<VoskCurvedLine3D>();
    tube->precision = 3;
    tube->frequency = 8;
    // Ridge and groove: the swirl's visible ridges.
    tube->points = {Vec3(0, 0.15f, 0), Vec3(0, 0.12f, 0)};
    tube->spiralAngleDelta = 4.0f;
    tube->startCapLength = 0.15f;
    tube->endCapLength = 0.32f;
    tube->max_length = 0.02f;
    tube->supportVertexColor = true;
    // The machine rebuilds the tube each frame of flow; a periodic rebuild on top would only repeat it.
    tube->auto_refresh_playmode = false;
    // Glossy soft ice; the dye colours are the vertices'.
    MaterialPtr material = look::IceMaterial("ConeCream", palette::kWhite);
    tube->material = material;
    tube->RefreshRenderer();

    auto* spiral = cream.AddComponent<SpiralCream>();
    spiral->material = material;
    spiral->precision = 10;
    spiral->height = 1.5f;
    spiral->turns = 5.0f;
    spiral->fitLength = kCreamLength;
    tube->material = material;
    return spiral;
}

// The target picture of a cone level: its cone in the level's holder with the spiral in full, in front
// of the target camera.
GameObject* BuildTargetCone(const std::string& name, std::vector<float> radii, int holder, int spoon) {
    GameObject* root = GameObject::Create(name);
    // In world space: ahead of the target camera's anchor, a little below its line of sight.
    root->transform().SetPosition(Vec3(20, -50.04f, 2.3f));
    Piece("cone", &root->transform(), cones::WaffleCone(), look::VertexColourMaterial("TargetCone"),
          Vec3(0, cones::kConeTipY, 0));
    Sleeve("holder", &root->transform(), holder);
    // The level's spoon dipped into the cream, its handle out to the side.
    GameObject* s = Piece("spoon", &root->transform(), cups::Spoon(ConeSpoonColour(spoon)),
                          look::VertexColourMaterial("TargetConeSpoon"), Vec3(0.05f, cones::kConeRimY + 0.1f, 0.04f));
    s->transform().SetLocalEulerAngles(Vec3(0, -30, 0));
    s->transform().SetLocalScale(Vec3(0.45f));
    GameObject* cream = Empty("cream", &root->transform(), Vec3(0, cones::kConeRimY - 0.01f, 0));
    SpiralCream* spiral = AddCreamTube(*cream);
    VoskCurvedLine3D* tube = spiral->GetCurvedLine();
    tube->max_length = 0.0f;  // the whole spiral
    spiral->SetRadius(radii);
    root->AddComponent<TargetConeIceCreamSetting>()->sc = spiral;
    // Only the target camera sees it: the cream on the root, and its waypoints.
    root->SetLayer(Layers::NameToLayer("targetConeIceCream"));
    GameManager::FindAllSubObjectToChangeLayer(root->transform(), "targetConeIceCream");
    return root;
}

}  // namespace

void BuildConeCream(GameObject& cream, GameObject& machine) {
    SpiralCream* spiral = AddCreamTube(cream);
    // The soft-serve machine is the McFlurry's too: its setting may be there already, with the levers.
    auto* dispenser = machine.GetComponent<McEmitterSetting>();
    if (!dispenser) dispenser = machine.AddComponent<McEmitterSetting>();
    dispenser->spiralCream = spiral;
    dispenser->streamPrefab = kStreamTemplate;
    // Drips at the nozzle while the ice flows (its origin is the nozzle's tip); shown, they play.
    ParticleEffect* drips = Effect("waterDropsFx", &machine.transform(), Vec3(0, -0.03f, 0),
                                   Color(1, 0.98f, 0.94f, 0.9f), 0.014f, 0.15f, 0.35f, 0, true, 0.3f);
    drips->playOnAwake = true;
    dispenser->waterDropsFx = drips->gameObject();
}

void BuildConeContainer(GameObject& container, GameObject& cream) {
    Layers::SetName(kCreamLayer, "coneIceCream");
    Transform* c = &container.transform();
    GameObject* stand = Piece("xueGaoJia", c, cones::ConeStand(), look::VertexColourMaterial("ConeStand"));
    Piece("cone", c, cones::WaffleCone(), look::VertexColourMaterial("WaffleCone"), Vec3(0, cones::kConeTipY, 0));
    // The plain sleeve the chosen holder replaces.
    GameObject* body = Piece("body", c, cones::ConeSleeve(palette::kWhite, palette::kCream, 3),
                             look::VertexColourMaterial("ConeSleeve"));
    GameObject* centre = Empty("mcSeasoningCenter", c, Vec3(0, cones::kConeRimY + 0.1f, 0));
    GameObject* spoonFrame = Empty("spoonFrame", c, kSpoonFrame);
    spoonFrame->transform().SetLocalScale(Vec3(cups::kSpoonFrameScale));
    GameObject* spoon = Empty("spoonPos", &spoonFrame->transform(), kSpoonPos);
    GameObject* tips = Empty("tasteTipsPos", c, kTasteTips);
    GameObject* line = Empty("targetLine", c, Vec3(0, cones::kConeRimY + kSpoonLineHeight, 0));
    line->AddComponent<MeshFilter>()->SetSharedMesh(cones::SpoonLine(kSpoonLineRadius, 24));
    // Toppings that fall into this stick to the cream.
    GameObject* volume = Empty("creamVolume", c, Vec3(0, cones::kConeRimY + 0.18f, 0));
    volume->SetLayer(kCreamLayer);
    auto* box = volume->AddComponent<BoxCollider>();
    box->SetSize(Vec3(0.5f, 0.36f, 0.5f));
    box->SetTrigger(true);

    auto* setting = container.AddComponent<McCupSetting>();
    setting->isMcFlurryCup = false;
    setting->xueGaoJia = &stand->transform();
    setting->body = &body->transform();
    setting->mcSeasoningCenter = &centre->transform();
    setting->spoonPos = &spoon->transform();
    setting->tasteTipsPos = &tips->transform();
    setting->targetLine = line;
    const Vec3 top(0, cones::kConeRimY + 0.15f, 0);
    setting->showFx = Effect("showFx", c, top, Color(1, 0.95f, 0.6f, 1), 0.05f, 1.4f, 0.7f, 24, false);
    setting->starFx = Effect("starFx", c, top + Vec3(0, 0.3f, 0), Color(1, 0.85f, 0.3f, 1), 0.045f, 0.5f, 1.0f, 0,
                             true);
    // The cream starts at the cone's rim.
    cream.transform().SetPosition(container.transform().position() + Vec3(0, cones::kConeRimY - 0.01f, 0));
}

void RegisterConeTemplates() {
    using Builder = Resources::TemplateBuilder;
    Resources::RegisterTemplate(kStreamTemplate, BuildStream);
    // One target picture per cone level record, named by its targetIconName; a new record needs no code.
    RegisterDataFamily("TargetConeIceCream/", [](const std::string& name, const GameData& gd) -> Builder {
        for (const LevelData& l : gd.coneIceCreamLevelDatas) {
            if (l.targetIconName != name) continue;
            const ConeIceCreamCurve* curve = gd.coneIceCreamCurveDict.Get(l.coneIceCreamCurveDatas);
            std::vector<float> radii = curve ? curve->curveDatas : std::vector<float>{};
            const McGlasses* glass = gd.coneIceCreamGlassesDict.Get(l.glassId);
            const int holder = glass ? NumberOf(glass->glassName, "ConeHolder", glass->id) : 1;
            const McSpoon* spoon = gd.coneIceCreamSpoonDict.Get(l.spoonId);
            const int spoonNumber = spoon ? NumberOf(spoon->spoonName, "conespoon", spoon->id) : 1;
            return [name, radii, holder, spoonNumber] { return BuildTargetCone(name, radii, holder, spoonNumber); };
        }
        return nullptr;
    });
    RegisterDataFamily("ConeIceCreamGlass/", [](const std::string& name, const GameData& gd) -> Builder {
        for (const McGlasses& g : gd.coneIceCreamGlasses) {
            if (g.glassName != name) continue;
            return [name, number = NumberOf(name, "ConeHolder", g.id)] { return BuildHolder(name, number); };
        }
        return nullptr;
    });
    RegisterDataFamily("ConeIceCreamSpoon/", [](const std::string& name, const GameData& gd) -> Builder {
        for (const McSpoon& s : gd.coneIceCreamSpoons) {
            if (s.spoonName != name) continue;
            return [name, number = NumberOf(name, "conespoon", s.id)] { return BuildConeSpoon(name, number); };
        }
        return nullptr;
    });
}

}  // namespace df
