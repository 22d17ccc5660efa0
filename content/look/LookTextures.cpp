/*
 * Paints the textures pixel by pixel from functions of uv, with v upwards. Paint runs such a
 * function over a square, and the faces, the wood, the gingham and the floor tile each supply one.
 * Wood, floor and each gingham colour are painted on first use and then shared through static
 * storage, so a caller that alters one alters it for all; the face textures are made anew on every
 * call.
 */
#include "content/look/LookTextures.h"

#include <cmath>
#include <functional>
#include <map>
#include <tuple>
#include <numbers>

#include "content/look/Palette.h"

namespace df::look {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

std::shared_ptr<Texture2D> Paint(int size, const std::function<Color(float, float)>& at) {
    auto tex = std::make_shared<Texture2D>(size, size);
    // Samples at pixel centres: with size 64, u runs from 0.0078 to 0.9922, so uv never reaches 0
    // or 1 exactly.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            tex->SetPixel(x, y,
                          at((static_cast<float>(x) + 0.5f) / size, (static_cast<float>(y) + 0.5f) / size));
    tex->Apply();
    return tex;
}

bool InEllipse(float u, float v, float cu, float cv, float ru, float rv) {
    const float du = (u - cu) / ru, dv = (v - cv) / rv;
    return du * du + dv * dv <= 1.0f;
}

// Distance from (u, v) to the arc v = cv + bend * (1 - ((u - cu) / half)^2) over |u - cu| <= half.
bool OnArc(float u, float v, float cu, float cv, float half, float bend, float thickness) {
    const float t = (u - cu) / half;
    // Past the ends there is no arc. At t = 0 the height is cv + bend and at the ends cv: a closed
    // eye peaks at 0.61 and ends at 0.56. Thickness is measured along v.
    if (std::fabs(t) > 1.0f) return false;
    return std::fabs(v - (cv + bend * (1.0f - t * t))) <= thickness;
}

// Face features in uv (v up) on a transparent-free skin disc: eyes, brows, mouth, blush.
Color Face(Expression e, float u, float v) {
    // The first match returns, so the order of the tests is the layering: on each side the eye and
    // brow lie over the blush, and the mouth comes after both sides.
    if (!InEllipse(u, v, 0.5f, 0.5f, 0.48f, 0.48f)) return palette::kSkin;
    const bool wink = e == Expression::Wink;
    for (const float side : {-1.0f, 1.0f}) {
        const float cu = 0.5f + side * 0.18f;
        const bool closed = (wink && side > 0) || e == Expression::Happy;
        if (closed) {
            if (OnArc(u, v, cu, 0.56f, 0.08f, 0.05f, 0.025f)) return palette::kInk;
        } else {
            const float r = e == Expression::Shock ? 0.085f : 0.06f;
            if (InEllipse(u, v, cu, 0.58f, r, r * 1.2f)) return palette::kInk;
        }
        // Brows: inner ends pulled down when angry, raised when sad.
        float slope = 0.0f;
        // Multiplying by side mirrors the tilt. At the inner end of the right brow u - cu is about
        // -0.09, so an angry brow drops by 0.045 there and a sad one rises by 0.03.
        if (e == Expression::Angery) slope = 0.5f * side;
        if (e == Expression::Sad) slope = -0.35f * side;
        const float browV = 0.74f + (e == Expression::Shock ? 0.05f : 0.0f) + slope * (u - cu);
        if (std::fabs(u - cu) < 0.09f && std::fabs(v - browV) < 0.022f) return palette::kInk;
        if (InEllipse(u, v, 0.5f + side * 0.3f, 0.42f, 0.07f, 0.04f) && e != Expression::Angery)
            return palette::kBlush;
    }
    switch (e) {
        case Expression::Sad:
        case Expression::Angery:
            if (OnArc(u, v, 0.5f, 0.26f, 0.14f, 0.06f, 0.025f)) return palette::kInk;
            break;
        case Expression::Idle:
            if (std::fabs(u - 0.5f) < 0.1f && std::fabs(v - 0.3f) < 0.022f) return palette::kInk;
            break;
        case Expression::Happy:
        case Expression::Wink:
            // The cut at 0.32 flattens the ellipse's top, which leaves an open smile.
            if (InEllipse(u, v, 0.5f, 0.3f, 0.15f, 0.1f) && v < 0.32f) return palette::kDeepPink;
            break;
        case Expression::Shock:
            if (InEllipse(u, v, 0.5f, 0.27f, 0.07f, 0.09f)) return palette::kInk;
            break;
    }
    return palette::kSkin;
}

}  // namespace

std::shared_ptr<Texture2D> FaceTexture(Expression expression) {
    auto tex = Paint(kFaceSize, [=](float u, float v) { return Face(expression, u, v); });
    tex->wrapMode = WrapMode::Clamp;
    return tex;
}

std::shared_ptr<Texture2D> FaceAtlas() {
    // Cell (column, row) from the bottom left, as the Guest's main-texture offsets choose them.
    auto cellOf = [](int column, int row) {
        if (column == 0) return row == 1 ? Expression::Idle : Expression::Happy;
        return row == 1 ? Expression::Sad : Expression::Wink;
    };
    return Paint(2 * kFaceSize, [=](float u, float v) {
        const int column = u < 0.5f ? 0 : 1, row = v < 0.5f ? 0 : 1;
        // Doubling and dropping the whole part gives each cell its own 0 to 1: u = 0.75 becomes
        // 1.5, then 0.5.
        return Face(cellOf(column, row), std::fmod(u * 2, 1.0f), std::fmod(v * 2, 1.0f));
    });
}

// The room's textures are painted once and shared by every level scene that builds the room: nothing
// writes their pixels afterwards.
std::shared_ptr<Texture2D> WoodGrain() {
    static const std::shared_ptr<Texture2D> wood = Paint(128, [](float u, float v) {
        // The pattern goes through whole cycles from 0 to 1, six of them along u, so opposite
        // edges meet without a seam.
        const float rings =
            0.5f +
            0.5f * std::sin(2 * kPi * (6 * u + 0.6f * std::sin(2 * kPi * v) + 0.2f * std::sin(6 * kPi * v)));
        return Lerp(palette::kWarmWood, palette::kLightWood, 0.25f + 0.5f * rings);
    });
    return wood;
}

std::shared_ptr<Texture2D> Gingham(const Color& stripe) {
    static std::map<std::tuple<float, float, float, float>, std::shared_ptr<Texture2D>> painted;
    // A new colour inserts an empty pointer, which is filled below through this reference; a known
    // one returns its texture.
    std::shared_ptr<Texture2D>& tex = painted[{stripe.r, stripe.g, stripe.b, stripe.a}];
    if (!tex)
        tex = Paint(64, [=](float u, float v) {
            const bool a = u < 0.5f, b = v < 0.5f;
            const int count = static_cast<int>(a) + static_cast<int>(b);
            if (count == 2) return stripe;
            if (count == 1) return Lerp(stripe, palette::kWhite, 0.55f);
            return palette::kWhite;
        });
    return tex;
}

std::shared_ptr<Texture2D> FloorTile() {
    static const std::shared_ptr<Texture2D> tile = Paint(64, [](float u, float v) {
        const float edge = std::min({u, v, 1 - u, 1 - v});
        // Two pixels on each side at size 64, so four where tiles meet.
        if (edge < 0.03f) return palette::kCreamShade;
        const bool checker = (u < 0.5f) != (v < 0.5f);
        return checker ? palette::kCream : Lerp(palette::kCream, palette::kSkyBlue, 0.25f);
    });
    return tile;
}

}  // namespace df::look
