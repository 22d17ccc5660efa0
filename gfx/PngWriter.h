#pragma once
// RGBA8 pictures to PNG files through libpng.

#include <cstdint>
#include <string>
#include <vector>

namespace df {

struct RgbaImage {
    int width = 0;
    int height = 0;
    // Row by row from the top-left, four bytes per pixel.
    std::vector<std::uint8_t> pixels;

    // Pixel (x, y) with y counted from the bottom, as screen positions are.
    const std::uint8_t* At(int x, int yFromBottom) const {
        return &pixels[(static_cast<std::size_t>(height - 1 - yFromBottom) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(x)) *
                       4];
    }
};

// False, with the reason logged, when the file cannot be written.
bool WritePng(const std::string& path, const RgbaImage& image);
// Reads an 8-bit RGBA (or RGB) PNG; an empty image when it cannot.
RgbaImage ReadPng(const std::string& path);

}  // namespace df
