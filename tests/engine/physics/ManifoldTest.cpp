#include "engine/physics/Manifold.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace df {
namespace {

const std::vector<glm::vec3> kNut{{-0.04f, -0.02f, -0.03f}, {0.04f, -0.02f, -0.03f}, {0.0f, -0.02f, 0.05f},
                                  {0.0f, 0.03f, 0.0f},      {0.02f, 0.0f, 0.04f},   {-0.03f, 0.01f, 0.02f}};

Pose At(float x, float y, float z, const glm::quat& q = {1.0f, 0.0f, 0.0f, 0.0f}) { return Pose{{x, y, z}, q}; }

std::set<std::uint32_t> Features(const Manifold& m) {
    std::set<std::uint32_t> ids;
    for (int i = 0; i < m.count; ++i) ids.insert(m.points[i].feature);
    return ids;
}

TEST(ManifoldTest, OnlyClosedConvexSolidsBecomePolyhedra) {
    const auto box = ConvexPolyhedron::FromShape(Shape::MakeBox({0.1f, 0.2f, 0.3f}, {1.0f, 0.0f, 0.0f}));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->vertices.size(), 8u);
    EXPECT_EQ(box->faces.size(), 6u);
    EXPECT_EQ(box->edges.size(), 12u);
    EXPECT_NEAR(box->centre.x, 1.0f, 1e-6f) << "the shape's offset is kept";
    const auto nut = ConvexPolyhedron::FromShape(Shape::MakeConvexMesh(kNut));
    ASSERT_TRUE(nut);
    // A closed solid: V - E + F = 2.
    EXPECT_EQ(static_cast<int>(nut->vertices.size()) - static_cast<int>(nut->edges.size()) +
                  static_cast<int>(nut->faces.size()),
              2);
    const std::vector<glm::vec3> flat{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}};
    EXPECT_FALSE(ConvexPolyhedron::FromShape(Shape::MakeConvexMesh(flat)));
    EXPECT_FALSE(ConvexPolyhedron::FromShape(Shape::MakeSphere(0.1f)));
    EXPECT_FALSE(ConvexPolyhedron::FromShape(Shape::MakeRoundCup(0.5f, 0.5f, 0.05f)));
}

// The search skips edge pairs that make no face of the Minkowski difference. Sunk in, it must find the
// same depth as trying every face and every edge pair; apart, it may report less (the skipped axes give
// no more than a lower bound of the gap either) but never more, and never a different side.
TEST(ManifoldTest, SeparatingAxisAgreesWithTryingEveryFaceAndEdgePair) {
    const auto box = ConvexPolyhedron::FromShape(Shape::MakeBox({0.03f, 0.015f, 0.05f}));
    const auto nut = ConvexPolyhedron::FromShape(Shape::MakeConvexMesh(kNut));
    const ConvexPolyhedron* solids[] = {box.get(), nut.get()};
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    int edgeWins = 0, sunk = 0;
    for (int i = 0; i < 600; ++i) {
        const ConvexPolyhedron& a = *solids[i % 2];
        const ConvexPolyhedron& b = *solids[(i / 2) % 2];
        const Pose pa = At(u(rng) * 0.01f, u(rng) * 0.01f, u(rng) * 0.01f,
                           glm::normalize(glm::quat(u(rng), u(rng), u(rng), u(rng))));
        const Pose pb = At(u(rng) * 0.09f, u(rng) * 0.09f, u(rng) * 0.09f,
                           glm::normalize(glm::quat(u(rng), u(rng), u(rng), u(rng))));
        const float expected = ConvexSeparationBruteForce(a, pa, b, pb);
        Manifold m;
        ManifoldCache found;
        ASSERT_TRUE(ConvexManifold(a, pa, b, pb, 1.0f, &m, &found)) << i;
        if (expected < 0.0f) {
            EXPECT_NEAR(m.separation, expected, 1e-5f) << i;
            ++sunk;
            edgeWins += found.kind == ManifoldCache::Kind::Edge;
        } else {
            EXPECT_LE(m.separation, expected + 1e-5f) << i;
            EXPECT_GT(m.separation, 0.0f) << i;
        }
        EXPECT_FALSE(ConvexManifold(a, pa, b, pb, m.separation - 1e-4f, &m)) << i;
        EXPECT_TRUE(ConvexManifold(a, pa, b, pb, m.separation + 1e-4f, &m)) << i;
    }
    EXPECT_GT(sunk, 100);
    EXPECT_GT(edgeWins, 0) << "some sunk-in poses are parted best across two edges";
}

