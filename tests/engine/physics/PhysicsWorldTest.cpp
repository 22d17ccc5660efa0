/*
 * Tests PhysicsWorld directly, with no engine or game objects around it. Colliders made with a
 * pose and no body serve as fixed scenery, while moving pieces are a body with a collider
 * attached. Most tests step the world by hand, then read body poses, sleep state and the pair
 * lists left by the latest step. A step is 1/60 s, so loops written as 60 * n run n seconds. Box
 * shapes take half extents, and tolerances allow for the small overlap that resting contacts keep.
 */
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace df {
namespace {

// The quaternion is given with w first, so this is a pose without rotation.
Pose At(float x, float y, float z) { return Pose{{x, y, z}, {1.0f, 0.0f, 0.0f, 0.0f}}; }

// Makes a body at the position and attaches the collider with an identity local pose, so the
// body's origin is also the shape's origin and BodyPose can be compared with the shape's sizes
// directly. The collider id is returned because pair lists and ray hits name colliders; pass
// bodyOut when the pose or sleep state is needed too.
ColliderId AddPiece(PhysicsWorld& world, const glm::vec3& position, const Shape& shape, BodyId* bodyOut = nullptr) {
    BodyDesc bd;
    bd.pose = At(position.x, position.y, position.z);
    const BodyId body = world.CreateBody(bd);
    ColliderDesc cd;
    cd.shape = shape;
    const ColliderId collider = world.CreateCollider(cd);
    world.AttachCollider(collider, body, Pose{});
    if (bodyOut) *bodyOut = body;
    return collider;
}

TEST(PhysicsWorldTest, RaycastAllReturnsEveryColliderOfAStackNearestFirst) {
    PhysicsWorld world;
    // A plate, a cake, a filling inside it, and a trigger volume around the cake: the cut ray meets all.
    const ColliderId plate = world.CreateCollider({Shape::MakeBox({1.0f, 0.05f, 1.0f}), At(0, 0, 0)});
    const ColliderId cake = world.CreateCollider({Shape::MakeCapsule(0.3f, 1.2f), At(0, 0.5f, 0)});
    ColliderDesc zone{Shape::MakeSphere(1.5f), At(0, 0.5f, 0)};
    zone.isTrigger = true;
    const ColliderId trigger = world.CreateCollider(zone);
    // Stands at x = 3, away from the downward ray and from the zone, which reaches only 1.5 from
    // the axis.
    const ColliderId sideBox = world.CreateCollider({Shape::MakeBox({0.1f, 0.1f, 0.1f}), At(3, 0.5f, 0)});

    // The direction is 10 long, but the distances come out in world units. From y = 5 the zone's
    // top at 2.0 is 3.0 away, the cake's at 0.5 + 0.6 = 1.1 is 3.9 away, and the plate's at 0.05
    // is 4.95 away.
    const auto hits = world.RaycastAll({0.0f, 5.0f, 0.0f}, {0.0f, -10.0f, 0.0f}, 100.0f);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, trigger);
    EXPECT_EQ(hits[1].collider, cake);
    EXPECT_EQ(hits[2].collider, plate);
    EXPECT_NEAR(hits[1].distance, 5.0f - 1.1f, 1e-4f);
    EXPECT_NEAR(hits[2].distance, 4.95f, 1e-4f);
    EXPECT_NEAR(hits[2].normal.y, 1.0f, 1e-5f);

    WorldRayHit closest;
    ASSERT_TRUE(world.Raycast({3.0f, 0.5f, -5.0f}, {0.0f, 0.0f, 1.0f}, 100.0f, &closest));
    EXPECT_EQ(closest.collider, sideBox);
    // The box's near face is at z = -0.1, which is 4.9 from the origin and so beyond the limit of
    // 4. The hit pointer may be null when only yes or no is wanted.
    EXPECT_FALSE(world.Raycast({3.0f, 0.5f, -5.0f}, {0.0f, 0.0f, 1.0f}, 4.0f, nullptr));
    // Starting inside a collider does not hit it.
    const auto fromInside = world.RaycastAll({0.0f, 0.5f, 0.0f}, {0.0f, -1.0f, 0.0f}, 100.0f);
    // The origin is inside both the cake and the trigger zone, so only the plate remains.
    ASSERT_EQ(fromInside.size(), 1u);
    EXPECT_EQ(fromInside[0].collider, plate);
}

TEST(PhysicsWorldTest, WorldRayHitsEveryShapeKindAtItsSurface) {
    struct Case {
        const char* name;
        Shape shape;
        float expected;
    };
    // The apex lies at (0, 1, 0), right on the ray's line, so the ray meets the hull at a corner.
    const std::vector<glm::vec3> tetra{{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0, 0, 0.5f}, {0, 1.0f, 0}};
    // The expected distance is 5 minus the height of the surface on the axis. The capsule's 2.0 is
    // its whole length, caps included, so its top is at 1 and the distance is 4. The cup's inner
    // floor is at its origin, so the ray passes between the walls and travels the full 5.
    const Case cases[] = {
        {"box", Shape::MakeBox({0.5f, 0.5f, 0.5f}), 4.5f},
        {"sphere", Shape::MakeSphere(0.25f), 4.75f},
        {"capsule standing", Shape::MakeCapsule(0.2f, 2.0f), 4.0f},
        {"convex", Shape::MakeConvexMesh(tetra), 4.0f},
        {"cup floor", Shape::MakeBoxCup(0.5f, 0.5f, 1.0f, 0.1f), 5.0f},
    };
    for (const auto& c : cases) {
        PhysicsWorld world;
        const ColliderId id = world.CreateCollider({c.shape, At(0, 0, 0)});
        WorldRayHit hit;
        ASSERT_TRUE(world.Raycast({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 100.0f, &hit)) << c.name;
        EXPECT_EQ(hit.collider, id) << c.name;
        EXPECT_NEAR(hit.distance, c.expected, 1e-4f) << c.name;
    }
}

TEST(PhysicsWorldTest, DestroyedColliderIdIsNotAliveAndNotReused) {
    PhysicsWorld world;
    const ColliderId first = world.CreateCollider({Shape::MakeSphere(1.0f), At(0, 0, 0)});
    world.DestroyCollider(first);
    // Same shape and pose as the first, so nothing but the id can tell them apart. A stale id must
    // not come to mean the new collider.
    const ColliderId second = world.CreateCollider({Shape::MakeSphere(1.0f), At(0, 0, 0)});
    EXPECT_FALSE(world.IsAlive(first));
    EXPECT_TRUE(world.IsAlive(second));
    EXPECT_NE(first, second);
}

TEST(PhysicsWorldTest, PiecesLandAndRestOnARoundBodyAndInACup) {
    PhysicsWorld world;
    // A popsicle-like capsule lying on its side and a cup beside it.
    Pose lying = At(0, 1.0f, 0);
    // Turns the capsule's long axis from y to x. It then spans x from -1 to 1, with its upper side
    // at y = 1.4.
    lying.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    world.CreateCollider({Shape::MakeCapsule(0.4f, 2.0f), lying});
    world.CreateCollider({Shape::MakeRoundCup(0.6f, 0.8f, 0.1f), At(3, 0, 0)});
    world.CreateCollider({Shape::MakeBox({10, 0.5f, 10}), At(0, -0.5f, 0)});

    // The fixed seed makes the generator produce the same sequence on each run.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-0.3f, 0.3f);
    std::vector<BodyId> onBody, inCup;
    const std::vector<glm::vec3> nut{{-0.05f, -0.03f, -0.04f}, {0.05f, -0.03f, -0.04f}, {0, -0.03f, 0.06f},
                                     {0, 0.05f, 0}, {0.02f, 0.01f, 0.05f}};
    for (int i = 0; i < 40; ++i) {
        BodyId b;
        // Starts within 0.6 of the middle along the capsule and 0.15 across it. Braced arguments
        // are evaluated left to right, so x is drawn before z.
        AddPiece(world, {u(rng) * 2.0f, 2.0f + 0.15f * i, u(rng) * 0.5f}, Shape::MakeBox({0.04f, 0.02f, 0.06f}), &b);
        onBody.push_back(b);
        // The farthest start is about 0.42 from the cup's axis, inside its radius of 0.6. The
        // variable b is overwritten here, so the first body has to be stored before this call.
        AddPiece(world, {3.0f + u(rng), 1.5f + 0.15f * i, u(rng)}, Shape::MakeConvexMesh(nut), &b);
        inCup.push_back(b);
    }
    for (int i = 0; i < 60 * 8; ++i) world.Step();

    int asleep = 0;
    for (BodyId b : inCup) {
        const glm::vec3 p = world.BodyPose(b).position;
        EXPECT_LT(glm::length(glm::vec2(p.x - 3.0f, p.z)), 0.6f);
        // Allows a centimetre of sinking below the cup's floor at y = 0; the upper limit is the
        // rim at 0.8.
        EXPECT_GT(p.y, -0.01f);
        EXPECT_LT(p.y, 0.8f);
        asleep += world.IsSleeping(b) ? 1 : 0;
    }
    int stayedOnBody = 0;
    for (BodyId b : onBody) {
        const glm::vec3 p = world.BodyPose(b).position;
        EXPECT_GT(p.y, -0.05f) << "fell through the floor";
        // Counts pieces near the capsule's top at 1.4 and within its length. Some may slide off a
        // round body, so only one has to stay; the others must still end up on the floor.
        if (p.y > 1.3f && std::abs(p.x) < 1.0f) ++stayedOnBody;
        asleep += world.IsSleeping(b) ? 1 : 0;
    }
    EXPECT_GT(stayedOnBody, 0);
    // Both loops add to this count: 40 pieces in the cup and 40 dropped on the body.
    EXPECT_EQ(asleep, 80) << "settled pieces go to sleep";
    EXPECT_EQ(world.AwakeBodyCount(), 0);
}

// A piece lying across something narrower than itself touches it with no corner: its edge and face
// probes must hold it up (a piece crossed over another, a piece across a thin bar).
TEST(PhysicsWorldTest, APieceAcrossSomethingNarrowerRestsOnItInsteadOfSinkingIn) {
    // Half extents: the piece is 0.06 by 0.03 by 0.1. Over the bar its corners lie at z = ±0.05,
    // past the bar's ±0.01. When crossed, the upper piece's corners are at x = ±0.05, past the
    // lower one's ±0.03, and the lower one's corners stick out along z in the same way.
    const Shape piece = Shape::MakeBox({0.03f, 0.015f, 0.05f});
    struct Case {
        const char* what;
        bool crossedPiece;  // else a fixed bar 0.02 wide, its top at y = 0.2
        // Height of the upper piece's centre: the lower piece's top at 0.03, or the bar's at 0.2,
        // plus the half height 0.015.
        float restY;
    };
    for (const Case& c : {Case{"crossed over a piece", true, 0.045f}, Case{"across a thin bar", false, 0.215f}}) {
        PhysicsWorld world;
        world.CreateCollider({Shape::MakeBox({10, 0.5f, 10}), At(0, -0.5f, 0)});
        if (c.crossedPiece)
            AddPiece(world, {0, 0.016f, 0}, piece);
        else
            world.CreateCollider({Shape::MakeBox({0.5f, 0.1f, 0.01f}), At(0, 0.1f, 0)});
        BodyDesc bd;
        // Starts 0.02 above its rest height, so it has to land and be stopped, not merely stay
        // where it was put.
        bd.pose = At(0, c.restY + 0.02f, 0);
        // Turned a quarter about y, its long side lies across the lower piece's long side.
        if (c.crossedPiece) bd.pose.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
        const BodyId top = world.CreateBody(bd);
        ColliderDesc cd;
        cd.shape = piece;
        world.AttachCollider(world.CreateCollider(cd), top, Pose{});
        for (int i = 0; i < 120; ++i) world.Step();
        EXPECT_NEAR(world.BodyPose(top).position.y, c.restY, 0.004f) << c.what;
    }
}

// Two moving boxes meet by their faces and edges, not by probes: what lies flat stays put and sleeps,
// what stands on an edge falls over, and a stack stands straight.
TEST(PhysicsWorldTest, BoxesOnMovingBoxesRestToppleAndStack) {
    struct Case {
        const char* what;
        float tilt;  // of the top box about z, radians
        int boxes;
    };
    for (const Case& c : {Case{"flat on a box", 0.0f, 2}, Case{"on its edge", 0.6f, 2}, Case{"stack of three", 0.0f, 3}}) {
        PhysicsWorld world;
        world.CreateCollider({Shape::MakeBox({10, 0.5f, 10}), At(0, -0.5f, 0)});
        const Shape slab = Shape::MakeBox({0.06f, 0.02f, 0.06f});
        std::vector<BodyId> bodies;
        std::vector<Pose> start;
        for (int i = 0; i < c.boxes; ++i) {
            BodyDesc bd;
            // Only the top box is turned or tipped; those below start flat.
            const bool top = i == c.boxes - 1;
            // Each rests on the one below; the top one turned a little about y, or tipped onto an edge.
            bd.pose = At(0, 0.02f + 0.04f * static_cast<float>(i), 0);
            if (top && c.tilt > 0.0f) {
                // Puts the lowest corner of the tipped box on the lower box's top at 0.04. A
                // corner hangs 0.06 * sin + 0.02 * cos below the centre; for 0.6 that is 0.034 +
                // 0.017, so the centre starts near 0.090.
                bd.pose.position.y = 0.04f + 0.06f * std::sin(c.tilt) + 0.02f * std::cos(c.tilt);
                bd.pose.rotation = glm::angleAxis(c.tilt, glm::vec3(0, 0, 1));
            } else if (top) {
                // The turn keeps the top box's edges from lining up with those of the box below.
                bd.pose.rotation = glm::angleAxis(0.3f, glm::vec3(0, 1, 0));
            }
            const BodyId body = world.CreateBody(bd);
            ColliderDesc cd;
            cd.shape = slab;
            world.AttachCollider(world.CreateCollider(cd), body, Pose{});
            bodies.push_back(body);
            start.push_back(bd.pose);
        }
        for (int i = 0; i < 60 * 4; ++i) world.Step();
        const Pose end = world.BodyPose(bodies.back());
        const glm::mat3 axes = glm::mat3_cast(end.rotation);
        // The largest vertical part among the box's three axes. It is 1 when some pair of faces is
        // level, whichever face is down; a tilt of 0.6 gives only cos 0.6 = 0.83.
        const float level = std::max({std::abs(axes[0].y), std::abs(axes[1].y), std::abs(axes[2].y)});
        EXPECT_GT(level, 0.999f) << c.what << ": lies on a face";
        for (BodyId b : bodies) EXPECT_TRUE(world.IsSleeping(b)) << c.what;
        // A toppled box has no fixed place to end up in, so its final position is not compared.
        if (c.tilt > 0.0f) continue;
        // Each resting contact may sink in by the solver's slop (4 mm); the stack must not walk away.
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            const Pose p = world.BodyPose(bodies[i]);
            // The allowance grows with height because each contact below adds its own: 4 mm for
            // the lowest box, 12 mm for the third.
            EXPECT_NEAR(p.position.y, start[i].position.y, 0.004f * static_cast<float>(i + 1)) << c.what << " box " << i;
            EXPECT_LT(glm::length(glm::vec2(p.position.x, p.position.z)), 0.015f) << c.what << " box " << i;
            // A quaternion and its negative are the same rotation, hence the absolute value. A
            // result of 0.999 corresponds to a turn of about 5 degrees.
            EXPECT_GT(std::abs(glm::dot(p.rotation, start[i].rotation)), 0.999f) << c.what << " box " << i;
        }
    }
}

// A pair found apart is trusted apart until it moves; a collider that changes shape is a new pair.
TEST(PhysicsWorldTest, AMovingPieceGivenALargerShapeTouchesAtOnce) {
    PhysicsWorld world;
    BodyDesc bd;
    // Without gravity both bodies hang still, so nothing but the shape change can bring them into
    // contact.
    bd.useGravity = false;
    bd.pose = At(0, 0, 0);
    const BodyId a = world.CreateBody(bd);
    // Corner to corner, 3 cm apart along the diagonal: within the broad reach, out of the contacts'.
    bd.pose = At(0.055f, 0.055f, 0);
    // The centres are 0.078 apart. Along that line the first box reaches 0.028 and the turned one
    // 0.02, which leaves the gap of about 0.03.
    bd.pose.rotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1));
    const BodyId b = world.CreateBody(bd);
    ColliderDesc cd;
    cd.shape = Shape::MakeBox({0.02f, 0.02f, 0.02f});
    const ColliderId ca = world.CreateCollider(cd);
    const ColliderId cb = world.CreateCollider(cd);
    world.AttachCollider(ca, a, Pose{});
    world.AttachCollider(cb, b, Pose{});
    world.Step();
    EXPECT_TRUE(world.CollisionPairs().empty());
    // The larger box reaches 0.05, and 0.05 + 0.0283 is just over the 0.0778 between the centres.
    // They now overlap although neither pose was changed, so the earlier finding that they are
    // apart must be dropped.
    world.SetColliderShape(cb, Shape::MakeBox({0.05f, 0.05f, 0.05f}));
    world.Step();
    ASSERT_EQ(world.CollisionPairs().size(), 1u);
    EXPECT_EQ(std::min(world.CollisionPairs()[0].a, world.CollisionPairs()[0].b), std::min(ca, cb));
}

