/*
 * Tests the particle simulation directly, with no engine or components around it. Most tests add
 * colliders, start a pour through an emitter, step the simulation in sixtieths of a second, and
 * then read positions, velocities or contacts. The helpers at the top build poses, pours and
 * counts that the tests share. Edits to solver or material settings count only after a commit.
 * Several tests compare results exactly, so equal inputs have to give equal floats.
 */
#include "engine/fluid/FluidSimulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace df {
namespace {

// The rotation lists w first, so {1, 0, 0, 0} is no rotation at all.
Pose At(float x, float y, float z) { return Pose{{x, y, z}, {1.0f, 0.0f, 0.0f, 0.0f}}; }

// An emitter pours along the +Z of its pose, so the pose is turned to make that direction face
// down.
Pose PouringDown(float x, float y, float z) {
    Pose p = At(x, y, z);
    p.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));  // +Z turned to -Y
    return p;
}

// A closed box: the cup's walls and floor, plus a lid.
Shape ClosedBox(float halfX, float halfZ, float depth, float wall) {
    // The list is copied out of the temporary cup so that the lid can be added to it.
    std::vector<OrientedBox> parts = *Shape::MakeBoxCup(halfX, halfZ, depth, wall).parts;
    // The lid's underside sits level with the rim, and it reaches over the walls so that no gap is
    // left at the edges. For half sizes 0.2 and 0.15, depth 0.6 and wall 0.1, its centre is at y =
    // 0.65 and its half sizes are 0.3, 0.05 and 0.25.
    parts.push_back({{0.0f, depth + wall * 0.5f, 0.0f}, {}, {halfX + wall, wall * 0.5f, halfZ + wall}});
    return Shape::MakeContainer(std::move(parts));
}

// Sets up an emitter but takes no step, so the particles first appear in the caller's next Step.
// The count is the most the emitter will release. Without a material the simulation is handed
// null.
FluidActorId Pour(FluidSimulation& sim, int count, const Pose& from, float speed, float radius,
                  std::shared_ptr<FluidMaterial> material = nullptr) {
    const FluidActorId id = sim.AddEmitter(count, std::move(material));
    sim.SetEmitterPose(id, from);
    FluidEmitterSettings emitter;
    emitter.speed = speed;
    emitter.diskRadius = radius;
    sim.SetEmitterSettings(id, emitter);
    return id;
}

// An actor holds a slot for each particle it may release, and only the first `emitted` of them are
// in use. The indices returned are slots of the whole simulation, fit for Position and Velocity.
std::vector<int> ActiveParticles(const FluidSimulation& sim, const FluidActor& actor) {
    std::vector<int> out;
    for (int i = 0; i < actor.emitted; ++i)
        if (sim.IsParticleActive(actor.particleIndices[i])) out.push_back(actor.particleIndices[i]);
    return out;
}

// Judges particles by their centres, so one that pokes into a wall by part of its radius still
// counts as inside.
int CountInside(const FluidSimulation& sim, const FluidActor& actor, const Aabb& inside) {
    int n = 0;
    for (int p : ActiveParticles(sim, actor)) n += inside.Contains(sim.Position(p)) ? 1 : 0;
    return n;
}

void Simulate(FluidSimulation& sim, float seconds) {
    // Rounded rather than cut off, because a product such as 0.3f * 60.0f may land just below the
    // whole number and lose a step.
    const int steps = static_cast<int>(std::lround(seconds * 60.0f));
    for (int i = 0; i < steps; ++i) sim.Step();
}

float MeanHeight(const FluidSimulation& sim, const std::vector<int>& particles) {
    float sum = 0.0f;
    for (int p : particles) sum += sim.Position(p).y;
    // With no particles the result is 0, which avoids a division by zero.
    return particles.empty() ? 0.0f : sum / static_cast<float>(particles.size());
}

