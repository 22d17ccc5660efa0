// The software renderer's cost for a frame at the window's default 540 x 960, drawn offscreen and read
// back as a picture (what a screenshot costs; a window frame costs the same less the read-back): a lit
// table with many toon-shaded boxes and a line of text; the level scene at three moments of the
// scripted popsicle level; and the start from nothing to the level scene's first frame.

#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

#include "content/session/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Script.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InterfaceScriptTargets.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gfx/GlRenderer.h"
#include "gfx/Screenshot.h"
#include "LevelCheck.h"

namespace {

using namespace df;

std::shared_ptr<Mesh> Box() {
    auto mesh = std::make_shared<Mesh>();
    const Vec3 normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    std::vector<std::uint32_t> tris;
    for (const Vec3& n : normals) {
        const Vec3 v = std::fabs(n.y) > 0.5f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
        const Vec3 u = glm::cross(v, -n);
        const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
        for (const Vec2 c : {Vec2(-1, -1), Vec2(-1, 1), Vec2(1, 1), Vec2(1, -1)}) {
            mesh->vertices.push_back((n + u * c.x + v * c.y) * 0.5f);
            mesh->normals.push_back(n);
        }
        tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh->SetTriangles(std::move(tris));
    return mesh;
}

void BM_RenderFrameToPicture(benchmark::State& state) {
    Screen::SetSize(540, 960);
    Engine engine;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform().SetPosition({0, 6, -9});
    cam->transform().SetEulerAngles({30, 0, 0});
    cam->AddComponent<Camera>();
    GameObject::Create("Light")->AddComponent<Light>()->transform().SetEulerAngles({50, -30, 0});
    auto mesh = Box();
    auto material = std::make_shared<Material>("Toon");
    material->SetColor("_Color", Color(0.9f, 0.5f, 0.5f));
    const int boxes = static_cast<int>(state.range(0));
    for (int i = 0; i < boxes; ++i) {
        GameObject* box = GameObject::Create("Box");
        box->transform().SetPosition({static_cast<float>(i % 10) - 4.5f, 0, static_cast<float>(i / 10)});
        box->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        box->AddComponent<MeshRenderer>()->SetMaterial(material);
    }
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* text = CreateUIObject("levelText", &canvas->transform(), {600, 100})->AddComponent<Text>();
    text->text = "LEVEL 12 关卡";
    text->fontSize = 60;
    if (!RenderToImage(engine)) {
        state.SkipWithError("no offscreen OpenGL context");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(RenderToImage(engine));
    state.counters["draw_calls"] = OffscreenRenderer()->stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(OffscreenRenderer()->stats().triangles);
}
BENCHMARK(BM_RenderFrameToPicture)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

std::vector<ScriptCommand> LevelScript() {
    std::ifstream in(std::string(DF_SOURCE_DIR) + "/tests/render/fixtures/popsicle_level.txt");
    std::stringstream text;
    text << in.rdbuf();
    ScriptError error;
    return ParseScript(text.str(), &error).value_or(std::vector<ScriptCommand>{});
}

// One frame of the level scene at 540 x 960, at a moment of the scripted popsicle level given in
// tenths of a game second (the mould choice, the first pour, the result panel), with 1 or 4 samples
// per pixel.
void BM_LevelFrame(benchmark::State& state) {
    const double at = static_cast<double>(state.range(0)) / 10.0;
    const int samples = static_cast<int>(state.range(1));
    UseSourceAssets();
    GameSession session;
    Screen::SetSize(540, 960);
    session.Start();
    InterfaceScriptTargets targets([] { return GameSession::Phase(); });
    ScriptPlayer player(LevelScript(), session.engine().input(), targets);
    while (session.time() < at) {
        if (player.BeforeTick(session.time()) == ScriptPlayer::Status::Failed) {
            state.SkipWithError(player.failure().c_str());
            return;
        }
        session.Tick();
    }
    if (const std::string problem = LevelProblem(); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    state.SetLabel(GameSession::Phase());
    if (!RenderToImage(session.engine(), samples)) {
        state.SkipWithError("no offscreen OpenGL context");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(RenderToImage(session.engine(), samples));
    state.counters["draw_calls"] = OffscreenRenderer()->stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(OffscreenRenderer()->stats().triangles);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LevelFrame)
    ->Args({49, 1})
    ->Args({90, 1})
    ->Args({90, 4})
    ->Args({270, 1})
    ->Args({270, 4})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// From nothing to the level scene's first drawn frame: the session, every piece of content, the start
// scene, the ticks until the level scene is built, and its first picture (the GL context is warm).
void BM_StartToFirstLevelFrame(benchmark::State& state) {
    if (!OffscreenRenderer()) {
        state.SkipWithError("no offscreen OpenGL context");
        return;
    }
    UseSourceAssets();
    for (auto _ : state) {
        GameSession session;
        Screen::SetSize(540, 960);
        session.Start();
        for (int tick = 0; !GameSession::Level() && tick < 600; ++tick) session.Tick();
        if (const std::string problem = LevelProblem(); !problem.empty()) {
            state.SkipWithError(problem.c_str());
            break;
        }
        benchmark::DoNotOptimize(RenderToImage(session.engine()));
    }
}
BENCHMARK(BM_StartToFirstLevelFrame)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
