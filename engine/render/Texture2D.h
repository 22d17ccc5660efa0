#pragma once
// A readable texture kept as RGBA8 in memory. The window's renderer uploads it again whenever the
// version changes, so pixel edits show only after Apply(), as the game expects.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace df {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    friend bool operator==(const Color32&, const Color32&) = default;
    static Color32 FromColor(const Color& c);
    Color ToColor() const;
};

enum class TextureFormat { RGBA32, RGB24 };
enum class FilterMode { Point, Bilinear };
enum class WrapMode { Repeat, Clamp };

class Texture2D {
public:
    // A texture of the given size, filled with opaque white. RGB24 keeps alpha at 255.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Repeat;

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    bool mipChain() const { return mipChain_; }

    // Pixel (0, 0) is the bottom-left. Reads outside the texture clamp to the edge; writes outside
    // it are ignored.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& c);
    Color32 GetPixel32(int x, int y) const;
    void SetPixel32(int x, int y, Color32 c);
    // Bilinear sample at normalised coordinates, clamped.
    Color GetPixelBilinear(float u, float v) const;
    // Row by row from the bottom-left, width * height entries.
    std::vector<Color> GetPixels() const;
    std::vector<Color32> GetPixels32() const { return pixels_; }
    // Sizes that do not match width * height are refused with a log line.
    bool SetPixels(const std::vector<Color>& pixels);
    bool SetPixels32(const std::vector<Color32>& pixels);
    void Fill(const Color& c);

    // Marks the pixels as changed for the renderer.
    void Apply() { ++version_; }
    std::uint64_t version() const { return version_; }

    // Pixels of another texture of the same size; false (and nothing copied) when the sizes differ.
    bool CopyPixelsFrom(const Texture2D& source);
    // A new texture with the same size, format and pixels.
    std::shared_ptr<Texture2D> Clone() const;

    const std::vector<Color32>& data() const { return pixels_; }

private:
    std::size_t Index(int x, int y) const;
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    int width_;
    int height_;
    TextureFormat format_;
    bool mipChain_;
    std::vector<Color32> pixels_;
    std::uint64_t version_ = 0;
};

// A texture the renderer draws a camera into; its contents live on the GPU, so there is no pixel access.
class RenderTexture {
public:
    RenderTexture(int width, int height, int depthBits = 24)
        : width_(width), height_(height), depth_(depthBits) {}
    std::string name;
    int width() const { return width_; }
    int height() const { return height_; }
    int depth() const { return depth_; }

private:
    int width_;
    int height_;
    int depth_;
};

}  // namespace df