// The outlet at 0.5 is below the lid at 0.6, so the whole pour happens inside the box. The count
// is checked after 3 s and then after every further second up to 13 s, so a slow leak is noticed
// as well as a sudden one.
TEST(FluidSimulationTest, PourIntoClosedContainerStaysInside) {
    FluidSimulation sim;
    sim.AddCollider(ClosedBox(0.2f, 0.15f, 0.6f, 0.1f), At(0, 0, 0), 1);
    const FluidActorId id = Pour(sim, 280, PouringDown(0.0f, 0.5f, 0.0f), 2.0f, 0.06f);
    // The hollow of the box, matching the sizes given to ClosedBox without its walls.
    const Aabb inside{{-0.2f, 0.0f, -0.15f}, {0.2f, 0.6f, 0.15f}};

    Simulate(sim, 3.0f);
    const FluidActor& actor = *sim.Actor(id);
    ASSERT_EQ(actor.emitted, 280);
    const int active = static_cast<int>(ActiveParticles(sim, actor).size());
    EXPECT_EQ(active, 280);
    // Both sides are whole numbers: 280 * 99 = 27720, so at least 278 particles must be inside.
    EXPECT_GE(CountInside(sim, actor, inside) * 100, active * 99);
    for (int second = 4; second <= 13; ++second) {
        Simulate(sim, 1.0f);
        EXPECT_GE(CountInside(sim, actor, inside) * 100, active * 99) << "after " << second << " s";
    }
    EXPECT_EQ(sim.AwakeCount(), 0) << "a settled pour sleeps";
}

// Fast particles could skip through a thin wall. At 6 units/s a particle covers 0.1 in a sixtieth
// of a second, more than the 0.04 wall of the round cup, and the fall from 1.2 adds to that.
TEST(FluidSimulationTest, FastPoursFromAboveStayInOpenCups) {
    struct Case {
        const char* name;
        Shape cup;
        float speed;
    };
    const Case cases[] = {
        {"round cup, chocolate speed", Shape::MakeRoundCup(0.25f, 0.5f, 0.04f), 6.0f},
        {"box mould, thin walls", Shape::MakeBoxCup(0.2f, 0.12f, 0.4f, 0.03f), 3.0f},
    };
    for (const auto& c : cases) {
        FluidSimulation sim;
        sim.AddCollider(c.cup, At(0, 0, 0), 1);
        const FluidActorId id = Pour(sim, 400, PouringDown(0.0f, 1.2f, 0.0f), c.speed, 0.05f);
        Simulate(sim, 5.0f);
        const Aabb cupBox = ShapeBounds(c.cup, At(0, 0, 0));
        // The bounds include walls and floor, and only the top is cut, at 0.5. Particles sunk into
        // the floor would pass this count, which is why each height is checked separately below.
        const Aabb inside{cupBox.min, {cupBox.max.x, 0.5f, cupBox.max.z}};
        // Measured against the 400 requested, so particles that were not released count as missing
        // too.
        EXPECT_GE(CountInside(sim, *sim.Actor(id), inside) * 100, 400 * 99) << c.name;
        for (int p : ActiveParticles(sim, *sim.Actor(id))) {
            const float y = sim.Position(p).y;
            ASSERT_GT(y, 0.0f) << c.name << ": below the floor";
        }
    }
}

TEST(FluidSimulationTest, SettledPourIsLevel) {
    FluidSimulation sim;
    sim.AddCollider(Shape::MakeBoxCup(0.2f, 0.2f, 0.5f, 0.05f), At(0, 0, 0), 1);
    // Poured into one corner; it has to spread to the others.
    const FluidActorId id = Pour(sim, 500, PouringDown(-0.12f, 0.6f, -0.12f), 2.0f, 0.05f);
    Simulate(sim, 6.0f);
    // Holds the highest particle centre of each quarter of the floor. A quarter that the fluid
    // does not reach stays at 0 and makes the difference large.
    float top[4] = {0, 0, 0, 0};
    for (int p : ActiveParticles(sim, *sim.Actor(id))) {
        const glm::vec3 at = sim.Position(p);
        // The index is built from two signs: 1 is added for positive x and 2 for positive z, which
        // gives 0 to 3.
        const int quadrant = (at.x > 0.0f ? 1 : 0) + (at.z > 0.0f ? 2 : 0);
        top[quadrant] = std::max(top[quadrant], at.y);
    }
    const float highest = *std::max_element(top, top + 4);
    const float lowest = *std::min_element(top, top + 4);
    // The allowed difference is two and a half particle diameters, as a surface of round particles
    // is not perfectly flat.
    EXPECT_LT(highest - lowest, 2.5f * 2.0f * sim.committedSettings().particleRadius);
}

