/*
 * Writes and reads RGBA8 pictures with libpng. WritePng uses the row-by-row interface, whose
 * errors jump back to a setjmp point, and leaves out alpha when the picture does not need it.
 * ReadPng uses the simplified png_image interface and reports failure through an empty picture,
 * without logging.
 */
#include "gfx/PngWriter.h"

#include <png.h>

#include <cstdio>
#include <memory>

#include "engine/core/Log.h"

namespace df {
namespace {

// Closes the file on every way out of WritePng, the early error returns included.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

bool WritePng(const std::string& path, const RgbaImage& image) {
    // The buffer must match the size exactly, as the rows are read straight from it: 2 x 3 pixels
    // need 24 bytes. The product is taken in size_t so a large picture does not overflow int.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        Log::Error("gfx: no picture to write to ", path);
        return false;
    }
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        Log::Error("gfx: cannot write ", path);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        Log::Error("gfx: libpng could not start for ", path);
        return false;
    }
    // With no error handler given, libpng reports errors by jumping here. The file was opened
    // before this point, so the return still closes it.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        Log::Error("gfx: writing ", path, " failed");
        return false;
    }
    png_init_io(png, file.get());
    png_set_compression_level(png, 9);
    // An opaque picture (every frame of the game is) goes without its alpha: a quarter smaller.
    bool opaque = true;
    // Visits the alpha bytes at 3, 7, 11 and so on, and stops at the first that is not 255.
    for (std::size_t i = 3; i < image.pixels.size() && opaque; i += 4) opaque = image.pixels[i] == 255;
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Dropping the fourth byte of each pixel as the rows go out.
    if (opaque) png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, image.pixels.data() +
                               static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Pushes out what stdio still buffers, because the closer ignores the result of fclose and a
    // late write error would go unseen.
    if (std::fflush(file.get()) != 0) {
        Log::Error("gfx: writing ", path, " failed (disk full?)");
        return false;
    }
    return true;
}

RgbaImage ReadPng(const std::string& path) {
    RgbaImage out;
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) return out;
    // The format must be set before PNG_IMAGE_SIZE, which works out the bytes from it. Files
    // without alpha come out with 255 there.
    img.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> buffer(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, buffer.data(), 0, nullptr)) {
        png_image_free(&img);
        return out;
    }
    out.width = static_cast<int>(img.width);
    out.height = static_cast<int>(img.height);
    out.pixels = std::move(buffer);
    return out;
}

}  // namespace df
