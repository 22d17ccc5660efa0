// The room's upgrade items, built from the game data's UpgradeScene records: each stands in the part of
// the room the upgrade view shows, under the button of the upgrade that brings it (the record's
// uiposition), on the wall or on the floor as the item is. The first record's items (the room before any
// upgrade) have places of their own. Each item carries its show-off: a sparkle and a pop.

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "content/level/DataTemplates.h"
#include "content/look/LookMaterials.h"
#include "content/look/Palette.h"
#include "content/meshes/MeshBuilder.h"
#include "content/meshes/RoomMeshes.h"
#include "content/ui/SpritePainter.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Texture2D.h"
#include "game/data/GameData.h"
#include "game/world/UpgradeItemsControl.h"
#include "game/world/UpgradeView.h"

namespace df {

namespace {

constexpr float kWallZ = -7.9f;   // the back wall's face
// Places worked out from a button use this depth, 0.3 in front of the wall's face; only the shelf,
// which has a fixed place, is set at kWallZ itself.
constexpr float kWallFront = -7.6f;
constexpr float kFloorZ = -6.4f;  // where floor-standing items stand
// Subtracted from the canvas y in PlaceOf, since canvas y grows upwards.
constexpr float kUnderButton = 190.0f;  // reference units from an upgrade's button down to its item
const std::string kFolder = "EnvironmentPrefabs/upgradeItems/";

Color Rgb(float r, float g, float b) { return Color(r, g, b, 1.0f); }

// --- Where the upgrade view sees a point of the screen ---

// The point of the plane z = depth that the upgrade view shows at a canvas position (reference units
// from the screen centre).
Vec3 SeenAt(Vec2 canvas, float depth) {
    // The view's own axes in world space: its turn applied to the unit vectors for forward, right
    // and up.
    const Quat rotation = QuatFromEuler(upgradeview::kEuler);
    const Vec3 forward = rotation * Vec3(0, 0, 1), right = rotation * Vec3(1, 0, 0), up = rotation * Vec3(0, 1, 0);
    // Half the sensor's height over the focal length is the tangent of half the vertical angle of
    // view, so this is how far up the ray leans at the top edge of the screen.
    const float tanHalf = upgradeview::kSensorSize.y / (2.0f * upgradeview::kFocalLength);
    const float aspect = 750.0f / 1334.0f;
    // The canvas is 750 by 1334, so dividing by 375 and 667 gives -1 to 1 from edge to edge.
    // Canvas (0, 0) leaves just forward, and (375, 667) is the ray through the top right corner.
    // Only the sideways part takes the aspect, because tanHalf measures the height.
    const Vec3 ray = forward + right * (canvas.x / 375.0f) * tanHalf * aspect + up * (canvas.y / 667.0f) * tanHalf;
    // The ray is not of unit length and needn't be: t is the multiple of it that brings z from the
    // view's position to depth. The ray must not run parallel to that plane, or ray.z is zero.
    const float t = (depth - upgradeview::kPosition.z) / ray.z;
    return upgradeview::kPosition + ray * t;
}

// --- Pieces ---

GameObject* Piece(const std::string& name, Transform& parent, const std::shared_ptr<Mesh>& mesh,
                  const MaterialPtr& material, const Vec3& at = Vec3(0)) {
    GameObject* go = GameObject::Create(name, &parent);
    go->transform().SetLocalPosition(at);
    go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    go->AddComponent<MeshRenderer>()->SetMaterial(material);
    return go;
}

// One material shared by the fixed part of every item, whose colours come from the mesh's
// vertices. A change made to it shows on all of them, so anything meant for one item belongs on
// its dressed part.
MaterialPtr Painted() {
    static MaterialPtr material = look::VertexColourMaterial("UpgradeItem");
    return material;
}

struct Item {
    GameObject* root = nullptr;
    Transform* look = nullptr;         // scaled by the show-off
    std::vector<Renderer*> dressable;  // the renderers that take the item's materials
};

// Two meshes an item is made of: what keeps its colours, and the part the data may dress.
struct Meshes {
    // Either may be null, and BuildItem then makes no piece for it. The dressed mesh is built
    // without Paint calls, because its colour comes from its material, which starts as
    // dressedColour.
    std::shared_ptr<Mesh> fixed, dressed;
    Color dressedColour = Color::White();
};

Meshes CounterMeshes() {
    MeshBuilder b("Counter");
    b.Paint(palette::kWarmWood);
    b.Place(Vec3(0, 2.6f, 0)).RoundedBox(Vec3(7.0f, 5.2f, 2.4f), 0.15f);
    b.Paint(Rgb(0.98f, 0.93f, 0.86f));
    // The slab's top is at 5.3 + 0.15 = 5.45, the height at which Looks places the table lamp.
    // Change one and the other must follow, or the lamp floats or sinks.
    b.Place(Vec3(0, 5.3f, 0.05f)).RoundedBox(Vec3(7.4f, 0.3f, 2.6f), 0.12f);
    b.Paint(Rgb(0.72f, 0.5f, 0.32f));
    for (float x : {-2.3f, 0.0f, 2.3f}) b.Place(Vec3(x, 2.6f, 1.22f)).RoundedBox(Vec3(2.0f, 4.2f, 0.08f), 0.05f);
    b.Paint(palette::kGold);
    // The knobs sit 0.35 from the middle of their doors: -1.6 - 0.35 = -1.95 on the door at -2.3,
    // then 0.35 on the one at 0 and 2.65 on the one at 2.3.
    for (float x : {-1.6f, 0.7f, 3.0f}) b.Place(Vec3(x - 0.35f, 3.6f, 1.3f)).Sphere(0.12f, 6, 8);
    return {b.Build(), nullptr};
}

Meshes TableLampMeshes() {
    MeshBuilder b("TableLamp");
    b.Paint(Rgb(0.35f, 0.3f, 0.3f));
    b.Cylinder(0.45f, 0.4f, 0.15f, 16);
    b.Place(Vec3(0, 0.15f, 0)).Cylinder(0.07f, 0.07f, 1.3f, 8);
    b.Paint(Rgb(1.0f, 0.88f, 0.6f));
    b.Place(Vec3(0, 1.3f, 0)).Cylinder(0.75f, 0.4f, 0.8f, 20);
    return {b.Build(), nullptr};
}

Meshes FlowerPotMeshes() {
    MeshBuilder stems("FlowerPotStems");
    stems.Paint(Rgb(0.35f, 0.62f, 0.3f));
    // The three stems lean 12, 0 and -12 degrees so that they fan out; the heads below are set
    // wider apart than the stems' feet, 0.5 against 0.35, to meet their tips.
    for (int k = 0; k < 3; ++k) stems.Place(Vec3(-0.35f + 0.35f * k, 0.8f, 0), Vec3(0, 0, 12.0f - 12.0f * k)).Cylinder(0.04f, 0.04f, 1.0f, 6);
    const Color heads[] = {Rgb(1.0f, 0.55f, 0.65f), Rgb(1.0f, 0.85f, 0.35f), Rgb(0.95f, 0.5f, 0.75f)};
    for (int k = 0; k < 3; ++k) {
        stems.Paint(heads[k]);
        stems.Place(Vec3(-0.5f + 0.5f * k, 1.85f + 0.12f * (k % 2), 0)).Sphere(0.28f, 6, 10);
    }
    // A flower box on its wall bracket: the box is what the data dresses.
    stems.Paint(Rgb(0.45f, 0.38f, 0.34f));
    stems.Place(Vec3(0, -0.1f, -0.35f)).Box(Vec3(1.9f, 0.15f, 0.9f));
    MeshBuilder pot("FlowerPot");
    pot.Lathe({{0.5f, 0.0f}, {0.7f, 0.9f}, {0.78f, 0.95f}, {0.78f, 1.05f}, {0.0f, 1.05f}}, 20);
    return {stems.Build(), pot.Build(), Rgb(0.85f, 0.5f, 0.35f)};
}

Meshes WallClockMeshes() {
    MeshBuilder b("WallClock");
    b.Paint(Rgb(0.55f, 0.35f, 0.25f));
    // Ring and dial are turned 90 degrees about X so that they stand upright against the wall
    // instead of lying flat.
    b.Place(Vec3(0), Vec3(90, 0, 0)).Torus(1.0f, 0.14f, 28, 8);
    b.Paint(Rgb(1.0f, 0.98f, 0.92f));
    b.Place(Vec3(0, 0, 0.05f), Vec3(90, 0, 0)).Cylinder(0.95f, 0.95f, 0.06f, 28);
    b.Paint(Rgb(0.2f, 0.2f, 0.22f));
    // Each hand is moved by half its own length, 0.3 of 0.6 and 0.22 of 0.44, so that one end
    // stays on the clock's centre.
    b.Place(Vec3(0, 0.3f, 0.12f), Vec3(0, 0, 0)).Box(Vec3(0.08f, 0.6f, 0.04f));
    b.Place(Vec3(0.22f, 0, 0.12f), Vec3(0, 0, -90)).Box(Vec3(0.07f, 0.44f, 0.04f));
    for (int k = 0; k < 12; ++k) {
        // Twelve marks, 30 degrees apart. Sine goes to x and cosine to y, so k = 0 is at the top,
        // (0, 0.78), and k = 3 is at (0.78, 0).
        const float a = k * 3.14159265f / 6;
        b.Place(Vec3(0.78f * std::sin(a), 0.78f * std::cos(a), 0.1f)).Box(Vec3(0.06f, 0.06f, 0.03f));
    }
    return {b.Build(), nullptr};
}

Meshes PosterMeshes() {
    MeshBuilder frame("PosterFrame");
    frame.Paint(Rgb(0.3f, 0.26f, 0.26f));
    frame.Place(Vec3(0, 0, 0.02f)).Box(Vec3(3.2f, 4.2f, 0.08f));
    MeshBuilder face("Poster");
    // The frame's front is at 0.02 + 0.04 = 0.06, so the picture at 0.08 clears it and the two
    // surfaces don't fight for the same depth. Its smaller size leaves a border of 0.15 all round.
    face.Place(Vec3(0, 0, 0.08f), Vec3(0, 180, 0)).QuadXY(Vec2(2.9f, 3.9f));
    return {frame.Build(), face.Build(), Rgb(0.95f, 0.92f, 0.85f)};
}

Meshes PendantLampMeshes(float cord) {
    MeshBuilder b("PendantLamp");
    b.Paint(Rgb(0.25f, 0.25f, 0.25f));
    // The origin is at the shade's rim and the cord starts above it, so the place given to a lamp
    // is where its shade hangs, whatever the cord's length.
    b.Place(Vec3(0, 0.6f, 0)).Cylinder(0.04f, 0.04f, cord, 6);
    b.Paint(Rgb(1.0f, 0.95f, 0.7f));
    b.Place(Vec3(0, 0.2f, 0)).Sphere(0.32f, 8, 10);
    MeshBuilder shade("PendantShade");
    shade.Lathe({{1.3f, 0.0f}, {1.2f, 0.35f}, {0.7f, 0.85f}, {0.15f, 1.0f}, {0.0f, 1.0f}}, 24);
    return {b.Build(), shade.Build(), Rgb(0.45f, 0.72f, 0.68f)};
}

// The neon sign: its glowing heart (sub-mesh 0) on a board (sub-mesh 1), dressed as "glow:frame".
Meshes NeonSignMeshes() {
    MeshBuilder b("NeonSign");
    // The order of the sub-meshes is a contract with BuildItem, which hands over the glow material
    // first and the board's second. Swapping them here would make the board glow.
    b.SubMesh(0);
    for (int k = 0; k < 24; ++k) {
        const float t = k * 2 * 3.14159265f / 24;
        // The usual heart curve, sampled at 24 points. The sine is negative for half of them,
        // which pow accepts only because the exponent is a whole number.
        const float x = 0.16f * 16 * std::pow(std::sin(t), 3.0f);
        const float y = 0.16f * (13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t));
        // Halved and lifted by 0.2, the curve stays on the board: its lowest point, at t = pi, is
        // 0.16 * -17 * 0.5 + 0.2 = -1.16, while the board reaches down to -1.35 or so.
        b.Place(Vec3(x * 0.5f, y * 0.5f + 0.2f, 0.25f)).Sphere(0.13f, 4, 6);
    }
    b.SubMesh(1);
    b.Place(Vec3(0, 0, 0.05f)).RoundedBox(Vec3(3.4f, 2.8f, 0.15f), 0.2f);
    return {nullptr, b.Build(), Color::White()};
}

Meshes PlantMeshes() {
    return {room::Plant(), nullptr};
}

Meshes DisplayFridgeMeshes() {
    MeshBuilder b("DisplayFridge");
    b.Paint(Rgb(0.92f, 0.94f, 0.98f));
    b.Place(Vec3(0, 4.2f, 0)).RoundedBox(Vec3(3.6f, 8.4f, 2.2f), 0.25f);
    b.Paint(Rgb(0.55f, 0.8f, 0.95f));
    b.Place(Vec3(0, 4.6f, 1.08f)).RoundedBox(Vec3(3.0f, 6.8f, 0.08f), 0.1f);
    const Color pops[] = {Rgb(1.0f, 0.4f, 0.5f), Rgb(1.0f, 0.85f, 0.3f), Rgb(0.6f, 0.85f, 0.4f), Rgb(0.7f, 0.5f, 0.9f)};
    for (int shelf = 0; shelf < 3; ++shelf) {
        b.Paint(Rgb(0.8f, 0.85f, 0.9f));
        b.Place(Vec3(0, 2.0f + 2.2f * shelf, 1.0f)).Box(Vec3(2.9f, 0.08f, 0.3f));
        for (int k = 0; k < 4; ++k) {
            // Adding the shelf number shifts the colours by one on each shelf, so that no column
            // shows the same colour twice.
            b.Paint(pops[(k + shelf) % 4]);
            // The bottles' centres, at 1.15, lie ahead of the pane's front at 1.08 + 0.04 = 1.12,
            // so they show in front of it.
            b.Place(Vec3(-1.05f + 0.7f * k, 2.75f + 2.2f * shelf, 1.15f)).Capsule(0.22f, 1.0f, 4, 8);
        }
    }
    b.Paint(Rgb(0.95f, 0.45f, 0.42f));
    b.Place(Vec3(0, 8.0f, 1.12f)).Box(Vec3(3.2f, 0.5f, 0.06f));
    return {b.Build(), nullptr};
}

// An item the data adds and no look is drawn for: a gift box in a colour of its own.
Meshes GiftMeshes(const std::string& name) {
    const Color hues[] = {Rgb(0.96f, 0.45f, 0.55f), Rgb(0.45f, 0.7f, 0.95f), Rgb(0.98f, 0.76f, 0.3f),
                          Rgb(0.5f, 0.82f, 0.55f)};
    MeshBuilder b(name);
    // The hash of the name picks the colour, so an item keeps its colour through a run. std::hash
    // may differ between standard libraries, so the choice need not be the same on every platform.
    b.Paint(hues[std::hash<std::string>{}(name) % 4]);
    b.Place(Vec3(0, 0.6f, 0)).RoundedBox(Vec3(1.2f, 1.2f, 1.2f), 0.1f);
    b.Paint(Color::White());
    // The ribbon is 1.22 against the box's 1.2, so it stands out by 0.01 on each side and is not
    // lost in the box's faces.
    b.Place(Vec3(0, 0.6f, 0)).Box(Vec3(0.2f, 1.22f, 1.22f));
    b.Place(Vec3(0, 1.3f, 0)).Torus(0.2f, 0.06f, 10, 5);
    return {b.Build(), nullptr};
}

// --- Items ---

enum class Stand { Wall, Floor, Counter, Ceiling };

struct ItemLook {
    std::function<Meshes()> meshes;
    Stand stand;
    Vec3 fixedPlace;  // the first record's items, which have no button to stand under
    Vec3 scale{1};
};

// Keyed by the names the records use in itemNames. Only Counter, Shelf and TableLamp have a real
// fixed place; the others hold zero and count on a record with a button, and without one they
// would stand at the origin.
const std::map<std::string, ItemLook>& Looks() {
    static const std::map<std::string, ItemLook> looks = {
        {"Counter", {CounterMeshes, Stand::Floor, Vec3(-13.0f, 0.0f, kFloorZ)}},
        {"Shelf", {[] { return Meshes{room::Shelf(), nullptr}; }, Stand::Wall, Vec3(-15.6f, 14.6f, kWallZ), Vec3(1.3f)}},
        {"TableLamp", {TableLampMeshes, Stand::Counter, Vec3(-10.8f, 5.45f, kFloorZ)}},
        {"FlowerPot", {FlowerPotMeshes, Stand::Wall, Vec3(0)}},
        {"WallClock", {WallClockMeshes, Stand::Wall, Vec3(0)}},
        {"Poster", {PosterMeshes, Stand::Wall, Vec3(0)}},
        {"PendantLamp", {[] { return PendantLampMeshes(6.0f); }, Stand::Ceiling, Vec3(0)}},
        {"NeonSign", {NeonSignMeshes, Stand::Wall, Vec3(0)}},
        {"Plant", {PlantMeshes, Stand::Floor, Vec3(0), Vec3(1.6f)}},
        {"DisplayFridge", {DisplayFridgeMeshes, Stand::Floor, Vec3(0)}},
    };
    return looks;
}

// Where an item of a record stands: under its button, on the wall or on the floor in front of it.
Vec3 PlaceOf(const UpgradeScene& record, const ItemLook& look, int indexInRecord) {
    // Both coordinates must be there, and the first record never counts as having a button, even
    // if it carries a position.
    const bool hasButton = record.uiposition.size() >= 2 && record.id > 1;
    if (!hasButton) return look.fixedPlace;
    // For example, uiposition (100, 50) and a second item, index 1, give canvas (100 + 170, 50 -
    // 190) = (270, -140).
    Vec2 canvas(static_cast<float>(record.uiposition[0]), static_cast<float>(record.uiposition[1]) - kUnderButton);
    canvas.x += static_cast<float>(indexInRecord) * 170.0f;  // a record's second item beside its first
    switch (look.stand) {
        case Stand::Floor: {
            // Only x is taken from the view; the height is forced to 0 so that the item stands on
            // the floor, however high its button is.
            const Vec3 p = SeenAt(canvas, kFloorZ);
            return Vec3(p.x, 0.0f, kFloorZ);
        }
        case Stand::Ceiling: {
            // Hanging items keep the height seen under the button, but at the floor items' depth,
            // so they hang out in the room and not against the wall.
            const Vec3 p = SeenAt(canvas, kFloorZ);
            return Vec3(p.x, p.y, kFloorZ);
        }
        case Stand::Counter:
        case Stand::Wall:
            break;
    }
    // Reached by wall items, and by counter items of a record with a button, which are placed just
    // like them.
    const Vec3 p = SeenAt(canvas, kWallFront);
    return Vec3(p.x, p.y, kWallFront);
}

// The pop starts at 0.4, overshoots to 1.2, dips to 0.95 and settles at 1.0 after 0.8 seconds, as
// long as the sparkle lasts. One controller serves all items.
std::shared_ptr<AnimatorController> PopController() {
    static std::shared_ptr<AnimatorController> controller = ui::MakeScaleAnimation({
        .controller = "UpgradeItemPop",
        .state = "Pop",
        .clip = "UpgradeItemPop",
        .keys = {Keyframe(0, 0.4f), Keyframe(0.3f, 1.2f), Keyframe(0.6f, 0.95f), Keyframe(0.8f, 1.0f)},
    });
    return controller;
}

GameObject* BuildItem(const std::string& name, const UpgradeScene* record, int indexInRecord) {
    const auto& looks = Looks();
    const auto found = looks.find(name);
    // A name without a drawn look becomes a gift box on the floor, so new data still yields
    // something to see. The lambda holds its own copy of the name.
    const ItemLook look = found != looks.end() ? found->second : ItemLook{[name] { return GiftMeshes(name); }, Stand::Floor, Vec3(-11, 0, kFloorZ)};
    GameObject* root = GameObject::Create(name);
    root->transform().SetPosition(record ? PlaceOf(*record, look, indexInRecord) : look.fixedPlace);
    // The scale and the pop belong to this child, not to the root, so the root keeps its place and
    // the sparkle, a child of the root, is not scaled along.
    GameObject* body = GameObject::Create("look", &root->transform());
    body->transform().SetLocalScale(look.scale);
    const Meshes meshes = look.meshes();
    auto* control = root->AddComponent<UpgradeItemsControl>();
    if (meshes.fixed) Piece("fixed", body->transform(), meshes.fixed, Painted());
    if (meshes.dressed) {
        GameObject* dressed = Piece("dressed", body->transform(), meshes.dressed,
                                    look::ToonMaterial(name, meshes.dressedColour));
        // Only the dressed renderer is handed to the control; the fixed part shares its material
        // with other items and must stay out of this list.
        control->itemRenderers.push_back(dressed->GetComponent<MeshRenderer>());
        // A board of two parts takes two materials.
        if (auto* renderer = dressed->GetComponent<MeshRenderer>(); meshes.dressed->subMeshCount() > 1)
            renderer->SetMaterials({look::ToonMaterial(name + "Glow", palette::kDeepPink),
                                    look::ToonMaterial(name + "Board", Rgb(0.25f, 0.22f, 0.3f))});
    }
    Animator* pop = body->AddComponent<Animator>();
    pop->SetController(PopController());
    control->Animators.push_back(pop);
    GameObject* sparkle = GameObject::Create("sparkle", &root->transform());
    sparkle->transform().SetLocalPosition(Vec3(0, 1.2f, 0.8f));
    auto* fx = sparkle->AddComponent<ParticleEffect>();
    fx->startColor = palette::kGold;
    fx->endColor = Color(1, 1, 1, 0);
    fx->startSize = 0.25f;
    fx->startSpeed = 3.0f;
    fx->startLifetime = 0.8f;
    // No steady stream: all 24 sparks come in one burst, and with looping off the effect ends
    // after a single run.
    fx->emissionRate = 0;
    fx->burstCount = 24;
    fx->looping = false;
    fx->duration = 0.8f;
    fx->coneAngle = 70;
    control->SpecialEffects.push_back(sparkle);
    return root;
}

// The items' looks named by the records' itemMaterials: the known ones drawn, others a colour each.
MaterialPtr DressFor(const std::string& name) {
    static const std::map<std::string, Color> colours = {
        {"FlowerPot_Pink", Rgb(1.0f, 0.6f, 0.7f)},   {"NeonSign_Glow", Rgb(1.0f, 0.35f, 0.7f)},
        {"NeonSign_Frame", Rgb(0.22f, 0.2f, 0.3f)},  {"Poster_Summer", Color::White()},
    };
    const auto it = colours.find(name);
    // Only red varies: the hash modulo 7 gives 0 to 6, so red runs from 0.6 to 0.6 + 0.4 * 6 / 7,
    // about 0.94.
    const Color colour = it != colours.end() ? it->second : Rgb(0.6f + 0.4f * ((std::hash<std::string>{}(name) % 7) / 7.0f), 0.7f, 0.8f);
    MaterialPtr material = look::ToonMaterial(name, colour);
    if (name == "Poster_Summer") {
        // A summer poster: the sun over the sea.
        paint::Painter p(96, 128);
        // Painted from back to front, since later shapes cover earlier ones: the sky over the
        // whole 96 by 128 picture, the sea up to y = 44, then the sun, its rays and its disc, and
        // last the foam along the sea's top edge.
        p.RoundBox(48, 64, 48, 64, 0, Rgb(0.55f, 0.82f, 0.98f));
        p.RoundBox(48, 22, 48, 22, 0, Rgb(0.25f, 0.55f, 0.85f));
        p.Circle(48, 80, 20, Rgb(1.0f, 0.8f, 0.25f));
        p.Star(48, 80, 30, 0.6f, Rgb(1.0f, 0.88f, 0.45f));
        p.Circle(48, 80, 18, Rgb(1.0f, 0.72f, 0.2f));
        p.Polygon({{0, 44}, {24, 40}, {48, 44}, {72, 40}, {96, 44}, {96, 38}, {0, 38}}, Rgb(1, 1, 1));
        material->SetMainTexture(p.Texture("Poster_Summer"));
    }
    return material;
}

}  // namespace