TEST(PhysicsWorldTest, TriggerStayIsReportedEveryStepWhileAPieceRestsInside) {
    PhysicsWorld world;
    world.CreateCollider({Shape::MakeBox({2, 0.5f, 2}), At(0, -0.5f, 0)});
    // The zone covers y from 0 to 1, just above the floor, so the sphere enters from above and
    // rests inside it with its centre at 0.1.
    ColliderDesc zone{Shape::MakeBox({0.5f, 0.5f, 0.5f}), At(0, 0.5f, 0)};
    zone.isTrigger = true;
    const ColliderId trigger = world.CreateCollider(zone);
    BodyId body;
    const ColliderId piece = AddPiece(world, {0, 2.0f, 0}, Shape::MakeSphere(0.1f), &body);

    int stepsInside = 0, firstInside = -1;
    for (int i = 0; i < 240; ++i) {
        world.Step();
        bool reported = false;
        for (const auto& p : world.TriggerPairs())
            if ((p.a == trigger && p.b == piece) || (p.a == piece && p.b == trigger)) reported = true;
        if (reported) {
            // Remembers the first reporting step. From there on the count must have no gaps: a
            // first report at step 30 would require 210 reports.
            if (firstInside < 0) firstInside = i;
            ++stepsInside;
        }
    }
    ASSERT_GE(firstInside, 0);
    EXPECT_TRUE(world.IsSleeping(body));
    EXPECT_EQ(stepsInside, 240 - firstInside) << "reported on every step once inside, asleep or not";
}