TEST(FluidSimulationTest, SuccessivePoursSettleInLayers) {
    FluidSimulation sim;
    sim.AddCollider(Shape::MakeBoxCup(0.2f, 0.15f, 0.6f, 0.05f), At(0, 0, 0), 1);
    const FluidActorId first = Pour(sim, 280, PouringDown(0.0f, 0.6f, 0.0f), 2.0f, 0.05f);
    // The first pour gets 3 s to come to rest before the second starts from the same outlet.
    Simulate(sim, 3.0f);
    const FluidActorId second = Pour(sim, 280, PouringDown(0.0f, 0.6f, 0.0f), 2.0f, 0.05f);
    Simulate(sim, 4.0f);
    const auto a = ActiveParticles(sim, *sim.Actor(first));
    const auto b = ActiveParticles(sim, *sim.Actor(second));
    ASSERT_EQ(a.size(), 280u);
    ASSERT_EQ(b.size(), 280u);
    EXPECT_GT(MeanHeight(sim, b), MeanHeight(sim, a) + 0.05f);
    // The bottom third of the liquid is still the first colour.
    std::vector<float> heights;
    for (int p : a) heights.push_back(sim.Position(p).y);
    for (int p : b) heights.push_back(sim.Position(p).y);
    std::sort(heights.begin(), heights.end());
    // With 560 heights this is index 186, so about 187 particles lie at or below it.
    const float bottomThird = heights[heights.size() / 3];
    int firstBelow = 0, secondBelow = 0;
    for (int p : a) firstBelow += sim.Position(p).y <= bottomThird ? 1 : 0;
    for (int p : b) secondBelow += sim.Position(p).y <= bottomThird ? 1 : 0;
    // More than nine to one: of those 187 at most 18 may come from the second pour, since 169 > 9
    // * 18 but 168 < 9 * 19.
    EXPECT_GT(firstBelow, 9 * secondBelow);
}

TEST(FluidSimulationTest, EmitterAtSpeedZeroEmitsNothing) {
    // A negative speed has to behave like zero and not pull particles out backwards.
    for (float speed : {0.0f, -2.0f}) {
        FluidSimulation sim;
        const FluidActorId id = Pour(sim, 100, PouringDown(0, 1, 0), speed, 0.1f);
        Simulate(sim, 2.0f);
        EXPECT_EQ(sim.Actor(id)->emitted, 0) << speed;
        EXPECT_EQ(sim.ActiveCount(), 0) << speed;
    }
    // Stopping mid-pour holds the count where it is.
    FluidSimulation sim;
    const FluidActorId id = Pour(sim, 1000, PouringDown(0, 1, 0), 2.0f, 0.1f);
    Simulate(sim, 0.2f);
    // Starts from a copy of the current settings so that only the speed changes and the disk
    // radius is kept.
    FluidEmitterSettings stopped = sim.Actor(id)->emitter;
    stopped.speed = 0.0f;
    sim.SetEmitterSettings(id, stopped);
    // Read after the new settings are in place, so this is the count that one more second of
    // stepping must leave alone.
    const int emitted = sim.Actor(id)->emitted;
    EXPECT_GT(emitted, 0);
    Simulate(sim, 1.0f);
    EXPECT_EQ(sim.Actor(id)->emitted, emitted);
}

// The disk's radius of 0.01 is smaller than the 0.05 between particles, so there is room for only
// one at a time. The limit of 100 is well above the 30 expected and does not cut the stream short.
TEST(FluidSimulationTest, NarrowDiskStillPoursAThinStream) {
    FluidSimulation sim;
    const FluidActorId id = Pour(sim, 100, PouringDown(0, 1, 0), 3.0f, 0.01f);
    Simulate(sim, 0.5f);
    const int emitted = sim.Actor(id)->emitted;
    // One particle per spacing travelled: 3 units/s * 0.5 s / 0.05.
    EXPECT_NEAR(emitted, 30, 1);
}

