#include "content/textures/SnapperBakeTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include "content/look/PotLooks.h"
#include "content/meshes/FishMeshes.h"
#include "engine/core/Resources.h"
#include "game/data/GameData.h"
#include "game/foods/SnapperBakeRules.h"

namespace df {
namespace {

constexpr float kPi = 3.14159265f;

float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// A repeatable speckle in 0..1 per pixel.
float Speckle(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

float DistanceToOutline(const Outline& outline, Vec2 p) {
    float best = 1e9f;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        const Vec2 ab = b - a;
        const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-9f), 0.0f, 1.0f);
        best = std::min(best, glm::length(p - (a + ab * t)));
    }
    return best;
}

// What the iron presses into the batter at a point of the side view: 1 on a raised line (scale rims,
// gill, eye ring, fin and tail rays), 0 on the flat; the eye's middle is a dome of its own.
struct Relief {
    float ridge = 0;
    float eye = 0;
};

Relief ReliefAt(const fish::FishShape& f, Vec2 p) {
    Relief r;
    const float nose = f.length * 0.5f, tip = -f.length * 0.5f;
    const float waistX = tip + f.tailLength;
    const Vec2 eye(nose - 0.16f, f.height * 0.1f);
    const float de = glm::length(p - eye);
    r.eye = 1.0f - Smooth(0.02f, 0.045f, de);
    r.ridge = std::max(r.ridge, 1.0f - Smooth(0.0f, 0.012f, std::abs(de - 0.058f)));
    // The gill: an arc behind the eye.
    const Vec2 gillCentre(nose - 0.02f, 0.0f);
    const float dg = glm::length(p - gillCentre);
    if (p.x < nose - 0.2f) r.ridge = std::max(r.ridge, 1.0f - Smooth(0.0f, 0.012f, std::abs(dg - 0.29f)));
    // Scales: rows of arcs opening towards the head, between the gill and the waist.
    const float gillX = gillCentre.x - 0.29f;
    if (p.x < gillX - 0.02f && p.x > waistX + 0.02f) {
        constexpr float kScale = 0.07f;
        const float row = std::floor(p.y / kScale);
        const float shift = std::fmod(std::abs(row), 2.0f) * 0.5f * kScale;
        const float cx = std::floor((p.x - shift) / kScale) * kScale + shift + kScale;
        const float cy = (row + 0.5f) * kScale;
        const float d = glm::length(p - Vec2(cx, cy));
        if (p.x < cx) r.ridge = std::max(r.ridge, 0.8f * (1.0f - Smooth(0.0f, 0.01f, std::abs(d - kScale * 0.62f))));
    }
    // Rays of the tail fan and of the back fin.
    if (p.x < waistX) {
        const float a = std::atan2(p.y, p.x - waistX - 0.05f);
        const float ray = std::abs(std::sin(a * 9.0f));
        r.ridge = std::max(r.ridge, 0.7f * (1.0f - Smooth(0.0f, 0.25f, ray)));
    }
    if (p.y > f.height * 0.38f && p.x < gillX && p.x > waistX) {
        const float ray = std::abs(std::sin(p.x * 70.0f));
        r.ridge = std::max(r.ridge, 0.6f * (1.0f - Smooth(0.0f, 0.25f, ray)));
    }
    return r;
}

// How each bake degree browns the batter: the flat, the raised lines and the rim that touched the iron.
struct Browning {
    Color flat, ridge, rim, eye;
    float speckle;
};

Browning BrowningOf(int degree) {
    switch (degree) {
        case 0:  // pale: the batter's own colour, barely set, the pattern only just shows
            return {Color(1.0f, 1.0f, 0.97f), Color(0.94f, 0.9f, 0.82f), Color(0.95f, 0.92f, 0.85f),
                    Color(0.8f, 0.74f, 0.64f), 0.03f};
        case 2:  // burnt: dark all over, the lines charred
            return {Color(0.42f, 0.3f, 0.22f), Color(0.16f, 0.11f, 0.08f), Color(0.2f, 0.14f, 0.1f),
                    Color(0.1f, 0.07f, 0.05f), 0.12f};
        default:  // golden: the pale batter browned, darker on the lines and the rim
            return {Color(0.88f, 0.72f, 0.5f), Color(0.6f, 0.38f, 0.2f), Color(0.66f, 0.44f, 0.26f),
                    Color(0.32f, 0.2f, 0.12f), 0.07f};
    }
}

