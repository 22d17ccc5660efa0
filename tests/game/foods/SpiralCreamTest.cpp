/*
 * Tests cream piped in a spiral: a list of radii becomes waypoint objects, the waypoints become
 * the path of a curved tube, and a machine lengthens the drawn part of that tube while the stream
 * flows. The tube is the state they share: cream, machine and scene all act on its max_length,
 * endCapLength or dye list, and the tests read the result back from it. Radii have to be set
 * before anything measures or fills the tube, and section times before the squeeze starts. Time
 * passes through RunTicks alone, at 60 ticks to the second, so tick counts stand for exact
 * durations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/foods/McEmitterSetting.h"
#include "game/foods/SpiralCream.h"
#include "game/foods/Stream.h"
#include "game/foods/VoskCurvedLine3D.h"
#include "game/world/GameScene.h"

namespace df {
namespace {

// Builds the cream and its machine by hand, without loading a scene. Each test gets its own
// Engine, so objects and elapsed ticks do not carry over from one test to the next.
class SpiralCreamTest : public ::testing::Test {
  protected:
    void SetUp() override { engine = std::make_unique<Engine>(); }
    void TearDown() override { engine.reset(); }

    // The tube is added first, so it is already on the object when SpiralCream joins it. One
    // profile point at frequency 6 gives rings of six sides, 0.05 in radius. supportVertexColor
    // has to be on, because without it the mesh carries no colours and the dye test would have
    // nothing to read.
    SpiralCream* Cream() {
        GameObject* obj = GameObject::Create("coneIceCreamGo");
        auto* tube = obj->AddComponent<VoskCurvedLine3D>();
        tube->frequency = 6;
        tube->points = {Vec3(0, 0.05f, 0)};
        tube->supportVertexColor = true;
        return obj->AddComponent<SpiralCream>();
    }

    // The machine above the cream, as in the cone's set.
    McEmitterSetting* Machine(SpiralCream* cream) {
        GameObject* obj = GameObject::Create("mcEmitterMachine");
        obj->transform().SetPosition(Vec3(0, 3, 0));
        auto* machine = obj->AddComponent<McEmitterSetting>();
        machine->spiralCream = cream;
        return machine;
    }

    std::unique_ptr<Engine> engine;
};

// Distance from the vertical axis. Height is left out on purpose, since the spiral climbs while
// its radius stays the same within a turn.
float RadiusOf(const Vec3& p) {
    return std::sqrt(p.x * p.x + p.z * p.z);
}

TEST_F(SpiralCreamTest, DefaultSpiralIsThreeNarrowingTurns) {
    SpiralCream* cream = Cream();
    cream->SetupSprialCream();
    ASSERT_EQ(cream->waypoints.size(), 15u);
    // The radius drops by 0.36 per turn and is constant within one: waypoints 0 to 4 lie at 1.0, 5
    // to 9 at 0.64 and 10 to 14 at 0.28.
    const float radii[] = {1.0f, 0.64f, 0.28f};
    for (int i = 0; i < 15; ++i) {
        GameObject* wp = cream->waypoints[static_cast<std::size_t>(i)].get();
        ASSERT_NE(wp, nullptr);
        EXPECT_EQ(wp->name(), "Waypoint" + std::to_string(i));
        EXPECT_EQ(wp->transform().parent(), &cream->transform());
        const Vec3 p = wp->transform().localPosition();
        const int turn = i / 5, j = i % 5;
        EXPECT_NEAR(RadiusOf(p), radii[turn], 1e-5f) << i;
        // The climb is even across turns: five steps of 0.04 make the 0.2 of a full turn, so
        // waypoint 4 is at 0.16 and waypoint 5 at 0.2.
        EXPECT_NEAR(p.y, 0.2f * turn + 0.04f * j, 1e-5f) << i;
        // The angle is measured from +z towards +x, 72 degrees a step. remainder folds the
        // expected value into the range atan2 returns: for j = 3, 216 degrees becomes -144.
        EXPECT_NEAR(std::atan2(p.x, p.z), std::remainder(2.0f * 3.14159265f / 5 * j, 2 * 3.14159265f), 1e-4f);
    }
    // The tube runs along them from the bottom.
    EXPECT_EQ(cream->GetCurvedLine()->paths.size(), 15u);
    EXPECT_GT(cream->TotalDistance(), 0.0f);
}

TEST_F(SpiralCreamTest, ShippedRadiiAndTooFewOfThem) {
    struct Case {
        std::vector<float> radii;
        std::size_t waypoints;  // (turns per segment, rounded up) x precision per segment
    };
    // The radii bound the segments, so there is one segment fewer than radii: the three products
    // come to 30, 20 and 15 waypoints.
    const Case cases[] = {
        {{0.9f, 0.75f, 0.55f, 0.3f}, 3 * 2 * 5},
        {{1.0f, 0.85f, 0.7f, 0.5f, 0.25f}, 4 * 1 * 5},
        {{0.8f, 0.35f}, 1 * 3 * 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radii.size());
        SpiralCream* cream = Cream();
        cream->SetRadius(c.radii);
        EXPECT_EQ(cream->waypoints.size(), c.waypoints);
        EXPECT_EQ(cream->transform().childCount(), static_cast<int>(c.waypoints));
        // The first waypoint sits on the first radius, straight ahead.
        EXPECT_NEAR(RadiusOf(cream->waypoints[0]->transform().localPosition()), c.radii[0], 1e-5f);
        // A second set replaces the first instead of piling up beside it.
        cream->SetRadius(c.radii);
        // No tick runs between the two calls, so the old waypoint objects must already be detached
        // or destroyed when SetRadius returns.
        EXPECT_EQ(cream->transform().childCount(), static_cast<int>(c.waypoints));

        const float before = cream->TotalDistance();
        // A single radius spans no segment, so there is nothing to build a spiral from. The
        // Refresh that follows measures the path again; without it an equal length could just be
        // the value left from the earlier build.
        cream->SetRadius({0.5f});
        EXPECT_EQ(cream->waypoints.size(), c.waypoints);
        cream->GetCurvedLine()->Refresh();
        EXPECT_FLOAT_EQ(cream->TotalDistance(), before) << "one radius keeps the previous path";
    }
}

// Spirals of different radii all come out fitLength long in the world, under a scaled parent too, and
// built again keep that length: the dye lengths of the data land where they were laid out.
TEST_F(SpiralCreamTest, FittedSpiralsHaveTheirWorldLengthWhateverTheirRadii) {
    GameObject* parent = GameObject::Create("container");
    // The parent doubles everything below it, so a fit that looked at local lengths alone would
    // come out at 6.4 instead of 3.2.
    parent->transform().SetLocalScale(Vec3(2.0f));
    for (const std::vector<float>& radii : std::vector<std::vector<float>>{{0.9f, 0.75f, 0.55f, 0.3f}, {0.8f, 0.35f}}) {
        SpiralCream* cream = Cream();
        cream->transform().SetParent(&parent->transform(), false);
        // Set before SetRadius, because it is the building of the spiral that applies the fit.
        cream->fitLength = 3.2f;
        cream->SetRadius(radii);
        VoskCurvedLine3D* tube = cream->GetCurvedLine();
        EXPECT_NEAR(tube->TotalDistance(), 3.2f, 1e-3f);
        const float scale = cream->transform().localScale().x;
        EXPECT_LT(scale, 1.0f) << "these spirals are longer than 3.2 at scale 1";
        cream->SetRadius(radii);
        EXPECT_NEAR(tube->TotalDistance(), 3.2f, 1e-3f);
        // The second build starts from an object that is already shrunk. The same scale must come
        // out again; multiplying a new factor onto the old one would shrink the cream a little
        // more with each build.
        EXPECT_NEAR(cream->transform().localScale().x, scale, 1e-5f);
        // The drawn tube ends at the path's end: the world length is the drawn one.
        tube->max_length = 1.0f;
        tube->Refresh();
        // The last vertex is the centre of the end cap. It is in the object's space while
        // EndPosition is in the world, hence the matrix.
        const Vec3 end(cream->transform().localToWorldMatrix() *
                       Vec4(tube->vertices[tube->vertices.size() - 1], 1.0f));
        EXPECT_NEAR(glm::length(end - tube->EndPosition()), 0.0f, 1e-4f);
    }
}

TEST_F(SpiralCreamTest, EachTasteDyesTheTubeFromItsLengthOn) {
    SpiralCream* cream = Cream();
    cream->SetRadius({0.9f, 0.75f, 0.55f, 0.3f});
    const Color pink(1, 0.6f, 0.7f), brown(0.4f, 0.25f, 0.1f);
    // There is no Refresh after the two SetColor calls, so they themselves have to bring the
    // mesh's colours up to date.
    cream->SetColor(pink, 0.0f);
    cream->SetColor(brown, 2.0f);
    const VoskCurvedLine3D* tube = cream->GetCurvedLine();
    const Mesh& m = *tube->mesh->sharedMesh();
    ASSERT_EQ(m.colors.size(), m.vertices.size());
    const int stride = tube->numberOfPoints + 1;
    float s = 0.0f;
    int pinkRings = 0, brownRings = 0;
    // Walks the smoothed path and sums the distance up to each ring. The final path point has no
    // ring, so the loop stops one short of it.
    for (int r = 0; r + 1 < static_cast<int>(tube->subpaths.size()); ++r) {
        // The lower bound is strict. At distance 0 no dye has started yet and the lookup falls
        // back to the last entry, so the first ring is brown, not pink.
        const Color expected = (s > 0.0f && s < 2.0f) ? pink : brown;
        EXPECT_EQ(m.colors[static_cast<std::size_t>(r * stride)], expected) << "ring " << r << " at " << s;
        (expected == pink ? pinkRings : brownRings)++;
        s += glm::length(tube->subpaths[static_cast<std::size_t>(r + 1)] - tube->subpaths[static_cast<std::size_t>(r)]);
    }
    // Both counts guard the loop above: a path too short to reach 2.0, or with hardly any rings,
    // would otherwise pass without testing the change of colour.
    EXPECT_GT(pinkRings, 10);
    EXPECT_GT(brownRings, 10);
}

// Calls FollowCream every frame, as the piping phase does while the stream flows.
class Squeeze : public Component {
  public:
    // Has to be set before the first tick, since Update uses it without a check while on is true.
    McEmitterSetting* machine = nullptr;
    bool on = true;
    void Update() override {
        if (on) machine->FollowCream();
    }
};

TEST_F(SpiralCreamTest, TubeGrowsWithTheSecondsSqueezedAndTheMachineFollows) {
    SpiralCream* cream = Cream();
    cream->SetRadius({0.9f, 0.75f, 0.55f, 0.3f});
    McEmitterSetting* machine = Machine(cream);
    // The sections add up to 5 s, which is 300 ticks. One tick of flow therefore adds 1/300 of the
    // path, unless that is below the shortest length of 0.02.
    machine->InitDuration({2.0f, 3.0f});
    EXPECT_FLOAT_EQ(machine->GetDuration(), 5.0f);
    VoskCurvedLine3D* tube = cream->GetCurvedLine();
    const float total = tube->TotalDistance();

    auto* squeeze = GameObject::Create("finger")->AddComponent<Squeeze>();
    squeeze->machine = machine;
    engine->RunTicks(1);
    EXPECT_NEAR(tube->max_length, std::max(0.02f, total / 300), 1e-6f);

    // Brings the count to 119 ticks. The tip is read here because on tick 120 the machine moves to
    // it before the tube grows, so afterwards the machine stands over this point and not over the
    // newer tip.
    engine->RunTicks(118);
    // Each frame the machine goes over the tip, at its own height, then the tube grows.
    const Vec3 end = machine->EndPosition();
    engine->RunTicks(1);  // 2 s of flow in all
    // 2 s out of 5 s is 0.4 of the path.
    EXPECT_NEAR(tube->max_length, 0.4f * total, 1e-3f);
    EXPECT_FALSE(machine->IsEndCream());
    EXPECT_NEAR(machine->transform().position().x, end.x, 1e-5f);
    EXPECT_NEAR(machine->transform().position().z, end.z, 1e-5f);
    EXPECT_FLOAT_EQ(machine->transform().position().y, 3.0f);

    // A pause does not grow it; the rest of the 5 s completes it.
    squeeze->on = false;
    engine->RunTicks(60);
    EXPECT_NEAR(tube->max_length, 0.4f * total, 1e-3f);
    squeeze->on = true;
    // 180 ticks are the remaining 3 s. The idle second in between must not count, or the cream
    // would have been complete earlier.
    engine->RunTicks(180);
    EXPECT_TRUE(machine->IsEndCream());
}

// Without InitDuration there is no total time to take a share of, so the length must stay at its
// minimum however long the squeeze lasts. That minimum cannot be zero: the tube takes a max_length
// of 0 as no limit and would draw the whole cream.
TEST_F(SpiralCreamTest, ShortestCreamBeforeAnySectionTime) {
    SpiralCream* cream = Cream();
    cream->SetRadius({0.8f, 0.35f});
    McEmitterSetting* machine = Machine(cream);  // no section times: nothing to fill
    auto* squeeze = GameObject::Create("finger")->AddComponent<Squeeze>();
    squeeze->machine = machine;
    engine->RunTicks(30);
    EXPECT_FLOAT_EQ(cream->GetCurvedLine()->max_length, 0.02f);
}

TEST_F(SpiralCreamTest, EndCapOpensAfterTheWaitAndClosesAtOnce) {
    SpiralCream* cream = Cream();
    cream->SetRadius({0.8f, 0.35f});
    McEmitterSetting* machine = Machine(cream);
    VoskCurvedLine3D* tube = cream->GetCurvedLine();
    tube->endCapLength = 0.32f;
    // The last argument chooses whether the change starts at once. With false there is a wait
    // first: nothing has moved after 17 ticks, the value is on its way at 22 and has arrived by
    // 39.
    RoutineHandle open = StartCoroutine(machine, machine->SetValueLerp(0.32f, 0.0f, false));
    engine->RunTicks(17);  // 0.283 s: still waiting
    EXPECT_FLOAT_EQ(tube->endCapLength, 0.32f);
    engine->RunTicks(5);  // into the 0.15 s
    EXPECT_GT(tube->endCapLength, 0.0f);
    EXPECT_LT(tube->endCapLength, 0.32f);
    engine->RunTicks(17);
    EXPECT_FLOAT_EQ(tube->endCapLength, 0.0f);
    // A handle turns false when its routine has ended, so this shows that the routine finished and
    // did not merely reach its value.
    EXPECT_FALSE(open);

    RoutineHandle close = StartCoroutine(machine, machine->SetValueLerp(0.0f, 0.32f, true));
    engine->RunTicks(4);
    EXPECT_GT(tube->endCapLength, 0.0f);
    // 12 ticks are 0.2 s, enough for the 0.15 s change but not for a wait before it.
    engine->RunTicks(8);
    EXPECT_FLOAT_EQ(tube->endCapLength, 0.32f);
    EXPECT_FALSE(close);
}

TEST_F(SpiralCreamTest, EachSqueezeHasAStreamThatFallsAwayAfter) {
    SpiralCream* cream = Cream();
    cream->SetRadius({0.8f, 0.35f});
    McEmitterSetting* machine = Machine(cream);
    const Color mint(0.6f, 1, 0.8f);
    // Set before any stream exists: the machine has to keep the colour for the stream it starts
    // next.
    machine->SetColor(mint, 0.0f);
    machine->StartDispense();
    Stream* first = machine->coneStream.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "stream1");
    EXPECT_EQ(first->mat->color(), mint);
    engine->RunTicks(1);
    // One call is enough here. Nothing grows the tube in this test, so the tip the stream is
    // heading for stays where it is.
    machine->FollowEndPosition();
    EXPECT_FALSE(machine->IsReachedEndIndex());
    // 2 s at that speed would cover 6 units, well past the tip, so the next checks also show that
    // the stream stops there and does not fall through.
    engine->RunTicks(120);  // 3 units a second: the tip is at most ~3.1 below
    EXPECT_TRUE(machine->IsReachedEndIndex());
    EXPECT_FALSE(machine->IsReachedStartIndex());
    EXPECT_NEAR(glm::length(first->lineRenderer->WorldPosition(Stream::END_INDEX) - machine->EndPosition()), 0.0f,
                1e-4f);

    // A new colour reaches the running stream too.
    const Color lemon(1, 1, 0.3f);
    machine->SetColor(lemon, 0.5f);
    EXPECT_EQ(first->mat->color(), lemon);

    machine->StopDispense();
    // Stopping does not remove the stream at once. It counts as dropping until its tail has come
    // down too, and then its object goes; the pointer in first must not be used after that.
    EXPECT_TRUE(machine->IsDropping());
    engine->RunTicks(120);
    EXPECT_EQ(machine->coneStream.get(), nullptr);
    EXPECT_FALSE(machine->IsDropping());
    EXPECT_FALSE(machine->IsReachedEndIndex());

    machine->StartDispense();
    EXPECT_EQ(machine->coneStream->gameObject()->name(), "stream2");
}

TEST_F(SpiralCreamTest, RainbowConeCyclesFiveColoursAtTheTubesLength) {
    SpiralCream* cream = Cream();
    cream->SetRadius({0.8f, 0.35f});
    McEmitterSetting* machine = Machine(cream);
    GameObject* set = GameObject::Create("GameScene");
    auto* scene = set->AddComponent<GameScene>();
    scene->mcEmitterMachine = machine->gameObject();
    VoskCurvedLine3D* tube = cream->GetCurvedLine();
    // The index moves on before it is used, so the first change gives colour 1 and colour 0 comes
    // fifth. The sixth call shows the wrap back to 1.
    const int order[] = {1, 2, 3, 4, 0, 1};
    for (int i = 0; i < 6; ++i) {
        // Nobody squeezes here, so the length is set by hand. Each change of colour must be
        // recorded at the length the tube has at that moment.
        tube->max_length = 0.3f * static_cast<float>(i + 1);
        scene->ChangeConeColor();
        ASSERT_EQ(tube->dyeColors.size(), static_cast<std::size_t>(i + 1));
        EXPECT_EQ(tube->dyeColors.back().second, scene->tempColor[static_cast<std::size_t>(order[i])]) << i;
        EXPECT_FLOAT_EQ(tube->dyeColors.back().first, 0.3f * static_cast<float>(i + 1));
        EXPECT_EQ(machine->curStreamColor, scene->tempColor[static_cast<std::size_t>(order[i])]);
    }
    // Guards the loop above, which would prove little if neighbouring colours were equal.
    EXPECT_NE(scene->tempColor[0], scene->tempColor[1]);
}

}  // namespace
}  // namespace df