TEST(ManifoldTest, ABoxLyingOnABoxTouchesAtTheCornersOfTheOverlap) {
    const auto slab = ConvexPolyhedron::FromShape(Shape::MakeBox({0.1f, 0.02f, 0.1f}));
    const auto piece = ConvexPolyhedron::FromShape(Shape::MakeBox({0.05f, 0.01f, 0.03f}));
    // The piece hangs 0.02 over the slab's +x edge, 1 mm above it.
    const Pose below = At(0, 0, 0);
    const Pose above = At(0.08f, 0.031f, 0.0f);
    Manifold m;
    ASSERT_TRUE(ConvexManifold(*slab, below, *piece, above, 0.02f, &m));
    EXPECT_NEAR(m.normal.y, 1.0f, 1e-5f) << "from the slab towards the piece";
    ASSERT_EQ(m.count, 4);
    std::vector<glm::vec2> corners;
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(m.points[i].separation, 0.001f, 1e-5f);
        EXPECT_NEAR(m.points[i].point.y, 0.0205f, 1e-5f) << "halfway across the gap";
        corners.emplace_back(m.points[i].point.x, m.points[i].point.z);
    }
    std::sort(corners.begin(), corners.end(), [](auto p, auto q) { return p.x != q.x ? p.x < q.x : p.y < q.y; });
    const glm::vec2 expected[] = {{0.03f, -0.03f}, {0.03f, 0.03f}, {0.1f, -0.03f}, {0.1f, 0.03f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[i].x, expected[i].x, 1e-5f);
        EXPECT_NEAR(corners[i].y, expected[i].y, 1e-5f);
    }
    // Swapped, the same contact seen from the piece.
    Manifold swapped;
    ASSERT_TRUE(ConvexManifold(*piece, above, *slab, below, 0.02f, &swapped));
    EXPECT_NEAR(swapped.normal.y, -1.0f, 1e-5f);
    EXPECT_EQ(swapped.count, 4);
}

// Last step's impulses are found by these names: a piece that shifts a little keeps every one, whether
// the search runs again or the cache keeps the features.
TEST(ManifoldTest, FeatureNamesSurviveASmallShift) {
    const auto box = ConvexPolyhedron::FromShape(Shape::MakeBox({0.03f, 0.015f, 0.05f}));
    const auto nut = ConvexPolyhedron::FromShape(Shape::MakeConvexMesh(kNut));
    struct Case {
        const char* what;
        const ConvexPolyhedron* lower;
        const ConvexPolyhedron* upper;
        Pose pose;
    };
    const Case cases[] = {
        {"box flat on a box", box.get(), box.get(), At(0.01f, 0.0295f, 0.005f, glm::angleAxis(0.3f, glm::vec3(0, 1, 0)))},
        {"box crossed over a box", box.get(), box.get(),
         At(0.0f, 0.0295f, 0.0f, glm::angleAxis(1.5707963f, glm::vec3(0, 1, 0)))},
        {"nut on a box", box.get(), nut.get(), At(0.004f, 0.0345f, -0.003f)},
    };
    for (const Case& c : cases) {
        Manifold first, again, cached;
        ManifoldCache cache;
        ASSERT_TRUE(ConvexManifold(*c.lower, At(0, 0, 0), *c.upper, c.pose, 0.02f, &first, &cache)) << c.what;
        ASSERT_GT(first.count, 0) << c.what;
        Pose shifted = c.pose;
        shifted.position += glm::vec3(0.0003f, -0.0002f, 0.0002f);
        shifted.rotation = glm::normalize(glm::angleAxis(0.002f, glm::vec3(0.3f, 1.0f, 0.2f)) * shifted.rotation);
        ASSERT_TRUE(ConvexManifold(*c.lower, At(0, 0, 0), *c.upper, shifted, 0.02f, &again)) << c.what;
        EXPECT_EQ(Features(first), Features(again)) << c.what;
        ASSERT_TRUE(ConvexManifold(*c.lower, At(0, 0, 0), *c.upper, shifted, 0.02f, &cached, &cache)) << c.what;
        EXPECT_EQ(Features(again), Features(cached)) << c.what;
        ASSERT_EQ(cached.count, again.count) << c.what;
        for (int i = 0; i < again.count; ++i)
            EXPECT_NEAR(cached.points[i].separation, again.points[i].separation, 1e-6f) << c.what;
    }
}

