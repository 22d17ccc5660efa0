/*
 * Builds a single image out of many frames. Add shrinks each frame at once and keeps only the
 * thumbnail with its texts, so the full frames need not outlive the call. Compose then works out
 * the sheet's size from the cells so far, paints the background, and lays title, thumbnails,
 * number plates and captions over it in that order. It changes no cells, so more can be added and
 * the sheet composed again.
 */
#include "gfx/ContactSheet.h"

#include <algorithm>
#include <cmath>

#include "gfx/FontLibrary.h"
#include "gfx/TextDrawer.h"

namespace df {
namespace {

constexpr int kGap = 6;          // between cells and around the sheet
constexpr int kTitleHeight = 30;
constexpr int kCaptionLine = 13;  // two lines under each thumbnail
constexpr std::uint8_t kBackground[3] = {42, 38, 44};
constexpr std::uint8_t kCaption[3] = {236, 232, 226};
constexpr std::uint8_t kCaptionDim[3] = {170, 164, 172};
constexpr std::uint8_t kNumberPlate[3] = {20, 18, 22};
constexpr std::uint8_t kNumber[3] = {255, 214, 102};

// Sets a rectangle to an opaque colour. The loop bounds clip it to the image, so a plate wider
// than a tiny thumbnail cannot write outside the pixels.
void Fill(RgbaImage& image, int x0, int y0, int w, int h, const std::uint8_t rgb[3]) {
    for (int y = std::max(0, y0); y < std::min(image.height, y0 + h); ++y)
        for (int x = std::max(0, x0); x < std::min(image.width, x0 + w); ++x) {
            std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
            p[0] = rgb[0];
            p[1] = rgb[1];
            p[2] = rgb[2];
            p[3] = 255;
        }
}

}  // namespace

// Sizes and column count are raised to at least 1 because Shrink divides by the thumbnail's sides
// and Compose by the columns.
ContactSheet::ContactSheet(int columns, int thumbWidth, int thumbHeight, std::string title)
    : columns_(std::max(1, columns)),
      thumbWidth_(std::max(1, thumbWidth)),
      thumbHeight_(std::max(1, thumbHeight)),
      title_(std::move(title)),
      fonts_(std::make_unique<FontLibrary>()) {}

// Defined here, where FontLibrary is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
ContactSheet::~ContactSheet() = default;

RgbaImage ContactSheet::Shrink(const RgbaImage& frame, int width, int height) {
    RgbaImage out;
    out.width = width;
    out.height = height;
    out.pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    // An empty frame gives a fully transparent black thumbnail of the asked size, so Compose can
    // still copy it like the others.
    if (frame.width <= 0 || frame.height <= 0) return out;
    const double sx = static_cast<double>(frame.width) / width;
    const double sy = static_cast<double>(frame.height) / height;
    for (int y = 0; y < height; ++y) {
        const int y0 = static_cast<int>(y * sy);
        const int y1 = std::max(y0 + 1, std::min(frame.height, static_cast<int>((y + 1) * sy)));
        for (int x = 0; x < width; ++x) {
            const int x0 = static_cast<int>(x * sx);
            // Each thumbnail pixel covers the frame columns from x0 up to, not including, x1, with
            // no gap or overlap when shrinking: 10 columns into 4 gives 0-2, 2-5, 5-7 and 7-10.
            // When the frame is smaller than the thumbnail the span could be empty, so it is held
            // to at least one column, which repeats pixels and keeps n above zero.
            const int x1 = std::max(x0 + 1, std::min(frame.width, static_cast<int>((x + 1) * sx)));
            unsigned sum[4] = {0, 0, 0, 0};
            for (int fy = y0; fy < y1; ++fy)
                for (int fx = x0; fx < x1; ++fx) {
                    const std::uint8_t* p =
                        &frame.pixels[(static_cast<std::size_t>(fy) * frame.width + fx) * 4];
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
                }
            const unsigned n = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            std::uint8_t* q = &out.pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            // Adding half of n rounds to the nearest value: a sum of 7 over 4 pixels gives 2,
            // where plain division gives 1. Alpha is forced opaque, whatever the frame held.
            for (int c = 0; c < 3; ++c) q[c] = static_cast<std::uint8_t>((sum[c] + n / 2) / n);
            q[3] = 255;
        }
    }
    return out;
}

void ContactSheet::Add(const RgbaImage& frame, const std::string& line1, const std::string& line2) {
    // Counted before the cell is made, so numbering starts at 1 and count_ stays equal to the
    // number of cells.
    ++count_;
    cells_.push_back({Shrink(frame, thumbWidth_, thumbHeight_), std::to_string(count_), line1, line2});
}

void ContactSheet::DrawText(RgbaImage& into, const std::string& text, int x, int y, int pixelSize,
                            const std::uint8_t rgb[3], int maxWidth) const {
    if (text.empty()) return;
    // The empty resource name asks the library for its default font. Without any font the sheet is
    // still made, just without text.
    GlyphFace* face = fonts_->Get("", pixelSize);
    if (!face) return;
    int pen = x;
    for (char32_t c : TextDrawer::Decode(text)) {
        const GlyphBitmap glyph = face->Render(c);
        // A caption stops at its cell's edge instead of running into the next one's.
        if (pen + glyph.advance > x + maxWidth) break;
        for (int row = 0; row < glyph.height; ++row) {
            const int ty = y + glyph.offsetY + row;
            // Glyph pixels outside the image are skipped one by one, so text may start or end
            // beyond the edges.
            if (ty < 0 || ty >= into.height) continue;
            for (int col = 0; col < glyph.width; ++col) {
                const int tx = pen + glyph.offsetX + col;
                if (tx < 0 || tx >= into.width) continue;
                const unsigned a = glyph.coverage[static_cast<std::size_t>(row) * glyph.width + col];
                if (a == 0) continue;
                std::uint8_t* p = &into.pixels[(static_cast<std::size_t>(ty) * into.width + tx) * 4];
                for (int ch = 0; ch < 3; ++ch)
                    p[ch] = static_cast<std::uint8_t>((rgb[ch] * a + p[ch] * (255 - a)) / 255);
            }
        }
        pen += glyph.advance;
    }
}

RgbaImage ContactSheet::Compose() const {
    // Division rounded up, so a part-filled last row counts: 7 cells in 3 columns make (7 + 2) / 3
    // = 3 rows.
    const int rows = (static_cast<int>(cells_.size()) + columns_ - 1) / columns_;
    const int cellWidth = thumbWidth_ + kGap;
    const int cellHeight = thumbHeight_ + 2 * kCaptionLine + kGap;
    RgbaImage sheet;
    // Each cell carries the gap to its right, and one more gap starts the row: 3 columns of 160
    // pixels make 6 + 3 * 166 = 504. With no cells the height still allows for one row.
    sheet.width = kGap + columns_ * cellWidth;
    sheet.height = kTitleHeight + std::max(1, rows) * cellHeight + kGap;
    sheet.pixels.resize(static_cast<std::size_t>(sheet.width) * sheet.height * 4);
    Fill(sheet, 0, 0, sheet.width, sheet.height, kBackground);
    DrawText(sheet, title_, kGap, 6, 16, kCaption);
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const Cell& cell = cells_[i];
        // Cells fill row by row: with 3 columns, index 4 lands in the second column of the second
        // row.
        const int x0 = kGap + static_cast<int>(i % columns_) * cellWidth;
        const int y0 = kTitleHeight + static_cast<int>(i / columns_) * cellHeight;
        // Copied a row at a time because the sheet's rows are longer than the thumbnail's. Shrink
        // made every thumbnail exactly this size, so the reads stay in bounds.
        for (int y = 0; y < thumbHeight_; ++y)
            std::copy_n(&cell.thumb.pixels[static_cast<std::size_t>(y) * thumbWidth_ * 4], thumbWidth_ * 4,
                        &sheet.pixels[(static_cast<std::size_t>(y0 + y) * sheet.width + x0) * 4]);
        // The number on a dark plate in the top-left corner, readable on any frame.
        const int plateWidth = 8 + 7 * static_cast<int>(cell.number.size());
        Fill(sheet, x0, y0, plateWidth, 16, kNumberPlate);
        DrawText(sheet, cell.number, x0 + 4, y0 + 1, 12, kNumber);
        DrawText(sheet, cell.line1, x0, y0 + thumbHeight_ + 1, 10, kCaption, thumbWidth_);
        DrawText(sheet, cell.line2, x0, y0 + thumbHeight_ + 1 + kCaptionLine, 10, kCaptionDim, thumbWidth_);
    }
    return sheet;
}

}  // namespace df