void RegisterUpgradeItems() {
    RegisterDataFamily(kFolder, [](const std::string& name, const GameData& gd) -> Resources::TemplateBuilder {
        for (const UpgradeScene& record : gd.upgradeScene) {
            for (std::size_t i = 0; i < record.itemNames.size(); ++i) {
                // The first record that lists the name wins, so an item named in two records
                // stands under the earlier one's button.
                if (record.itemNames[i] != name) continue;
                // The builder runs later, so it carries its own copy of the record instead of a
                // reference into the game data.
                const UpgradeScene copy = record;
                const int index = static_cast<int>(i);
                return [name, copy, index] { return BuildItem(name, &copy, index); };
            }
        }
        // No record names this item, so there is no builder for it.
        return nullptr;
    });
    // The data's material names, once each.
    const GameData* gd = TemplateData();
    // Without game data there are no material names to go through; the family above is registered
    // all the same.
    if (!gd) return;
    for (const UpgradeScene& record : gd->upgradeScene) {
        for (const std::string& text : record.itemMaterials) {
            std::size_t start = 0;
            while (start <= text.size()) {
                // One text may hold several names parted by colons. In
                // "NeonSign_Glow:NeonSign_Frame" the first ends at 13 and the second runs from 14
                // to 28, the text's size, where min replaces npos; start then becomes 29 and the
                // loop ends.
                const std::size_t end = std::min(text.find(':', start), text.size());
                const std::string name = text.substr(start, end - start);
                // Empty names, from an empty text or a stray colon, are skipped. A material
                // already there is kept, so a name used by several records is made just once.
                if (!name.empty() && !Resources::Load<Material>("Materials/" + name))
                    Resources::Add<Material>("Materials/" + name, DressFor(name));
                start = end + 1;
            }
        }
    }
}

}  // namespace df