TEST(ManifoldTest, ACachedGapIsTrustedOnlyUntilThePieceHasMovedAcrossIt) {
    const auto box = ConvexPolyhedron::FromShape(Shape::MakeBox({0.03f, 0.015f, 0.05f}));
    ManifoldCache cache;
    Manifold m;
    // 5 cm apart along y, reach 2 cm.
    EXPECT_FALSE(ConvexManifold(*box, At(0, 0, 0), *box, At(0, 0.08f, 0), 0.02f, &m, &cache));
    EXPECT_EQ(cache.kind, ManifoldCache::Kind::Apart);
    EXPECT_FALSE(ConvexManifold(*box, At(0, 0, 0), *box, At(0, 0.07f, 0), 0.02f, &m, &cache));
    // Moved 5 cm down since the gap was measured: in reach now, and found.
    EXPECT_TRUE(ConvexManifold(*box, At(0, 0, 0), *box, At(0, 0.031f, 0), 0.02f, &m, &cache));
    EXPECT_EQ(m.count, 4);
    EXPECT_NEAR(m.separation, 0.001f, 1e-5f);
}

// A piece drifting past another in steps too large to keep its features: the cached answer (the face
// that parted them asked first, the gap trusted while it lasts) must be the search's own every step.
TEST(ManifoldTest, ACachedPartingFaceGivesTheSearchsAnswer) {
    const auto box = ConvexPolyhedron::FromShape(Shape::MakeBox({0.03f, 0.015f, 0.05f}));
    const auto nut = ConvexPolyhedron::FromShape(Shape::MakeConvexMesh(kNut));
    const ConvexPolyhedron* solids[] = {box.get(), nut.get()};
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    int apart = 0, near = 0;
    for (int run = 0; run < 40; ++run) {
        const ConvexPolyhedron& a = *solids[run % 2];
        const ConvexPolyhedron& b = *solids[(run / 2) % 2];
        Pose pb = At(u(rng) * 0.15f, 0.12f + u(rng) * 0.03f, u(rng) * 0.15f,
                     glm::normalize(glm::quat(u(rng), u(rng), u(rng), u(rng))));
        const glm::vec3 drift(u(rng) * 0.004f, -0.004f, u(rng) * 0.004f);
        const glm::quat turn = glm::angleAxis(0.02f, glm::normalize(glm::vec3(u(rng), u(rng), u(rng))));
        ManifoldCache cache;
        for (int step = 0; step < 60; ++step) {
            Manifold cached, fresh;
            const bool found = ConvexManifold(a, At(0, 0, 0), b, pb, 0.02f, &cached, &cache);
            ASSERT_EQ(found, ConvexManifold(a, At(0, 0, 0), b, pb, 0.02f, &fresh)) << run << " " << step;
            ASSERT_EQ(cached.count, fresh.count) << run << " " << step;
            ++(found ? near : apart);
            pb.position += drift;
            pb.rotation = glm::normalize(turn * pb.rotation);
        }
    }
    // Both answers were asked for often.
    EXPECT_GT(apart, 200);
    EXPECT_GT(near, 200);
}

}  // namespace
}  // namespace df