// A particle that is switched off keeps its slot and its position but drops out of the simulation.
// The test freezes a pour in flight, checks that it hangs still, and then sends another through
// the same space.
TEST(FluidSimulationTest, DeactivatedParticlesNeitherMoveNorCollide) {
    FluidSimulation sim;
    const FluidColliderId floor = sim.AddCollider(Shape::MakeBoxCup(0.2f, 0.2f, 0.5f, 0.05f), At(0, 0, 0), 1);
    const FluidActorId first = Pour(sim, 200, PouringDown(0.0f, 0.4f, 0.0f), 2.0f, 0.08f);
    Simulate(sim, 0.3f);
    std::vector<int> frozen = ActiveParticles(sim, *sim.Actor(first));
    std::vector<glm::vec3> before;
    for (int p : frozen) {
        before.push_back(sim.Position(p));
        sim.SetParticleActive(p, false);
    }
    Simulate(sim, 2.0f);
    // Compared exactly, because a frozen particle may not drift at all.
    for (std::size_t i = 0; i < frozen.size(); ++i) EXPECT_EQ(sim.Position(frozen[i]), before[i]);
    for (const auto& c : sim.Contacts()) EXPECT_TRUE(sim.IsParticleActive(c.particle));

    // A second pour lands on the floor as if the frozen particles were not there.
    const FluidActorId second = Pour(sim, 60, PouringDown(0.0f, 0.4f, 0.0f), 2.0f, 0.08f);
    Simulate(sim, 2.0f);
    // Starts above the outlet at 0.4, so any particle of the second pour lowers it.
    float lowest = 1.0f;
    for (int p : ActiveParticles(sim, *sim.Actor(second))) lowest = std::min(lowest, sim.Position(p).y);
    // A particle resting on the floor has its centre about one radius up. Under 1.5 radii it must
    // lie on the floor itself and not on top of another particle.
    EXPECT_LT(lowest, 1.5f * sim.committedSettings().particleRadius);
    bool floorTouched = false;
    for (const auto& c : sim.Contacts()) floorTouched = floorTouched || c.collider == floor;
    EXPECT_TRUE(floorTouched);
}

// Three colliders tell the cases apart: the ball lies under the stream, the floor catches what
// runs off it, and the far sphere should not appear in any contact. The last argument of
// AddCollider is an owner number, kept apart from the returned id.
TEST(FluidSimulationTest, ContactsNameTheColliderTouched) {
    FluidSimulation sim;
    const FluidColliderId floor = sim.AddCollider(Shape::MakeBox({1, 0.1f, 1}), At(0, -0.1f, 0), 11);
    const FluidColliderId ball = sim.AddCollider(Shape::MakeSphere(0.1f), At(0.4f, 0.1f, 0), 22);
    const FluidColliderId far = sim.AddCollider(Shape::MakeSphere(0.1f), At(-0.6f, 0.8f, 0), 33);
    Pour(sim, 300, PouringDown(0.4f, 0.6f, 0.0f), 2.0f, 0.05f);
    bool sawBall = false, sawFloor = false;
    for (int step = 0; step < 120; ++step) {
        sim.Step();
        for (const auto& c : sim.Contacts()) {
            ASSERT_NE(c.collider, far) << "nothing was poured there";
            // The id in a contact is also the index into the collider table.
            const auto& entry = sim.ColliderTable()[c.collider];
            // A contact's distance runs from the particle's surface, so it is the signed distance
            // of the centre less the radius. It is worked out here from the position after the
            // step, so the reported contacts have to match where the particles ended up.
            const float d = ShapeSignedDistance(entry.shape, entry.pose, sim.Position(c.particle), nullptr) -
                            sim.committedSettings().particleRadius;
            EXPECT_NEAR(c.distance, d, 1e-5f);
            EXPECT_LT(c.distance, sim.committedSettings().contactOffset);
            // Contacts are listed for anything nearer than the contact offset, touching or not;
            // the smaller limit picks out real touches.
            sawBall = sawBall || (c.collider == ball && c.distance < 0.01f);
            sawFloor = sawFloor || (c.collider == floor && c.distance < 0.01f);
        }
    }
    EXPECT_TRUE(sawBall);
    EXPECT_TRUE(sawFloor);
    EXPECT_EQ(sim.ColliderTable()[ball].owner, 22u);

    sim.RemoveCollider(ball);
    // The fluid goes on moving after the ball is gone, and none of the later contacts may still
    // carry its id.
    Simulate(sim, 0.5f);
    for (const auto& c : sim.Contacts()) EXPECT_NE(c.collider, ball);
}