TEST(PhysicsWorldTest, CollisionStayNamesBothColliders) {
    PhysicsWorld world;
    const ColliderId floor = world.CreateCollider({Shape::MakeBox({2, 0.5f, 2}), At(0, -0.5f, 0)});
    const ColliderId piece = AddPiece(world, {0, 0.3f, 0}, Shape::MakeBox({0.1f, 0.1f, 0.1f}));
    for (int i = 0; i < 60; ++i) world.Step();
    // The box lies flat on a whole face, but that makes one pair, since pairs are listed per two
    // colliders and not per contact point.
    ASSERT_EQ(world.CollisionPairs().size(), 1u);
    const auto& pair = world.CollisionPairs()[0];
    // The order of a and b within a pair is not relied on, so the smaller and larger ids are
    // compared.
    EXPECT_EQ(std::min(pair.a, pair.b), std::min(floor, piece));
    EXPECT_EQ(std::max(pair.a, pair.b), std::max(floor, piece));
}

TEST(PhysicsWorldTest, KinematicBodyHoldsStillAndRemovingTheFloorWakesSleepers) {
    PhysicsWorld world;
    const ColliderId floor = world.CreateCollider({Shape::MakeBox({2, 0.5f, 2}), At(0, -0.5f, 0)});
    BodyId held, resting;
    AddPiece(world, {1, 1, 0}, Shape::MakeSphere(0.1f), &held);
    // Placed with its centre one radius above the floor, so it is resting from the start and has
    // 90 steps to fall asleep.
    AddPiece(world, {-1, 0.1f, 0}, Shape::MakeSphere(0.1f), &resting);
    world.SetKinematic(held, true);
    for (int i = 0; i < 90; ++i) world.Step();
    EXPECT_FLOAT_EQ(world.BodyPose(held).position.y, 1.0f);
    // An assert, because the rest of the test means something only if the body was really asleep
    // when the floor went.
    ASSERT_TRUE(world.IsSleeping(resting));

    world.DestroyCollider(floor);
    // Half a second of falling takes it well past -0.5, but only if destroying the floor woke it.
    for (int i = 0; i < 30; ++i) world.Step();
    EXPECT_LT(world.BodyPose(resting).position.y, -0.5f);
}

