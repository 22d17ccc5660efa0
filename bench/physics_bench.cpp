// Rigid-body step cost with topping pieces: 300 pieces resting on a popsicle, on a cream tube and in a
// cup, and the same pieces while they land; and the contact search for one pair of pieces.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "engine/physics/Manifold.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using df::PhysicsWorld;
using df::Pose;
using df::Shape;

std::unique_ptr<PhysicsWorld> MakeToppingScene(int pieces) {
    auto world = std::make_unique<PhysicsWorld>();
    world->CreateCollider({Shape::MakeBox({10, 0.5f, 10}), Pose{{0, -0.5f, 0}, {1, 0, 0, 0}}});
    // A popsicle lying in its mould, a cream tube standing in a cone holder, and a cup.
    Pose lying{{0, 0.5f, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1))};
    world->CreateCollider({Shape::MakeCapsule(0.35f, 1.6f), lying});
    world->CreateCollider({Shape::MakeCapsule(0.3f, 1.0f), Pose{{2, 0.5f, 0}, {1, 0, 0, 0}}});
    world->CreateCollider({Shape::MakeRoundCup(0.5f, 0.6f, 0.05f), Pose{{-2, 0, 0}, {1, 0, 0, 0}}});
    const std::vector<glm::vec3> nut{{-0.04f, -0.02f, -0.03f}, {0.04f, -0.02f, -0.03f}, {0.0f, -0.02f, 0.05f},
                                     {0.0f, 0.03f, 0.0f},      {0.02f, 0.0f, 0.04f},   {-0.03f, 0.01f, 0.02f}};
    const Shape nutShape = Shape::MakeConvexMesh(nut);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    const float centres[3] = {0.0f, 2.0f, -2.0f};
    for (int i = 0; i < pieces; ++i) {
        const float cx = centres[i % 3];
        df::BodyDesc body;
        body.pose.position = {cx + u(rng) * (i % 3 == 0 ? 0.6f : 0.2f), 1.5f + 0.02f * static_cast<float>(i), u(rng) * 0.2f};
        body.pose.rotation = glm::normalize(glm::quat(1.0f, u(rng), u(rng), u(rng)));
        body.velocity = {0, -1, 0};
        const auto b = world->CreateBody(body);
        df::ColliderDesc piece;
        piece.shape = i % 2 ? nutShape : Shape::MakeBox({0.03f, 0.015f, 0.05f});
        const auto c = world->CreateCollider(piece);
        world->AttachCollider(c, b, Pose{});
    }
    // A trigger on the popsicle reports the pieces that landed on it.
    df::ColliderDesc zone{Shape::MakeCapsule(0.45f, 1.8f), lying};
    zone.isTrigger = true;
    world->CreateCollider(zone);
    return world;
}

void BM_PhysicsRestingToppings(benchmark::State& state) {
    auto world = MakeToppingScene(static_cast<int>(state.range(0)));
    for (int i = 0; i < 60 * 10; ++i) world->Step();
    for (auto _ : state) world->Step();
    state.counters["awake"] = world->AwakeBodyCount();
    state.counters["triggerPairs"] = static_cast<double>(world->TriggerPairs().size());
}
BENCHMARK(BM_PhysicsRestingToppings)->Arg(300)->Unit(benchmark::kMicrosecond);