TEST(FluidSimulationTest, ContactsWithACupAreEveryMovingParticleAtItsWalls) {
    // Walls are measured only where their bounds are near; nothing near them may be missed for it.
    struct Case {
        const char* name;
        Shape cup;
        Pose pose;
    };
    const Case cases[] = {
        {"round cup", Shape::MakeRoundCup(0.2f, 0.4f, 0.04f), At(0.0f, 0.0f, 0.0f)},
        {"tilted box cup", Shape::MakeBoxCup(0.2f, 0.15f, 0.4f, 0.05f),
         Pose{{0.3f, 0.1f, -0.2f}, glm::angleAxis(glm::radians(20.0f), glm::normalize(glm::vec3(1, 0, 1)))}},
    };
    for (const auto& c : cases) {
        FluidSimulation sim;
        const FluidColliderId cup = sim.AddCollider(c.cup, c.pose, 1);
        Pour(sim, 300, PouringDown(c.pose.position.x, 0.7f, c.pose.position.z), 3.0f, 0.06f);
        const float r = sim.committedSettings().particleRadius, offset = sim.committedSettings().contactOffset;
        int checked = 0;
        for (int step = 0; step < 90; ++step) {
            sim.Step();
            // One entry per slot, rebuilt after each step because the pointers refer to that
            // step's contact list.
            std::vector<const FluidContact*> byParticle(sim.ParticleCapacity(), nullptr);
            for (const auto& contact : sim.Contacts()) byParticle[contact.particle] = &contact;
            for (int p = 0; p < sim.ParticleCapacity(); ++p) {
                // The comparison covers awake particles only, since a sleeping one is not measured
                // anew.
                if (!sim.IsParticleActive(p) || sim.IsParticleAsleep(p)) continue;
                glm::vec3 n;
                // The plain measurement against the whole cup serves as the reference for what the
                // simulation reports.
                const float d = ShapeSignedDistance(c.cup, c.pose, sim.Position(p), &n) - r;
                // The offset splits the cases with nothing in between: at or beyond it no contact
                // may exist, below it one must.
                if (d >= offset) {
                    EXPECT_EQ(byParticle[p], nullptr) << c.name << ": particle " << p << " is " << d << " away";
                    continue;
                }
                ASSERT_NE(byParticle[p], nullptr) << c.name << ": particle " << p << " at " << d << " not reported";
                EXPECT_EQ(byParticle[p]->collider, cup);
                EXPECT_NEAR(byParticle[p]->distance, d, 1e-5f) << c.name;
                // A dot product above 0.999 lets the two normals differ by less than about 2.6
                // degrees.
                EXPECT_GT(glm::dot(byParticle[p]->normal, n), 0.999f) << c.name;
                ++checked;
            }
        }
        // Without this, a pour that missed the cup would pass with nothing compared.
        EXPECT_GT(checked, 1000) << c.name << ": the pour met the walls";
    }
}