TEST(PhysicsWorldTest, AdvanceRunsFixedStepsAndNoneAtTimeScaleZero) {
    PhysicsWorld world;
    BodyId body;
    AddPiece(world, {0, 10, 0}, Shape::MakeSphere(0.1f), &body);
    // Advance returns the number of steps it ran. Zero elapsed time must run none and leave the
    // pose alone.
    EXPECT_EQ(world.Advance(0.0f), 0);
    EXPECT_FLOAT_EQ(world.BodyPose(body).position.y, 10.0f);
    // 1/30 s holds exactly two steps of 1/60 s.
    EXPECT_EQ(world.Advance(1.0f / 30.0f), 2);
    EXPECT_LT(world.BodyPose(body).position.y, 10.0f);
}

TEST(PhysicsWorldTest, PiecesOfOneGroupFallThroughEachOtherButLandOnEverythingElse) {
    struct Case {
        const char* what;
        // Group 0 means no group: two pieces that both have 0 still collide. Only an equal group
        // other than 0 lets them pass through each other.
        std::uint32_t lower, upper;
        bool stacks;
    } cases[] = {{"same group", 1, 1, false}, {"other groups", 1, 2, true}, {"no group", 0, 0, true},
                 {"one grouped", 1, 0, true}};
    for (const Case& c : cases) {
        PhysicsWorld world;
        world.CreateCollider({Shape::MakeBox({2, 0.5f, 2}), At(0, -0.5f, 0)});
        BodyId lower, upper;
        const ColliderId a = AddPiece(world, {0, 0.1f, 0}, Shape::MakeSphere(0.1f), &lower);
        const ColliderId b = AddPiece(world, {0, 0.6f, 0}, Shape::MakeSphere(0.1f), &upper);
        // Groups are set after the pieces are created but before the first step, so no contact is
        // worked out with the old ones.
        world.SetCollisionGroup(a, c.lower);
        world.SetCollisionGroup(b, c.upper);
        // Gathered over all steps, so the same-group case fails even if a pair shows up for just a
        // moment while one piece passes through the other.
        bool reported = false;
        for (int i = 0; i < 120; ++i) {
            world.Step();
            for (const auto& pair : world.CollisionPairs())
                reported |= (pair.a == a && pair.b == b) || (pair.a == b && pair.b == a);
        }
        // On top of the lower sphere the centre is at 0.1 + 0.2 = 0.3. When they pass through,
        // both spheres end up on the floor at 0.1, in the same place. They share x and z, so
        // nothing pushes the upper one sideways off the lower.
        EXPECT_NEAR(world.BodyPose(upper).position.y, c.stacks ? 0.3f : 0.1f, 0.02f) << c.what;
        EXPECT_EQ(reported, c.stacks) << c.what;
        EXPECT_TRUE(world.IsSleeping(upper)) << c.what;
    }
}

}  // namespace
}  // namespace df