// Calls paint(x, y, p, inside, edgeDistance) for every pixel with its point in the side view.
template <class Paint>
void OverProfile(int modelNumber, int width, int height, Paint&& paint) {
    const Outline profile = fish::Profile(modelNumber);
    const Vec2 lo = polygon::Min(profile), hi = polygon::Max(profile);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Vec2 uv((static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                          (static_cast<float>(y) + 0.5f) / static_cast<float>(height));
            const Vec2 p = lo + (hi - lo) * uv;
            paint(x, y, p, DistanceToOutline(profile, p));
        }
    }
}

std::shared_ptr<Texture2D> NewTexture(int width, int height, const std::string& name) {
    auto tex = std::make_shared<Texture2D>(width, height, TextureFormat::RGBA32, false);
    tex->name = name;
    tex->wrapMode = WrapMode::Clamp;
    return tex;
}

}  // namespace

std::shared_ptr<Texture2D> SnapperBakeTextures::Crust(int modelNumber, int degree) {
    const fish::FishShape shape = fish::ShapeOf(modelNumber);
    const Browning b = BrowningOf(degree);
    auto tex = NewTexture(kCrustWidth, kCrustHeight, "Crust" + std::to_string(modelNumber) + "_" +
                                                         std::to_string(degree));
    OverProfile(modelNumber, kCrustWidth, kCrustHeight, [&](int x, int y, Vec2 p, float edge) {
        const Relief r = ReliefAt(shape, p);
        Color c = b.flat;
        c = Lerp(c, b.rim, 1.0f - Smooth(0.0f, 0.07f, edge));
        c = Lerp(c, b.ridge, r.ridge);
        c = Lerp(c, b.eye, r.eye);
        c = c * (1.0f - b.speckle * Speckle(x, y, modelNumber * 3 + degree));
        c.a = 1;
        tex->SetPixel(x, y, c);
    });
    tex->Apply();
    return tex;
}

std::shared_ptr<Texture2D> SnapperBakeTextures::CrustNormal(int modelNumber) {
    const fish::FishShape shape = fish::ShapeOf(modelNumber);
    const Outline profile = fish::Profile(modelNumber);
    const Vec2 lo = polygon::Min(profile), hi = polygon::Max(profile);
    const Vec2 texel = (hi - lo) / Vec2(kCrustWidth, kCrustHeight);
    auto heightAt = [&](Vec2 p) {
        const Relief r = ReliefAt(shape, p);
        return r.ridge * 0.012f + r.eye * 0.02f;
    };
    auto tex = NewTexture(kCrustWidth, kCrustHeight, "CrustNormal" + std::to_string(modelNumber));
    OverProfile(modelNumber, kCrustWidth, kCrustHeight, [&](int x, int y, Vec2 p, float) {
        const float dx = (heightAt(p + Vec2(texel.x, 0)) - heightAt(p - Vec2(texel.x, 0))) / (2 * texel.x);
        const float dy = (heightAt(p + Vec2(0, texel.y)) - heightAt(p - Vec2(0, texel.y))) / (2 * texel.y);
        const Vec3 n = glm::normalize(Vec3(-dx, -dy, 1.0f));
        tex->SetPixel(x, y, Color(n.x * 0.5f + 0.5f, n.y * 0.5f + 0.5f, n.z * 0.5f + 0.5f, 1));
    });
    tex->Apply();
    return tex;
}