TEST(FluidSimulationTest, BuoyancyAndSolverSettingsTakeEffectOnCommit) {
    // Returns how far a single particle drops from y = 10 in half a second. There is no collider
    // in the way, and the emitter faces sideways, so its speed adds nothing to the drop. The two
    // flags decide whether each edit is committed or left pending.
    auto fall = [](float buoyancy, bool commitMaterial, float gravityY, bool commitSolver) {
        FluidSimulation sim;
        auto material = std::make_shared<FluidMaterial>();
        const FluidActorId id = Pour(sim, 1, At(0, 10, 0), 1.0f, 0.01f, material);
        // Edited after the emitter has taken the material, so the commit has to reach a material
        // already in use.
        material->settings().buoyancy = buoyancy;
        if (commitMaterial) material->Commit();
        sim.settings().gravity = {0.0f, gravityY, 0.0f};
        if (commitSolver) sim.CommitSettings();
        Simulate(sim, 0.5f);
        return 10.0f - sim.Position(sim.Actor(id)->particleIndices[0]).y;
    };
    const float plain = fall(0.0f, true, -9.81f, true);
    // Buoyancy b scales gravity by 1 - b, so -1.5 gives 2.5 times the plain drop.
    EXPECT_NEAR(fall(-1.5f, true, -9.81f, true), 2.5f * plain, 0.05f * plain) << "sinks faster";
    EXPECT_NEAR(fall(-1.5f, false, -9.81f, true), plain, 1e-5f) << "not committed";
    // The drop follows gravity in proportion, here 6 / 9.81 or about 0.61 of the plain one.
    // Without the commit, in the next check, it stays the plain drop.
    EXPECT_NEAR(fall(0.0f, true, -6.0f, true), plain * 6.0f / 9.81f, 0.05f * plain);
    EXPECT_NEAR(fall(0.0f, true, -6.0f, false), plain, 1e-5f) << "not committed";
}

TEST(FluidSimulationTest, HeavyDampingStopsThePouredFluid) {
    // The mean speed, not the fastest particle's: a straggler that sinks into a gap falls at the damped
    // fluid's terminal speed, and which particle finds a gap is down to rounding.
    auto meanSpeed = [](bool damp) {
        FluidSimulation sim;
        sim.AddCollider(Shape::MakeRoundCup(0.25f, 0.5f, 0.05f), At(0, 0, 0), 1);
        const FluidActorId id = Pour(sim, 200, PouringDown(0, 0.6f, 0), 3.0f, 0.05f);
        Simulate(sim, 0.8f);
        // Damping comes in only after 0.8 s of pouring, so both runs are the same up to here and
        // the final 0.25 s makes the difference.
        if (damp) {
            sim.settings().damping = 0.9999999f;
            sim.CommitSettings();
        }
        Simulate(sim, 0.25f);
        const std::vector<int> particles = ActiveParticles(sim, *sim.Actor(id));
        float sum = 0.0f;
        for (int p : particles) sum += glm::length(sim.Velocity(p));
        return sum / static_cast<float>(particles.size());
    };
    // The undamped run is the yardstick: the damped mean has to fall below 40 percent of it.
    EXPECT_LT(meanSpeed(true), 0.4f * meanSpeed(false));
}

// Advance receives the time of a drawn frame and splits it into fixed steps, so 1/30 s counts as
// two steps of 1/60 s. Positions then depend on the number of steps and not on how the time was
// handed over.
TEST(FluidSimulationTest, SameInputsGiveBitIdenticalResultsWhateverTheFrameChunks) {
    auto run = [](float chunk) {
        FluidSimulation sim;
        sim.AddCollider(Shape::MakeRoundCup(0.2f, 0.4f, 0.04f), At(0, 0, 0), 1);
        const FluidActorId id = Pour(sim, 300, PouringDown(0.05f, 0.7f, 0.0f), 3.0f, 0.05f);
        for (float t = 0.0f; t < 3.0f; t += chunk) sim.Advance(chunk);
        std::vector<glm::vec3> out;
        for (int p : sim.Actor(id)->particleIndices) out.push_back(sim.Position(p));
        return out;
    };
    const auto perTick = run(1.0f / 60.0f);
    // Vectors are compared value by value with no tolerance, so a change in the order of additions
    // can be enough to fail.
    EXPECT_EQ(perTick, run(1.0f / 60.0f));
    EXPECT_EQ(perTick, run(1.0f / 30.0f)) << "two ticks per drawn frame simulate the same steps";
}