// Mean over the first 4 s: pieces falling, landing and going to sleep.
void BM_PhysicsLandingToppings(benchmark::State& state) {
    const int pieces = static_cast<int>(state.range(0));
    auto world = MakeToppingScene(pieces);
    int step = 0;
    for (auto _ : state) {
        world->Step();
        if (++step == 240) {
            state.PauseTiming();
            world = MakeToppingScene(pieces);
            step = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_PhysicsLandingToppings)->Arg(300)->Iterations(480)->Unit(benchmark::kMicrosecond);

// The shaker's rhythm: two pieces every 0.07 s onto the popsicle for 5 s, then 2 s to settle; the mean
// step over the whole shake. With `grouped` the pieces share a collision group: they land on the
// popsicle and the floor but never on each other.
void ToppingShower(benchmark::State& state, bool grouped) {
    auto makeWorld = [] {
        auto world = std::make_unique<PhysicsWorld>();
        world->CreateCollider({Shape::MakeBox({10, 0.5f, 10}), Pose{{0, -0.5f, 0}, {1, 0, 0, 0}}});
        world->CreateCollider({Shape::MakeCapsule(0.35f, 1.6f),
                               Pose{{0, 0.5f, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1))}});
        return world;
    };
    const Shape piece = Shape::MakeBox({0.03f, 0.015f, 0.05f});
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    auto world = makeWorld();
    int step = 0;
    for (auto _ : state) {
        if (step < 300 && step % 4 == 0)
            for (int k = 0; k < 2; ++k) {
                df::BodyDesc body;
                body.pose.position = {u(rng) * 0.6f, 1.5f, u(rng) * 0.1f};
                body.velocity = {0, -1, 0};
                const auto b = world->CreateBody(body);
                df::ColliderDesc c;
                c.shape = piece;
                c.group = grouped ? 1 : 0;
                world->AttachCollider(world->CreateCollider(c), b, Pose{});
            }
        world->Step();
        if (++step == 420) {
            state.PauseTiming();
            world = makeWorld();
            step = 0;
            state.ResumeTiming();
        }
    }
}
void BM_PhysicsToppingShower(benchmark::State& state) { ToppingShower(state, false); }
BENCHMARK(BM_PhysicsToppingShower)->Iterations(840)->Unit(benchmark::kMicrosecond);
void BM_PhysicsToppingShowerGrouped(benchmark::State& state) { ToppingShower(state, true); }
BENCHMARK(BM_PhysicsToppingShowerGrouped)->Iterations(840)->Unit(benchmark::kMicrosecond);

// One pair of touching or nearly touching pieces: the separating-axis search and the clipped points,
// over a thousand poses. 0: box on box, 1: box and nut, 2: nut on nut.
void BM_PhysicsSolidPair(benchmark::State& state) {
    const std::vector<glm::vec3> nut{{-0.04f, -0.02f, -0.03f}, {0.04f, -0.02f, -0.03f}, {0.0f, -0.02f, 0.05f},
                                     {0.0f, 0.03f, 0.0f},      {0.02f, 0.0f, 0.04f},   {-0.03f, 0.01f, 0.02f}};
    const auto box = df::ConvexPolyhedron::FromShape(Shape::MakeBox({0.03f, 0.015f, 0.05f}));
    const auto hull = df::ConvexPolyhedron::FromShape(Shape::MakeConvexMesh(nut));
    const int kind = static_cast<int>(state.range(0));
    const df::ConvexPolyhedron& a = kind == 2 ? *hull : *box;
    const df::ConvexPolyhedron& b = kind == 0 ? *box : *hull;
    std::mt19937 rng(4);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    std::vector<Pose> poses;
    for (int i = 0; i < 1000; ++i)
        poses.push_back({{u(rng) * 0.04f, 0.03f + u(rng) * 0.02f, u(rng) * 0.04f},
                         glm::normalize(glm::quat(u(rng), u(rng), u(rng), u(rng)))});
    int points = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        df::Manifold m;
        df::ConvexManifold(a, Pose{}, b, poses[i], 0.03f, &m);
        points += m.count;
        i = (i + 1) % poses.size();
    }
    benchmark::DoNotOptimize(points);
    state.counters["points"] = benchmark::Counter(static_cast<double>(points), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsSolidPair)->DenseRange(0, 2)->Unit(benchmark::kNanosecond);

}  // namespace

// The same pieces as scene objects: a Rigidbody and a convex MeshCollider each, under a mould object,
// stepped by the engine's frame loop. The tick includes syncing transforms and trigger reports.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace {

class LandingMark : public df::Component {
public:
    bool landed = false;
    void OnTriggerStay(df::Collider& other) override {
        if (!landed && (other.gameObject()->layer() == 8 || other.gameObject()->CompareTag("popsicle"))) landed = true;
    }
};

void BM_PhysicsRestingToppingObjects(benchmark::State& state) {
    df::Engine engine;
    df::GameObject* floor = df::GameObject::Create("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<df::BoxCollider>()->SetSize({10, 1, 10});
    df::GameObject* mould = df::GameObject::Create("Mould");
    df::GameObject* bottom = df::GameObject::Create("bottom", &mould->transform());
    df::GameObject* popsicle = df::GameObject::Create("PopsicleBody", &bottom->transform());
    popsicle->SetTag("popsicle");
    popsicle->transform().SetPosition({0, 0.5f, 0});
    popsicle->transform().SetEulerAngles({0, 0, 90});
    auto* body = popsicle->AddComponent<df::CapsuleCollider>();
    body->SetRadius(0.35f);
    body->SetHeight(1.6f);
    auto* zone = popsicle->AddComponent<df::CapsuleCollider>();
    zone->SetRadius(0.45f);
    zone->SetHeight(1.8f);
    zone->SetTrigger(true);
    const std::vector<df::Vec3> nut{{-0.04f, -0.02f, -0.03f}, {0.04f, -0.02f, -0.03f}, {0.0f, -0.02f, 0.05f},
                                    {0.0f, 0.03f, 0.0f},      {0.02f, 0.0f, 0.04f},   {-0.03f, 0.01f, 0.02f}};
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    const int pieces = static_cast<int>(state.range(0));
    for (int i = 0; i < pieces; ++i) {
        df::GameObject* piece = df::GameObject::Create("Seasoning(Clone)", &bottom->transform());
        piece->transform().SetPosition({u(rng) * 0.7f, 1.2f + 0.01f * static_cast<float>(i), u(rng) * 0.2f});
        piece->transform().SetEulerAngles({45.0f * u(rng), 45.0f * u(rng), 90});
        piece->AddComponent<df::MeshCollider>()->SetPoints(nut);
        piece->AddComponent<df::Rigidbody>()->SetVelocity({0, -1, 0});
        piece->AddComponent<LandingMark>();
    }
    engine.RunSeconds(10.0f);
    for (auto _ : state) engine.Tick(false);
    state.counters["awake"] = df::PhysicsSystem::Get().world().AwakeBodyCount();
}
BENCHMARK(BM_PhysicsRestingToppingObjects)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
