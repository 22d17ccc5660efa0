// What the browser test asks the running game, through functions the page can call: the level phase,
// a store value, and where an interface piece, the liquid or a camera's picture is drawn and in what
// colour. The answers
// are JSON in a buffer that lives until the next call. Only the web build has them.
#ifdef __EMSCRIPTEN__

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "content/session/GameSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/fluid/FluidEmitter.h"
#include "engine/fluid/FluidParticleRenderer.h"
#include "engine/fluid/FluidSolver.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceLookup.h"
#include "engine/ui/RectTransform.h"
#include "game/level/GameManager.h"
#include "game/world/GameScene.h"

namespace df {
namespace {

std::string answer;

const char* Answer(const nlohmann::json& value) {
    answer = value.dump();
    return answer.c_str();
}

nlohmann::json Colour(const Color& c) { return {c.r, c.g, c.b}; }

// x0, y0, x1, y1 in screen pixels, bottom-left origin.
nlohmann::json Box(float x0, float y0, float x1, float y1) {
    return {std::floor(x0), std::floor(y0), std::ceil(x1), std::ceil(y1)};
}

nlohmann::json WidgetRect(const GameObject& widget) {
    const ScreenRect r = InterfaceLookup::Bounds(widget);
    return Box(r.min.x, r.min.y, r.max.x, r.max.y);
}

}  // namespace
}  // namespace df

extern "C" {

// "GamePhase_PourWater", or "" outside a level.
EMSCRIPTEN_KEEPALIVE const char* df_test_phase() { return df::GameSession::PhaseName(); }

// Game seconds since the start, unscaled: the clock the page's script counts in.
EMSCRIPTEN_KEEPALIVE double df_test_time() { return df::Time::unscaledTime(); }

// {"width":540,"height":960}: the screen the rectangles are given on.
EMSCRIPTEN_KEEPALIVE const char* df_test_screen() {
    return df::Answer({{"width", df::Screen::width()}, {"height", df::Screen::height()}});
}

// The stored value with its type kept (a number or a string), or null when the key is absent.
EMSCRIPTEN_KEEPALIVE const char* df_test_store(const char* key) {
    const auto all = df::Store::Get().All();
    for (const auto& [name, value] : all) {
        if (name != key) continue;
        if (const int* i = std::get_if<int>(&value)) return df::Answer(*i);
        if (const float* f = std::get_if<float>(&value)) return df::Answer(*f);
        return df::Answer(std::get<std::string>(value));
    }
    return df::Answer(nullptr);
}

// The active interface object of that name: its rectangle, whether a tap would work on it, and the
// colour its image shows at its centre (the sprite's texel there times the image's tint).
EMSCRIPTEN_KEEPALIVE const char* df_test_widget(const char* name) {
    using namespace df;
    GameObject* widget = InterfaceLookup::Find(name);
    if (!widget) return Answer(nullptr);
    nlohmann::json out = {{"rect", WidgetRect(*widget)}, {"ready", InterfaceLookup::IsReadyForClick(*widget)}};
    if (const Image* image = widget->GetComponent<Image>(); image && image->sprite && image->sprite->texture) {
        const Rect uv = image->sprite->uvRect();
        const Color t = image->sprite->texture->GetPixelBilinear(uv.x + uv.width * 0.5f, uv.y + uv.height * 0.5f);
        out["colour"] = Colour(Color(t.r * image->color.r, t.g * image->color.g, t.b * image->color.b, 1));
    }
    return Answer(out);
}

// While a popsicle is poured: the mould's rectangle on the screen and the first liquid's colour.
EMSCRIPTEN_KEEPALIVE const char* df_test_pour() {
    using namespace df;
    GameManager* gm = GameSession::Level();
    if (!gm || !gm->os || !gm->mainCamera || gm->os->actors().empty() || !GameScene::instance ||
        !GameScene::instance->mould)
        return Answer(nullptr);
    FluidEmitter* emitter = gm->os->ActorEmitter(0);
    auto* particles = emitter ? emitter->GetComponent<FluidParticleRenderer>() : nullptr;
    if (!particles) return Answer(nullptr);
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    bool any = false;
    for (auto* r : GameScene::instance->mould->GetComponentsInChildren<MeshRenderer>()) {
        const Bounds b = r->bounds();
        for (int i = 0; i < 8; ++i) {
            const Vec3 corner(i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y,
                              i & 4 ? b.max().z : b.min().z);
            const Vec3 p = gm->mainCamera->WorldToScreenPoint(corner);
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        any = true;
    }
    if (!any) return Answer(nullptr);
    return Answer({{"mould", Box(x0, y0, x1, y1)}, {"colour", Colour(particles->particleColor)}});
}

// The pictures the level's cameras draw into textures: the order's at the top ("target") and the made
// food's on the result card ("food"), each with its rectangle and the camera's background colour;
// null for one that is not shown.
EMSCRIPTEN_KEEPALIVE const char* df_test_pictures() {
    using namespace df;
    GameManager* gm = GameSession::Level();
    nlohmann::json out = {{"target", nullptr}, {"food", nullptr}};
    if (!gm) return Answer(out);
    const std::pair<const char*, Camera*> pictures[] = {{"targetFoodPicture", gm->targetFoodCamera.get()},
                                                        {"resultFoodPicture", gm->foodCamera.get()}};
    const char* keys[] = {"target", "food"};
    for (int i = 0; i < 2; ++i) {
        const GameObject* shown = InterfaceLookup::Find(pictures[i].first);
        if (!shown || !pictures[i].second) continue;
        out[keys[i]] = {{"rect", WidgetRect(*shown)}, {"background", Colour(pictures[i].second->backgroundColor)}};
    }
    return Answer(out);
}

}  // extern "C"

#endif  // __EMSCRIPTEN__