TEST(FluidSimulationTest, AFarColliderChangesNothingForTheFluidOrItsContacts) {
    // With several colliders, stretches of particles pass over those out of their reach; a collider far
    // off must leave every position, velocity and contact as they were without it.
    struct Run {
        // Holds position and velocity in turn for each slot of the actor.
        std::vector<glm::vec3> state;
        std::vector<std::pair<int, float>> contacts;
    };
    auto run = [](bool far) {
        FluidSimulation sim;
        sim.AddCollider(Shape::MakeRoundCup(0.2f, 0.4f, 0.04f), At(0, 0, 0), 1);
        // Added after the cup, so the cup's place in the collider table is the same in both runs.
        if (far) sim.AddCollider(Shape::MakeSphere(0.1f), At(5.0f, 0.2f, 0.0f), 2);
        const FluidActorId id = Pour(sim, 400, PouringDown(0.05f, 0.7f, 0.0f), 3.0f, 0.05f);
        Simulate(sim, 2.0f);
        Run out;
        for (int p : sim.Actor(id)->particleIndices) {
            out.state.push_back(sim.Position(p));
            out.state.push_back(sim.Velocity(p));
        }
        for (const FluidContact& c : sim.Contacts()) out.contacts.emplace_back(c.particle, c.distance);
        return out;
    };
    const Run alone = run(false), withFar = run(true);
    // Two empty lists would be equal as well, so the run has to end with some contacts.
    ASSERT_FALSE(alone.contacts.empty());
    EXPECT_EQ(alone.state, withFar.state);
    EXPECT_EQ(alone.contacts, withFar.contacts);
}

TEST(FluidSimulationTest, SettingsGivenAtConstructionAskForOneSubstepAndIterationAtLeast) {
    // Zero substeps or iterations handed to the constructor are read as one, as a commit reads them.
    auto run = [](int substeps, int iterations) {
        FluidSolverSettings settings;
        settings.substeps = substeps;
        settings.iterations = iterations;
        FluidSimulation sim(settings);
        sim.AddCollider(Shape::MakeBoxCup(0.15f, 0.15f, 0.3f, 0.04f), At(0, 0, 0), 1);
        const FluidActorId id = Pour(sim, 200, PouringDown(0.0f, 0.5f, 0.0f), 2.0f, 0.05f);
        Simulate(sim, 1.5f);
        EXPECT_EQ(sim.committedSettings().substeps, 1);
        EXPECT_EQ(sim.committedSettings().iterations, 1);
        std::vector<glm::vec3> out;
        for (int p : sim.Actor(id)->particleIndices) out.push_back(sim.Position(p));
        return out;
    };
    const auto zero = run(0, 0);
    // Splitting a step into zero parts would divide by zero, and infinite or undefined positions
    // would follow. They are looked for here because NaN is unequal even to itself and would only
    // blur the comparison below.
    for (const glm::vec3& p : zero) ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_EQ(zero, run(1, 1));
}

TEST(FluidSimulationTest, NeighbourListsCountWhatTheirCapLeavesOut) {
    // 40 particles all within reach of each other: each pair is listed once, under its lower slot, and a
    // list keeps 31, so the lists of the first eight slots leave out 8 + 7 + ... + 1 pairs.
    FluidSimulation sim;
    // The grid is 4 wide, 4 high and up to 3 deep at 0.01 apart, so the farthest pair is about
    // 0.047 apart. Slot 0 has 39 higher slots and drops 39 - 31 = 8, slot 7 has 32 and drops 1,
    // and slot 8 has exactly 31 and drops none: 36 in all.
    const FluidActorId id = sim.AddEmitter(40, nullptr);
    for (int i = 0; i < 40; ++i)
        sim.PlaceParticle(id, {0.01f * static_cast<float>(i % 4), 1.0f + 0.01f * static_cast<float>((i / 4) % 4),
                               0.01f * static_cast<float>(i / 16)});
    EXPECT_EQ(sim.DroppedNeighbours(), 0u);
    sim.Step();
    EXPECT_EQ(sim.DroppedNeighbours(), 36u);
}