Color SnapperBakeTextures::RawZone() { return {0.78f, 0.82f, 0.86f, 1}; }
Color SnapperBakeTextures::GoodZone() { return {0.98f, 0.78f, 0.26f, 1}; }
Color SnapperBakeTextures::DoneZone() { return {0.42f, 0.78f, 0.36f, 1}; }
Color SnapperBakeTextures::BurntZone() { return {0.86f, 0.28f, 0.22f, 1}; }

std::shared_ptr<Texture2D> SnapperBakeTextures::Bar(float frontGood, float perfect, float fail) {
    auto tex = NewTexture(kBarWidth, 4, "BakeBar");
    tex->filterMode = FilterMode::Point;
    for (int x = 0; x < kBarWidth; ++x) {
        const float f = (static_cast<float>(x) + 0.5f) / kBarWidth;
        // The zones the release reads: before the front-good mark it only pauses, then under-done,
        // well done, and burnt past a burnt mark below the full bake.
        Color c = f < frontGood ? RawZone() : f < perfect ? GoodZone() : DoneZone();
        if (fail < 1 && f >= fail) c = BurntZone();
        for (int y = 0; y < 4; ++y) tex->SetPixel(x, y, y == 0 || y == 3 ? c * 0.85f : c);
    }
    tex->Apply();
    return tex;
}

std::shared_ptr<Texture2D> SnapperBakeTextures::Pot(int potId) {
    const Color metal = look::PotLook(look::kGrillMetals, potId);
    auto tex = NewTexture(32, 32, "Pot" + std::to_string(potId));
    tex->wrapMode = WrapMode::Repeat;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Hammered metal: soft dents over a little grain.
            const float dent = 0.5f + 0.5f * std::sin(x * kPi / 4) * std::sin(y * kPi / 4);
            Color c = metal * (0.9f + 0.08f * dent - 0.06f * Speckle(x, y, potId));
            c.a = 1;
            tex->SetPixel(x, y, c);
        }
    tex->Apply();
    return tex;
}

int RegisterSnapperBakeTextures(const GameData& gd) {
    // Drawn once per look, on first use: a data file read again with every level scene keeps its
    // textures, and a run that never shows a taiyaki (headless, popsicle levels) never paints one.
    static std::map<std::string, std::shared_ptr<Texture2D>> drawn;
    int count = 0;
    auto add = [&](const std::string& path, const std::string& look,
                   std::function<std::shared_ptr<Texture2D>()> draw) {
        Resources::AddDeferred<Texture2D>(path, [look, draw = std::move(draw)] {
            std::shared_ptr<Texture2D>& tex = drawn[look];
            if (!tex) tex = draw();
            return tex;
        });
        ++count;
    };
    for (const SnapperBakeModel& model : gd.snapperBakeModels) {
        const int n = model.ModelNumber();
        for (int degree = 0; degree <= 2; ++degree)
            add(SnapperBakeRules::CrustTexturePath(model.modelName, degree),
                "crust/" + std::to_string(n) + "/" + std::to_string(degree),
                [n, degree] { return SnapperBakeTextures::Crust(n, degree); });
        add(SnapperBakeRules::NormalTexturePath(model.modelName), "normal/" + std::to_string(n),
            [n] { return SnapperBakeTextures::CrustNormal(n); });
    }
    for (const SnapperBakeMouldLimit& limit : gd.snapperBakeMouldLimits) {
        char look[96];
        std::snprintf(look, sizeof look, "bar/%.4f/%.4f/%.4f", limit.openMouldFrontGoodValue,
                      limit.openMouldPerfectValue, limit.openMouldFailValue);
        add(SnapperBakeRules::ProgressTexturePath(limit.id), look,
            [good = limit.openMouldFrontGoodValue, perfect = limit.openMouldPerfectValue,
             fail = limit.openMouldFailValue] { return SnapperBakeTextures::Bar(good, perfect, fail); });
    }
    for (const TaiyakiPot& pot : gd.taiyakiPot)
        add("Pot/" + std::to_string(pot.id) + "_kaoguo", "pot/" + std::to_string(pot.id),
            [id = pot.id] { return SnapperBakeTextures::Pot(id); });
    return count;
}

}  // namespace df
