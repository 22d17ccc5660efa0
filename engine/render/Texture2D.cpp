/*
 * Keeps an image as one flat array of byte colours, row after row from the bottom, and converts to
 * and from float colours as callers ask. Single-pixel calls funnel into the 32-bit versions, while
 * whole-image writes compare sizes before touching anything. Every write path keeps alpha at 255
 * for RGB24, so readers need not check the format. No write here changes the version; that is left
 * to Apply().
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace df {
namespace {
std::uint8_t ToByte(float v) {
    // Rounds half up like lround (the fraction of a number under 256 is exact), without its call: painted
    // textures convert every pixel.
    const float c = std::clamp(v, 0.0f, 1.0f) * 255.0f;
    // 0.5 scales to 127.5: whole is 127, the fraction 0.5 adds one, giving 128. An input of 1
    // gives exactly 255 with no fraction, so the sum cannot overflow the byte.
    const int whole = static_cast<int>(c);
    return static_cast<std::uint8_t>(whole + (c - static_cast<float>(whole) >= 0.5f ? 1 : 0));
}
}  // namespace

Color32 Color32::FromColor(const Color& c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

Color Color32::ToColor() const {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

// Negative sizes become 0 and leave the pixel array empty. The array's size uses width_ and
// height_, which must stay declared before pixels_ so that they are initialised first.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      format_(format),
      mipChain_(mipChain),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
              Color32{255, 255, 255, 255}) {}

// Needs a non-empty texture, since clamping to an upper bound of -1 is undefined; both callers
// rule that out first. In a texture 4 wide, (1, 2) maps to 2 * 4 + 1 = 9.
std::size_t Texture2D::Index(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
}

Color Texture2D::GetPixel(int x, int y) const {
    return GetPixel32(x, y).ToColor();
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    SetPixel32(x, y, Color32::FromColor(c));
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    if (pixels_.empty()) return {0, 0, 0, 0};
    return pixels_[Index(x, y)];
}

void Texture2D::SetPixel32(int x, int y, Color32 c) {
    if (!Inside(x, y)) return;
    if (format_ == TextureFormat::RGB24) c.a = 255;
    pixels_[Index(x, y)] = c;
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    if (pixels_.empty()) return Color::Clear();
    // Texel centres lie at half positions, hence the -0.5. At width 4, u = 0.5 gives fx 1.5, an
    // even mix of columns 1 and 2.
    const float fx = std::clamp(u, 0.0f, 1.0f) * static_cast<float>(width_) - 0.5f;
    const float fy = std::clamp(v, 0.0f, 1.0f) * static_cast<float>(height_) - 0.5f;
    // At u = 0, fx is -0.5 and floor gives -1 with tx 0.5; both columns then clamp to 0, yielding
    // the edge colour. A plain cast would give 0 and a negative weight.
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    const Color bottom = Lerp(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    const Color top = Lerp(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Lerp(bottom, top, ty);
}

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> out;
    out.reserve(pixels_.size());
    for (const Color32& p : pixels_) out.push_back(p.ToColor());
    return out;
}

bool Texture2D::SetPixels(const std::vector<Color>& pixels) {
    if (pixels.size() != pixels_.size()) {
        Log::Error("Texture '", name, "': SetPixels got ", pixels.size(), " pixels for a ", width_, "x",
                   height_, " texture");
        return false;
    }
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels_[i] = Color32::FromColor(pixels[i]);
        if (format_ == TextureFormat::RGB24) pixels_[i].a = 255;
    }
    return true;
}

bool Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
    if (pixels.size() != pixels_.size()) {
        Log::Error("Texture '", name, "': SetPixels32 got ", pixels.size(), " pixels for a ", width_, "x",
                   height_, " texture");
        return false;
    }
    pixels_ = pixels;
    if (format_ == TextureFormat::RGB24)
        for (Color32& p : pixels_) p.a = 255;
    return true;
}

void Texture2D::Fill(const Color& c) {
    Color32 p = Color32::FromColor(c);
    if (format_ == TextureFormat::RGB24) p.a = 255;
    std::fill(pixels_.begin(), pixels_.end(), p);
}

bool Texture2D::CopyPixelsFrom(const Texture2D& source) {
    if (source.width_ != width_ || source.height_ != height_) {
        Log::Error("Texture '", name, "': cannot copy a ", source.width_, "x", source.height_,
                   " texture into a ", width_, "x", height_, " one");
        return false;
    }
    // Goes through SetPixels32 rather than assigning the array, so an RGBA32 source copied into an
    // RGB24 texture has its alpha forced to 255.
    return SetPixels32(source.pixels_);
}

std::shared_ptr<Texture2D> Texture2D::Clone() const {
    auto copy = std::make_shared<Texture2D>(width_, height_, format_, mipChain_);
    copy->name = name;
    copy->filterMode = filterMode;
    copy->wrapMode = wrapMode;
    // The format is the same, so the pixels can be copied as they are. The version is not carried
    // over: the copy starts again at 0.
    copy->pixels_ = pixels_;
    return copy;
}

}  // namespace df