// Speed 0 is enough, as an actor holds its slots without pouring. Ids survive the removal, but
// places in the list do not: c moves from place 2 to 1.
TEST(FluidSimulationTest, RemovingAnActorKeepsTheOthersInOrder) {
    FluidSimulation sim;
    const FluidActorId a = Pour(sim, 10, At(0, 0, 0), 0.0f, 0.1f);
    const FluidActorId b = Pour(sim, 10, At(0, 0, 0), 0.0f, 0.1f);
    const FluidActorId c = Pour(sim, 10, At(0, 0, 0), 0.0f, 0.1f);
    sim.RemoveActor(b);
    ASSERT_EQ(sim.Actors().size(), 2u);
    EXPECT_EQ(sim.Actors()[0].id, a);
    EXPECT_EQ(sim.Actors()[1].id, c);
    // ActorOf gives the place in Actors(), not the id, so the particles of c must have been
    // renumbered along with it.
    for (int p : sim.Actors()[1].particleIndices) EXPECT_EQ(sim.ActorOf(p), 1);
}

}  // namespace
}  // namespace df

namespace df {
namespace {

// A popsicle body dipped into a settled bucket of chocolate and lifted out again.
struct Dip {
    int carried = 0;      // particles above the surface next to the body after lifting
    int inside = 0;       // particle centres found inside the body while it was down
};

// Fills a bucket and lets it settle for 4 s, then moves a capsule down and up again and counts
// particles at two moments. Adhesion is the only thing that differs between calls, so a difference
// in the result comes from it.
Dip DipInto(float adhesion) {
    FluidSimulation sim;
    sim.AddCollider(Shape::MakeBoxCup(0.25f, 0.25f, 0.6f, 0.06f), At(0, 0, 0), 1);
    auto chocolate = std::make_shared<FluidMaterial>();
    chocolate->settings().adhesion = adhesion;
    chocolate->settings().viscosity = 0.3f;
    chocolate->Commit();
    Pour(sim, 900, PouringDown(0.0f, 0.7f, 0.0f), 3.0f, 0.1f, chocolate);
    Simulate(sim, 4.0f);
    const Shape body = Shape::MakeCapsule(0.06f, 0.5f);
    Pose pose = At(0.0f, 0.7f, 0.0f);
    const FluidColliderId id = sim.AddCollider(body, pose, 2);
    Dip dip;
    for (int i = 0; i < 60; ++i) {  // down by 0.4 in 1 s
        // 60 steps of 0.4 / 60 take the body's centre from 0.7 to 0.3. The pose is set before each
        // step, so the fluid meets the body in its new place.
        pose.position.y -= 0.4f / 60.0f;
        sim.SetColliderPose(id, pose);
        sim.Step();
    }
    // Counted at the lowest point, before the lift. A negative distance means that a particle's
    // centre is within the capsule.
    for (int p = 0; p < sim.ParticleCapacity(); ++p)
        if (sim.IsParticleActive(p) && ShapeSignedDistance(body, pose, sim.Position(p), nullptr) < 0.0f) ++dip.inside;
    for (int i = 0; i < 60; ++i) {  // and up again
        pose.position.y += 0.4f / 60.0f;
        sim.SetColliderPose(id, pose);
        sim.Step();
    }
    // The level of the bucket is taken more than 0.15 from the axis. Fluid clinging to the body
    // lies within 0.06 + 0.05 = 0.11 of the axis and so cannot raise it.
    float surface = 0.0f;
    for (int p = 0; p < sim.ParticleCapacity(); ++p)
        if (sim.IsParticleActive(p) && glm::length(glm::vec2(sim.Position(p).x, sim.Position(p).z)) > 0.15f)
            surface = std::max(surface, sim.Position(p).y);
    // Carried means more than 0.05 above that level and within 0.05 of the body, which is back at
    // its starting height.
    for (int p = 0; p < sim.ParticleCapacity(); ++p)
        if (sim.IsParticleActive(p) && sim.Position(p).y > surface + 0.05f &&
            ShapeSignedDistance(body, pose, sim.Position(p), nullptr) < 0.05f)
            ++dip.carried;
    return dip;
}

TEST(FluidSimulationTest, ADippedBodyPushesTheFluidAsideAndStickyFluidClingsToIt) {
    const Dip plain = DipInto(0.0f);
    const Dip sticky = DipInto(0.8f);
    EXPECT_EQ(plain.inside, 0);
    EXPECT_EQ(sticky.inside, 0);
    // The lead of 20 particles keeps a few stray drops from passing as clinging fluid.
    EXPECT_GT(sticky.carried, plain.carried + 20);
}

}  // namespace
}  // namespace df
