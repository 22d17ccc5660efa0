/*
 * Checks plane cuts at three levels: the cutter on bare meshes, the slicer and splitter on scene
 * objects, and the Sliceable component that wraps the slicer. The parameterised cases compare the
 * two pieces with the whole by closedness, volume, side of the plane, cap shape and number of
 * parts. The scene tests share a fixture with an Engine and two materials, build a small
 * hierarchy, cut it, then look at child order, names, materials and world positions. Below or Tail
 * is the side the plane's normal points away from, above or Head the side it points to.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <numeric>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Animation.h"
#include "engine/render/MeshCutter.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshSlicer.h"
#include "engine/render/MeshSplitter.h"
#include "engine/render/Sliceable.h"
#include "tests/engine/render/MeshShapes.h"

namespace df {
namespace {

using test::IsClosed;
using test::Volume;
using test::WeldByPosition;
using test::Welded;

// Pieces of the mesh that are not connected to each other (vertices welded by position).
int ComponentCount(const Mesh& mesh) {
    // Works as a union-find over welded positions: each position starts as its own root, every
    // triangle joins its three corners, and the roots left at the end are the parts. A position
    // that no triangle uses keeps its own root and so counts as a part. Without the weld, the
    // doubled vertices at normal and uv seams would split a box into six parts.
    const Welded welded = WeldByPosition(mesh);
    const std::vector<int>& id = welded.id;
    std::vector<int> up(static_cast<std::size_t>(welded.positions));
    std::iota(up.begin(), up.end(), 0);
    // Follows parents up to the root and stores that root on the way back, so later lookups take
    // one step.
    std::function<int(int)> find = [&](int x) { return up[x] == x ? x : up[x] = find(up[x]); };
    const auto tris = mesh.triangles();
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        up[find(id[tris[t]])] = find(id[tris[t + 1]]);
        // The first corner is looked up again because the line above may have put its root under
        // another one.
        up[find(id[tris[t]])] = find(id[tris[t + 2]]);
    }
    int roots = 0;
    for (int i = 0; i < static_cast<int>(up.size()); ++i) roots += find(i) == i;
    return roots;
}

// Cap triangles all face the same way when their unsigned area equals the magnitude of their signed
// area: nothing folded over or covered twice.
void ExpectFlatCap(const Mesh& piece, const Vec3& normal) {
    // The ASSERT in a void helper leaves this helper only; the calling test goes on with its next
    // line.
    const auto& cap = piece.GetTriangles(MeshCutter::kCapSubMesh);
    ASSERT_FALSE(cap.empty());
    double signedArea = 0, unsignedArea = 0;
    for (std::size_t t = 0; t + 2 < cap.size(); t += 3) {
        const Vec3 &a = piece.vertices[cap[t]], &b = piece.vertices[cap[t + 1]],
                   &c = piece.vertices[cap[t + 2]];
        // The sign tells which way the triangle winds against the normal. With areas of 3 and -1
        // the signed sum is 2 and the unsigned sum 4, so the flipped triangle shows up.
        const double area = 0.5 * glm::dot(glm::cross(b - a, c - a), normal);
        signedArea += area;
        unsignedArea += std::fabs(area);
    }
    EXPECT_GT(unsignedArea, 0);
    // The magnitude of the signed sum is taken because the caps of the two pieces face opposite
    // ways while both are measured against the same normal. The tolerance scales with the area, so
    // large and small caps are held to the same relative error.
    EXPECT_NEAR(std::fabs(signedArea), unsignedArea, 1e-4 * unsignedArea);
}

struct CutCase {
    // Becomes part of the gtest test name, so it must be unique in the list and use only letters,
    // digits and underscores.
    std::string name;
    // A factory rather than a finished mesh: the shape is built when its test runs, not when the
    // list is registered.
    std::function<std::shared_ptr<Mesh>()> mesh;
    Vec3 normal;
    Vec3 point;
    int belowComponents;  // separate parts of the piece below the plane
    int aboveComponents;
};

class MeshCutCases : public ::testing::TestWithParam<CutCase> {};

TEST_P(MeshCutCases, BothPiecesAreClosedAndKeepTheVolume) {
    const CutCase& c = GetParam();
    const auto mesh = c.mesh();
    // The input is checked first, because a hole in the source mesh would make the checks on the
    // pieces and their volumes meaningless.
    ASSERT_TRUE(IsClosed(*mesh));
    const double whole = Volume(*mesh);
    ASSERT_GT(whole, 0);

    const Plane plane(c.normal, c.point);
    const MeshCutter::Result cut = MeshCutter::Cut(*mesh, plane);
    ASSERT_TRUE(cut.below && cut.above);
    EXPECT_TRUE(IsClosed(*cut.below));
    EXPECT_TRUE(IsClosed(*cut.above));

    const double below = Volume(*cut.below), above = Volume(*cut.above);
    EXPECT_GT(below, 0);
    EXPECT_GT(above, 0);
    // Relative to the whole, so the same one percent suits shapes of different size. A missing cap
    // triangle or a lost sliver would show here as lost volume.
    EXPECT_NEAR(below + above, whole, 0.01 * whole);

    // Crossing points are computed in float and may land slightly on the wrong side of the plane,
    // so both sides get the same small slack.
    const float eps = 1e-4f;
    for (const Vec3& p : cut.below->vertices) EXPECT_LE(plane.GetDistanceToPoint(p), eps);
    for (const Vec3& p : cut.above->vertices) EXPECT_GE(plane.GetDistanceToPoint(p), -eps);

    ExpectFlatCap(*cut.below, plane.normal);
    ExpectFlatCap(*cut.above, plane.normal);
    // Closedness and volume would also hold if a piece fell apart or two parts were bridged; the
    // part count tells these apart.
    EXPECT_EQ(ComponentCount(*cut.below), c.belowComponents);
    EXPECT_EQ(ComponentCount(*cut.above), c.aboveComponents);
}

// The last two numbers of each case are the parts expected below and above the plane. In
// RingAcrossItsArc the plane at x = 0.2 lies within the inner radius of 0.5, so it crosses the
// ring twice: the cap has two separate faces, yet each side stays one part.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshCutCases,
    ::testing::Values(
        CutCase{"BoxOblique",
                [] {
                    // No corner lies on this plane. Corners give x + 0.7y + 0.3z values of 0.25,
                    // 0.65, 0.75 and 1.65 with either sign, against 0.1 for the plane, so all
                    // crossings fall inside edges.
                    return test::Box({1, 2, 3});
                },
                {1, 0.7f, 0.3f},
                {0.1f, 0, 0},
                1,
                1},
        // Passes exactly through two vertical edges of the box.
        CutCase{"BoxThroughCorners",
                [] {
                    // Corners with x equal to y have distance zero, so existing vertices belong to
                    // the cut outline. Each piece is a triangular prism with half of the volume.
                    return test::Box({1, 1, 1});
                },
                {1, -1, 0},
                {0, 0, 0},
                1,
                1},
        CutCase{"BoxOffCentre",
                [] {
                    // The half size in z is 0.5, so the plane at 0.3 leaves 0.8 of the depth below
                    // and 0.2 above: volumes of 1.6 and 0.4 out of 2.
                    return test::Box({2, 1, 1});
                },
                {0, 0, 1},
                {0, 0, 0.3f},
                1,
                1},
        // Across both lobes of the forked tail: the tail side falls into two parts.
        CutCase{"FishAcrossTheFins", [] { return test::Fish(96); }, {1, 0, 0}, {-1.5f, 0, 0}, 2, 1},
        // Along the fish's axis: the centre and the nose and tail points lie on the plane.
        CutCase{"FishAlongItsAxis", [] { return test::Fish(96); }, {0, 1, 0}, {0, 0, 0}, 1, 1},
        // Lengthwise through the fan-built faces: long straight runs of crossing points.
        CutCase{"FishLengthwise", [] { return test::Fish(400); }, {0, 1, 0}, {0, 0.1f, 0}, 1, 1},
        CutCase{"FishOblique", [] { return test::Fish(64); }, {0.3f, 1, 0.2f}, {0.2f, 0.1f, 0}, 1, 1},
        // Across its flat side the cut face is a ring: a loop inside a loop.
        CutCase{"RingThroughItsThickness",
                [] { return test::Ring(48, 0.5f, 1, 0.4f); },
                {0.2f, 0.1f, 1},
                {0, 0, 0.05f},
                1,
                1},
        CutCase{
            "RingAcrossItsArc", [] { return test::Ring(48, 0.5f, 1, 0.4f); }, {1, 0, 0}, {0.2f, 0, 0}, 1, 1}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return info.param.name; });

TEST(MeshCutter, APlaneThatMissesLeavesOneSideEmpty) {
    const auto box = test::Box({1, 1, 1});
    // The box ends at y = 0.5 and the plane lies at y = 2. The side without geometry is a null
    // pointer, not an empty mesh, so callers must test it before use.
    const MeshCutter::Result cut = MeshCutter::Cut(*box, Plane({0, 1, 0}, {0, 2, 0}));
    EXPECT_EQ(cut.above, nullptr);
    ASSERT_NE(cut.below, nullptr);
    EXPECT_TRUE(IsClosed(*cut.below));
    EXPECT_NEAR(Volume(*cut.below), 1.0, 1e-5);
}

TEST(MeshCutter, ADegeneratePlaneCutsNothing) {
    // The cut normal is a cross product; parallel directions give a zero vector.
    const auto box = test::Box({1, 1, 1});
    const Plane plane(glm::cross(Vec3(0, -1, 0), Vec3(0, -1, 0)), Vec3(0));
    const MeshCutter::Result cut = MeshCutter::Cut(*box, plane);
    // Both sides are null here, which sets a plane without direction apart from a plain miss,
    // where one side still holds the whole mesh.
    EXPECT_EQ(cut.below, nullptr);
    EXPECT_EQ(cut.above, nullptr);
}

TEST(MeshCutter, PieceAttributesFollowTheSurface) {
    const auto box = test::Box({2, 2, 2});
    const MeshCutter::Result cut = MeshCutter::Cut(*box, Plane({1, 0, 0}, {0.5f, 0, 0}));
    ASSERT_TRUE(cut.above);
    const Mesh& m = *cut.above;
    ASSERT_EQ(m.normals.size(), m.vertices.size());
    ASSERT_EQ(m.uv.size(), m.vertices.size());
    // Cap vertices face back across the plane; the side faces keep their own normals.
    for (std::uint32_t i : m.GetTriangles(MeshCutter::kCapSubMesh)) EXPECT_EQ(m.normals[i], Vec3(-1, 0, 0));
    for (std::uint32_t i : m.GetTriangles(0)) EXPECT_FLOAT_EQ(glm::length(m.normals[i]), 1.0f);
    // The top face's edge from (-1, 1, 1) with uv (0, 1) to (1, 1, 1) with uv (1, 1) is crossed at
    // three quarters of its length.
    bool found = false;
    for (std::size_t i = 0; i < m.vertices.size(); ++i) {
        // The normal is compared too, because the same position also occurs on the front face and
        // on the cap with other attributes. From -1 to 1 the crossing at 0.5 lies at (0.5 + 1) / 2
        // = 0.75, which is the expected u.
        if (m.vertices[i] == Vec3(0.5f, 1, 1) && m.normals[i] == Vec3(0, 1, 0)) {
            EXPECT_NEAR(m.uv[i].x, 0.75f, 1e-5f);
            EXPECT_NEAR(m.uv[i].y, 1.0f, 1e-5f);
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

class SlicedObjects : public ::testing::Test {
protected:
    // The cake gets a single material, so anything in slot 1 of a piece must come from the cut. A
    // null parent is allowed and leaves the object at the top level.
    GameObject* MakeCake(Transform* parent, std::shared_ptr<Mesh> mesh) {
        GameObject* cake = GameObject::Create("Cake", parent);
        cake->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
        cake->AddComponent<MeshRenderer>()->SetMaterials({crust});
        cake->SetLayer(5);
        return cake;
    }
    // Piece vertices are stored in local space while the planes are given in world space; this
    // bridges the two.
    static Vec3 WorldVertex(GameObject& go, const Vec3& local) {
        return go.transform().TransformPoint(local);
    }

    // gtest builds a new fixture for each test, so every test starts with its own Engine. Being
    // declared first, it is constructed before the materials and destroyed after them.
    Engine engine;
    MaterialPtr crust = std::make_shared<Material>("Toon", "crust");
    MaterialPtr section = std::make_shared<Material>("Toon", "section");
};

TEST_F(SlicedObjects, PiecesAreTheLastTwoChildrenTailThenHeadInTheSameFrame) {
    GameObject* plate = GameObject::Create("snapperBakeParent");
    plate->transform().SetPosition({0, 11, 1.6f});
    GameObject* cake = MakeCake(&plate->transform(), test::Fish(64));
    cake->transform().SetLocalEulerAngles({70, 0, 0});
    cake->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
    const auto original = cake->GetComponent<MeshFilter>()->sharedMesh();
    // Taken as a number before the cut, since comparing the mesh pointer alone would not reveal a
    // mesh that was edited in place.
    const std::size_t originalVertices = original->vertices.size();
    const std::int64_t frame = engine.frameCount();

    // A vertical plane through the cake, as the cut along the camera's line of sight makes it.
    const Vec3 down(0, -1, 0), cameraForward = Quat(QuatFromEuler({21, 180, 0})) * Vec3(0, 0, 1);
    // Forward has no x part, so the product comes out near (9.3, 0, 0): not unit length, and
    // pointing to +x. The normal has no y part either, so raising the point by 0.5 leaves the
    // plane where it is.
    const Plane plane(glm::cross(down * 10.0f, cameraForward),
                      cake->transform().position() + Vec3(0, 0.5f, 0));
    const MeshSlicer::Result result = MeshSlicer::Slice(*cake, plane, section);
    ASSERT_TRUE(result);

    EXPECT_EQ(engine.frameCount(), frame);
    // The cake stays at index 0, with the tail at 1 and the head at 2. Code that picks the pieces
    // by child index depends on this order.
    ASSERT_EQ(plate->transform().childCount(), 3);
    EXPECT_EQ(plate->transform().GetChild(0)->gameObject(), cake);
    EXPECT_EQ(plate->transform().GetChild(1)->gameObject(), result.tail);
    EXPECT_EQ(plate->transform().GetChild(2)->gameObject(), result.head);
    EXPECT_EQ(result.tail->name(), "Tail");
    EXPECT_EQ(result.head->name(), "Head");

    // The original is untouched.
    EXPECT_EQ(cake->GetComponent<MeshFilter>()->sharedMesh(), original);
    EXPECT_EQ(original->vertices.size(), originalVertices);

    for (GameObject* piece : {result.tail, result.head}) {
        EXPECT_EQ(piece->layer(), 5);
        EXPECT_TRUE(Approximately(piece->transform().position(), cake->transform().position()));
        // Slot 0 draws the old surface and slot 1 the cut face, matching the mesh's two submeshes.
        // Materials are compared by pointer, so an equal copy would fail.
        const auto* renderer = piece->GetComponent<MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->GetMaterial(0), crust);
        EXPECT_EQ(renderer->GetMaterial(1), section);
        const auto mesh = piece->GetComponent<MeshFilter>()->sharedMesh();
        EXPECT_TRUE(IsClosed(*mesh));
        EXPECT_FALSE(mesh->GetTriangles(1).empty());
    }
    // Tail on the side the normal points away from, in world space.
    for (const Vec3& v : result.tail->GetComponent<MeshFilter>()->sharedMesh()->vertices)
        EXPECT_LE(plane.GetDistanceToPoint(WorldVertex(*result.tail, v)), 1e-3f);
    // Going through the transform adds rounding, hence a slack of 1e-3 instead of the 1e-4 used on
    // bare meshes.
    for (const Vec3& v : result.head->GetComponent<MeshFilter>()->sharedMesh()->vertices)
        EXPECT_GE(plane.GetDistanceToPoint(WorldVertex(*result.head, v)), -1e-3f);
}

TEST_F(SlicedObjects, HalvesPartUnderTheSliceClipInTheFrameTheyAreMade) {
    GameObject* plate = GameObject::Create("snapperBakeParent");
    GameObject* cake = MakeCake(&plate->transform(), test::Fish(48));
    ASSERT_TRUE(MeshSlicer::Slice(*cake, Plane({0, 0, 1}, {0, 0, 0}), section));
    // Hiding the cake does not remove it from the plate, so the pieces keep indices 1 and 2.
    cake->SetActive(false);

    // As the taiyaki line does it: children 2 and 1 go under a new object that plays "sliceAni".
    Transform* head = plate->transform().GetChild(2);
    // Both pointers are fetched before either piece moves, because taking a child away changes the
    // indices of those behind it.
    Transform* tail = plate->transform().GetChild(1);
    GameObject* halves = GameObject::Create("halves");
    head->SetParent(&halves->transform());
    tail->SetParent(&halves->transform());
    auto clip = std::make_shared<AnimationClip>();
    // The path is the name of the child under the player, so the clip finds the pieces only while
    // they are called Head and Tail. The curve runs from 0 at time 0 to 0.4 at 0.5 seconds.
    clip->SetCurve("Head", ClipProperty::PositionZ, AnimationCurve::Linear(0, 0, 0.5f, 0.4f));
    clip->SetCurve("Tail", ClipProperty::PositionZ, AnimationCurve::Linear(0, 0, 0.5f, -0.4f));
    auto* player = halves->AddComponent<Animation>();
    player->AddClip(clip, "sliceAni");
    ASSERT_TRUE(player->Play("sliceAni"));
    EXPECT_FLOAT_EQ(player->ClipLength("sliceAni"), 0.5f);
    // An unknown clip name yields a length of zero rather than an error.
    EXPECT_FLOAT_EQ(player->ClipLength("other"), 0.0f);

    // Thirty ticks span the half second of the clip. Afterwards the pieces rest at the end values
    // and the player has stopped by itself.
    engine.RunTicks(30);
    EXPECT_NEAR(head->localPosition().z, 0.4f, 1e-5f);
    EXPECT_NEAR(tail->localPosition().z, -0.4f, 1e-5f);
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(SlicedObjects, PiecesFollowOtherChildrenOfTheParent) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* cake = MakeCake(&parent->transform(), test::Box({1, 1, 1}));
    // A sibling created after the cake takes index 1. The pieces must go behind it, at 2 and 3,
    // and not directly behind the cake.
    GameObject::Create("steam", &parent->transform());
    const MeshSlicer::Result result = MeshSlicer::Slice(*cake, Plane({1, 0, 0}, {0, 0, 0}), nullptr);
    ASSERT_TRUE(result);
    ASSERT_EQ(parent->transform().childCount(), 4);
    EXPECT_EQ(parent->transform().GetChild(2)->gameObject()->name(), "Tail");
    EXPECT_EQ(parent->transform().GetChild(3)->gameObject()->name(), "Head");
    // Without a cap material the cut face takes the first material.
    EXPECT_EQ(result.head->GetComponent<MeshRenderer>()->GetMaterial(1), crust);
}

TEST_F(SlicedObjects, APlaneThatMissesCreatesNothing) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* cake = MakeCake(&parent->transform(), test::Box({1, 1, 1}));
    // Counted after the setup, so any object left behind by the failed slice would show as a
    // difference.
    const std::size_t objects = engine.objectCount();
    // Must exist before the slice, or the message would be missed.
    LogCapture log;
    EXPECT_FALSE(MeshSlicer::Slice(*cake, Plane({0, 1, 0}, {0, 5, 0}), section));
    EXPECT_EQ(engine.objectCount(), objects);
    EXPECT_EQ(parent->transform().childCount(), 1);
    EXPECT_TRUE(log.Contains("does not cross"));
}

TEST_F(SlicedObjects, SplitterCutsOffThePartBeyondThePlaneUnderTheGivenParent) {
    GameObject* sauce = MakeCake(nullptr, test::Box({1, 4, 1}));
    sauce->transform().SetPosition({2, 3, 0});
    sauce->transform().SetEulerAngles({0, 0, 90});  // the sauce's local y now runs along world -x
    GameObject* popsicle = GameObject::Create("popsicle");
    // The offset parent matters: if the piece took over its position instead of keeping its own
    // place in the world, the x range checked below would be off.
    popsicle->transform().SetPosition({-5, 0, 1});
    const auto original = sauce->GetComponent<MeshFilter>()->sharedMesh();

    // Everything left of world x = 1 (the plane's normal points to -x).
    const Plane plane({-1, 0, 0}, {1, 0, 0});
    const MeshSplitter::Result result = MeshSplitter::Split(*sauce, plane, &popsicle->transform(), section);
    // The splitter's error text is printed when this fails, as no piece exists to inspect then.
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.piece->transform().parent(), &popsicle->transform());
    EXPECT_EQ(sauce->GetComponent<MeshFilter>()->sharedMesh(), original);

    const auto piece = result.piece->GetComponent<MeshFilter>()->sharedMesh();
    EXPECT_TRUE(IsClosed(*piece));
    // The sauce spans world x 0..4; the piece keeps x 0..1 of it: a quarter of the volume.
    EXPECT_NEAR(Volume(*piece), Volume(*original) * 0.25, 0.01 * Volume(*original));
    // Starts from an inverted range, so the first vertex sets both ends.
    float minX = INFINITY, maxX = -INFINITY;
    for (const Vec3& v : piece->vertices) {
        const Vec3 w = result.piece->transform().TransformPoint(v);
        minX = std::min(minX, w.x);
        maxX = std::max(maxX, w.x);
    }
    EXPECT_NEAR(minX, 0.0f, 1e-4f);
    EXPECT_NEAR(maxX, 1.0f, 1e-4f);
}

TEST_F(SlicedObjects, SplitterReportsAnEmptySideInsteadOfFailingHard) {
    GameObject* sauce = MakeCake(nullptr, test::Box({1, 1, 1}));
    GameObject* parent = GameObject::Create("popsicle");
    // Counted with both objects in place; the box ends at y = 0.5, so nothing lies beyond the
    // plane at y = 3.
    const std::size_t objects = engine.objectCount();
    const MeshSplitter::Result result =
        MeshSplitter::Split(*sauce, Plane({0, 1, 0}, {0, 3, 0}), &parent->transform());
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("beyond the plane"), std::string::npos);
    EXPECT_EQ(engine.objectCount(), objects);

    // An object without a mesh filter takes the other error path, and the two messages let a
    // caller tell the causes apart.
    GameObject* bare = GameObject::Create("bare");
    const MeshSplitter::Result none = MeshSplitter::Split(*bare, Plane({0, 1, 0}, {0, 0, 0}), nullptr);
    EXPECT_FALSE(none);
    EXPECT_NE(none.error.find("no mesh"), std::string::npos);
}

}  // namespace
}  // namespace df

namespace df {
namespace {

TEST(MeshCutter, AnOpenSurfaceIsCutWithoutInventingACap) {
    // A flat 2 by 2 sheet has no inside, so its crossing points form an open line and not a loop
    // that a cap could fill.
    Mesh quad;
    quad.vertices = {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}};
    quad.SetTriangles({0, 1, 2, 0, 2, 3});
    const MeshCutter::Result cut = MeshCutter::Cut(quad, Plane({1, 0, 0}, {0.25f, 0, 0}));
    ASSERT_TRUE(cut.below && cut.above);
    EXPECT_TRUE(cut.below->GetTriangles(MeshCutter::kCapSubMesh).empty());
    EXPECT_TRUE(cut.above->GetTriangles(MeshCutter::kCapSubMesh).empty());
    double area = 0;
    for (const Mesh* m : {cut.below.get(), cut.above.get()}) {
        const auto& t = m->GetTriangles(0);
        for (std::size_t i = 0; i + 2 < t.size(); i += 3)
            area += 0.5 * glm::length(glm::cross(m->vertices[t[i + 1]] - m->vertices[t[i]],
                                                 m->vertices[t[i + 2]] - m->vertices[t[i]]));
    }
    // The cut at x = 0.25 leaves strips 1.25 and 0.75 wide and 2 long: 2.5 + 1.5 = 4, the area of
    // the whole sheet.
    EXPECT_NEAR(area, 4.0, 1e-5);
}

TEST(Sliceable, CutsItsOwnObjectWithItsCapMaterial) {
    Engine engine;
    GameObject* parent = GameObject::Create("snapperBakeParent");
    GameObject* cake = GameObject::Create("SnapperBake(Clone)", &parent->transform());
    cake->AddComponent<MeshFilter>()->SetSharedMesh(test::Fish(48));
    cake->AddComponent<MeshRenderer>()->SetMaterial(std::make_shared<Material>());
    auto* sliceable = cake->AddComponent<Sliceable>();
    sliceable->capMaterial = std::make_shared<Material>("Toon", "section");
    // Hangs under the cake, not beside it, so it does not shift the indices of the pieces. It
    // stands for the object a hit reports, from which the component is found by going up.
    GameObject* hit = GameObject::Create("collider", &cake->transform());

    Sliceable* found = hit->GetComponentInParent<Sliceable>();
    ASSERT_EQ(found, sliceable);
    const MeshSlicer::Result result = found->Slice(Plane({1, 0, 0}, {0, 0, 0}));
    ASSERT_TRUE(result);
    EXPECT_EQ(parent->transform().GetChild(1)->gameObject(), result.tail);
    EXPECT_EQ(parent->transform().GetChild(2)->gameObject(), result.head);
    // The test hands Slice nothing but a plane, so this material can only have come from the
    // component's own field.
    EXPECT_EQ(result.head->GetComponent<MeshRenderer>()->GetMaterial(1), sliceable->capMaterial);
}

}  // namespace
}  // namespace df
