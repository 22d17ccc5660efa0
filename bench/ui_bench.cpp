// The pointer test the level runs every frame (is the finger over the interface?) and the click
// delivery run. A widget is an interface object with a graphic: the canvas of 200 widgets is 10 panel
// images, each holding 10 buttons (an image each) and 9 labels on them; the 400-widget canvas has 20
// buttons and 19 labels a panel.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace df;

struct Scene {
    std::unique_ptr<Engine> engine;
    Canvas* canvas = nullptr;
};

Scene Build(int widgetsWanted) {
    Screen::SetSize(750, 1334);
    Scene s;
    s.engine = std::make_unique<Engine>();
    s.canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    int widgets = 0;
    const int buttons = widgetsWanted / 20;
    for (int p = 0; p < 10; ++p) {
        GameObject* panel = CreateUIObject("Panel" + std::to_string(p), &s.canvas->transform(), {700, 600});
        for (int b = 0; b < buttons; ++b) {
            GameObject* btn = CreateUIObject("Btn" + std::to_string(p) + "_" + std::to_string(b),
                                             &panel->transform(), {120, 60});
            btn->AddComponent<Image>();
            btn->AddComponent<Button>();
            RectOf(*btn)->SetAnchoredPosition(
                {-280.0f + 140.0f * static_cast<float>(b % 5), -200.0f + 80.0f * static_cast<float>(b / 5)});
            widgets += 1;
            if (b == buttons - 1) continue;
            GameObject* label = CreateUIObject("Label", &btn->transform(), {120, 60});
            Text* t = label->AddComponent<Text>();
            t->text = "CONTINUE";
            t->raycastTarget = false;
            widgets += 1;
        }
        panel->AddComponent<Image>()->raycastTarget = false;
        widgets += 1;
    }
    if (widgets != widgetsWanted) std::abort();
    s.engine->Tick();
    return s;
}

// A point over no widget, the worst case: every widget is visited and tested.
void BM_HitTestMiss(benchmark::State& state) {
    Scene s = Build(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(CanvasWalker::Raycast(Vec2(5, 5)));
}
BENCHMARK(BM_HitTestMiss)->Arg(200)->Arg(400);

// A point over a button of the top panel: the walk stops at the first hit from the top.
void BM_HitTestTopPanelButton(benchmark::State& state) {
    Scene s = Build(static_cast<int>(state.range(0)));
    const Vec2 p(375 - 280, 667 - 200);
    for (auto _ : state) benchmark::DoNotOptimize(CanvasWalker::Raycast(p));
}
BENCHMARK(BM_HitTestTopPanelButton)->Arg(200)->Arg(400);

// A whole tick with a finger held on the canvas: layout pass, delivery and the engine's own stages.
void BM_TickWithFingerDown(benchmark::State& state) {
    Scene s = Build(static_cast<int>(state.range(0)));
    s.engine->input().Push({PointerEventKind::TouchDown, Vec2(5, 5), 0});
    for (auto _ : state) s.engine->Tick();
}
BENCHMARK(BM_TickWithFingerDown)->Arg(200)->Arg(400);

}  // namespace
