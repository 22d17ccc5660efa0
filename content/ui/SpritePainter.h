#pragma once
// A small painter for the interface's pictures, which are all drawn in code: shapes are signed
// distances (negative inside) sampled once per pixel centre with the distance as coverage; the few
// implicit shapes take 2 x 2 samples. Block letters write the titles and digits.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"

namespace df::paint {

struct Box {
    float x0, y0, x1, y1;
};

inline float RoundBoxDistance(float x, float y, float cx, float cy, float hw, float hh, float r) {
    const float qx = std::fabs(x - cx) - (hw - r), qy = std::fabs(y - cy) - (hh - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

class Painter {
  public:
    Painter(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w * h), Color(1, 1, 1, 0)) {}

    int w() const { return w_; }
    int h() const { return h_; }

    template <class Distance>
    void FillDistance(const Box& box, Distance distance, const Color& c) {
        const int x0 = std::max(0, static_cast<int>(std::floor(box.x0 - 1)));
        const int y0 = std::max(0, static_cast<int>(std::floor(box.y0 - 1)));
        const int x1 = std::min(w_, static_cast<int>(std::ceil(box.x1 + 1)));
        const int y1 = std::min(h_, static_cast<int>(std::ceil(box.y1 + 1)));
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const float coverage = std::clamp(0.5f - distance(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
                if (coverage > 0) Blend(x, y, c, coverage);
            }
        }
    }
    template <class Inside>
    void FillInside(const Box& box, Inside inside, const Color& c) {
        const int x0 = std::max(0, static_cast<int>(std::floor(box.x0)));
        const int y0 = std::max(0, static_cast<int>(std::floor(box.y0)));
        const int x1 = std::min(w_, static_cast<int>(std::ceil(box.x1)));
        const int y1 = std::min(h_, static_cast<int>(std::ceil(box.y1)));
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                int hits = 0;
                for (float sy : {0.25f, 0.75f})
                    for (float sx : {0.25f, 0.75f}) hits += inside(x + sx, y + sy) ? 1 : 0;
                if (hits) Blend(x, y, c, hits / 4.0f);
            }
        }
    }

    void Circle(float cx, float cy, float r, const Color& c) {
        FillDistance(
            {cx - r, cy - r, cx + r, cy + r},
            [=](float x, float y) { return Length(x - cx, y - cy) - r; }, c);
    }
    void Ring(float cx, float cy, float r, float width, const Color& c) {
        const float mid = r - width / 2;
        FillDistance(
            {cx - r, cy - r, cx + r, cy + r},
            [=](float x, float y) { return std::fabs(Length(x - cx, y - cy) - mid) - width / 2; }, c);
    }
    void Ellipse(float cx, float cy, float rx, float ry, const Color& c) {
        const float k = std::min(rx, ry);
        FillDistance(
            {cx - rx, cy - ry, cx + rx, cy + ry},
            [=](float x, float y) { return (Length((x - cx) / rx, (y - cy) / ry) - 1) * k; }, c);
    }
    // A box centred at (cx, cy) with half sizes and rounded corners.
    void RoundBox(float cx, float cy, float hw, float hh, float r, const Color& c) {
        r = std::min({r, hw, hh});
        FillDistance(
            {cx - hw, cy - hh, cx + hw, cy + hh},
            [=](float x, float y) { return RoundBoxDistance(x, y, cx, cy, hw, hh, r); }, c);
    }
    void Polygon(const std::vector<Vec2>& points, const Color& c) {
        Box box{1e9f, 1e9f, -1e9f, -1e9f};
        for (const Vec2& p : points) {
            box.x0 = std::min(box.x0, p.x), box.y0 = std::min(box.y0, p.y);
            box.x1 = std::max(box.x1, p.x), box.y1 = std::max(box.y1, p.y);
        }
        FillDistance(
            box, [&points](float x, float y) { return PolygonDistance(points, x, y); }, c);
    }
    void Star(float cx, float cy, float r, float inner, const Color& c, float turn = 0) {
        std::vector<Vec2> pts;
        for (int i = 0; i < 10; ++i) {
            const float a = turn + 3.14159265f / 2 + i * 3.14159265f / 5;
            const float rr = i % 2 == 0 ? r : r * inner;
            pts.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
        }
        Polygon(pts, c);
    }
    void Heart(float cx, float cy, float s, const Color& c) {
        FillInside(
            {cx - s * 1.2f, cy - s * 1.3f, cx + s * 1.2f, cy + s * 1.1f},
            [=](float x, float y) {
                const float u = (x - cx) / s, v = (y - cy) / s + 0.1f;
                const float a = u * u + v * v - 1;
                return a * a * a - u * u * v * v * v <= 0;
            },
            c);
    }

    std::shared_ptr<Texture2D> Texture(const std::string& name) const {
        auto texture = std::make_shared<Texture2D>(w_, h_);
        texture->name = name;
        std::vector<Color32> bytes(px_.size());
        auto byte = [](float v) {
            return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
        };
        for (std::size_t i = 0; i < px_.size(); ++i)
            bytes[i] = {byte(px_[i].r), byte(px_[i].g), byte(px_[i].b), byte(px_[i].a)};
        texture->SetPixels32(bytes);
        texture->Apply();
        return texture;
    }

  private:
    // A plain root of the squares: std::hypot guards against overflow these small sizes never reach,
    // and costs several times as much per sample.
    static float Length(float x, float y) { return std::sqrt(x * x + y * y); }
    static float PolygonDistance(const std::vector<Vec2>& p, float x, float y) {
        // The nearest edge by squared distance, one square root at the end: the same value, as the
        // root is monotone and correctly rounded.
        bool in = false;
        float best = 1e18f;
        for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
            const Vec2 a = p[j], b = p[i], e = b - a, w = Vec2(x, y) - a;
            const float t = std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-6f), 0.0f, 1.0f);
            const Vec2 d = w - e * t;
            best = std::min(best, glm::dot(d, d));
            if ((b.y > y) != (a.y > y) && x < (a.x - b.x) * (y - b.y) / (a.y - b.y) + b.x) in = !in;
        }
        best = std::min(std::sqrt(best), 1e9f);
        return in ? -best : best;
    }
    void Blend(int x, int y, const Color& c, float coverage) {
        Color& d = px_[static_cast<std::size_t>(y * w_ + x)];
        const float a = c.a * coverage;
        const float out = a + d.a * (1 - a);
        if (out <= 0) return;
        d.r = (c.r * a + d.r * d.a * (1 - a)) / out;
        d.g = (c.g * a + d.g * d.a * (1 - a)) / out;
        d.b = (c.b * a + d.b * d.a * (1 - a)) / out;
        d.a = out;
    }

    int w_, h_;
    std::vector<Color> px_;
};

// Registers the painting as the sprite at path, named after the path's last part (the name scripts and
// rows read back), and returns it.
SpritePtr RegisterSprite(const std::string& path, const Painter& painter);

// The 5 x 7 block letter of c (rows from the top, "1" filled), or null for a character it lacks.
const char* Glyph(char c);
// Draws text in block letters, each font cell `cell` pixels, its left bottom at (x, y).
void Letters(Painter& p, const std::string& text, float x, float y, float cell, const Color& c);
float LettersWidth(const std::string& text, float cell);

}  // namespace df::paint
