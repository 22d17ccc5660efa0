#pragma once
// One picture of many frames: each frame shrunk into a numbered thumbnail with a caption under it, in
// rows, under a title line. For reviewing a change to the look at a glance.

#include <memory>
#include <string>

#include "gfx/PngWriter.h"

namespace df {

class FontLibrary;

class ContactSheet {
  public:
    // Thumbnails of thumbWidth x thumbHeight pixels, `columns` to a row.
    ContactSheet(int columns, int thumbWidth, int thumbHeight, std::string title);
    ~ContactSheet();
    ContactSheet(const ContactSheet&) = delete;
    ContactSheet& operator=(const ContactSheet&) = delete;

    // The frame shrunk (each thumbnail pixel the mean of the frame pixels it covers) into the next
    // cell, under its number and over the caption's two lines.
    void Add(const RgbaImage& frame, const std::string& line1, const std::string& line2);
    int count() const { return count_; }
    // The sheet with every cell added so far.
    RgbaImage Compose() const;

    static RgbaImage Shrink(const RgbaImage& frame, int width, int height);

  private:
    struct Cell {
        RgbaImage thumb;
        std::string number, line1, line2;
    };
    // Glyphs that would end past x + maxWidth are left out.
    void DrawText(RgbaImage& into, const std::string& text, int x, int y, int pixelSize,
                  const std::uint8_t rgb[3], int maxWidth = 1 << 20) const;

    int columns_, thumbWidth_, thumbHeight_;
    std::string title_;
    std::vector<Cell> cells_;
    int count_ = 0;
    std::unique_ptr<FontLibrary> fonts_;
};

}  // namespace df
