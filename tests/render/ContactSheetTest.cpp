// The look sheet's picture: thumbnails are honest shrinks of their frames, placed in order, numbered.

#include <gtest/gtest.h>

#include "gfx/ContactSheet.h"

namespace df::test {
namespace {

RgbaImage Solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    RgbaImage image;
    image.width = w;
    image.height = h;
    image.pixels.resize(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        image.pixels[i] = r;
        image.pixels[i + 1] = g;
        image.pixels[i + 2] = b;
        image.pixels[i + 3] = 255;
    }
    return image;
}

const std::uint8_t* TopDown(const RgbaImage& image, int x, int y) {
    return &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
}

TEST(ContactSheet, AThumbnailPixelIsTheMeanOfTheFramePixelsItCovers) {
    // Black and white columns, one pixel each: every thumbnail pixel of a halved frame is mid grey,
    // not the colour of whichever column a point sample hits.
    RgbaImage stripes = Solid(8, 6, 0, 0, 0);
    for (int y = 0; y < 6; ++y)
        for (int x = 1; x < 8; x += 2)
            std::fill_n(&stripes.pixels[(static_cast<std::size_t>(y) * 8 + x) * 4], 3, std::uint8_t{255});
    const RgbaImage half = ContactSheet::Shrink(stripes, 4, 3);
    ASSERT_EQ(half.width, 4);
    ASSERT_EQ(half.height, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_NEAR(TopDown(half, x, y)[0], 128, 1) << x << "," << y;
    // A size that does not divide evenly still covers the whole frame.
    const RgbaImage odd = ContactSheet::Shrink(Solid(7, 5, 200, 10, 30), 3, 2);
    EXPECT_EQ(TopDown(odd, 2, 1)[0], 200);
    EXPECT_EQ(TopDown(odd, 2, 1)[2], 30);
}

TEST(ContactSheet, CellsFollowInRowsWithTheirNumberAndCaption) {
    ContactSheet sheet(2, 40, 60, "title");
    const std::uint8_t colours[3][3] = {{250, 0, 0}, {0, 250, 0}, {0, 0, 250}};
    for (const auto& c : colours) sheet.Add(Solid(80, 120, c[0], c[1], c[2]), "L1 1.00 s", "Prepare");
    EXPECT_EQ(sheet.count(), 3);
    const RgbaImage picture = sheet.Compose();
    ASSERT_GT(picture.width, 2 * 40);
    // Two columns, two rows; find each thumbnail's centre by its colour.
    int found[3] = {0, 0, 0};
    int firstRow[3] = {-1, -1, -1}, firstColumn[3] = {-1, -1, -1};
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* p = TopDown(picture, x, y);
            for (int i = 0; i < 3; ++i)
                if (p[0] == colours[i][0] && p[1] == colours[i][1] && p[2] == colours[i][2]) {
                    if (!found[i]++) {
                        firstRow[i] = y;
                        firstColumn[i] = x;
                    }
                }
        }
    for (int i = 0; i < 3; ++i) EXPECT_GT(found[i], 40 * 60 / 2) << "thumbnail " << i;
    EXPECT_EQ(firstRow[0], firstRow[1]);
    EXPECT_LT(firstColumn[0], firstColumn[1]);
    EXPECT_GT(firstRow[2], firstRow[0] + 60);
    EXPECT_EQ(firstColumn[2], firstColumn[0]);
    // The caption under the first thumbnail is drawn: light pixels on the dark sheet below it.
    int light = 0;
    for (int y = firstRow[0] + 60; y < firstRow[0] + 60 + 26; ++y)
        for (int x = 0; x < firstColumn[1]; ++x)
            if (TopDown(picture, x, y)[0] > 150) ++light;
    EXPECT_GT(light, 5);
}

TEST(ContactSheet, ALongCaptionStopsAtItsCellsEdge) {
    // A long phase name under a narrow thumbnail, nothing under the one beside it: the captions' band
    // right of the first thumbnail stays dark, so a caption never runs into the next cell.
    ContactSheet sheet(2, 30, 40, "");
    sheet.Add(Solid(30, 40, 250, 0, 0), "L37  10.32 s  >", "MakeCurveConeIceCream");
    sheet.Add(Solid(30, 40, 0, 250, 0), "", "");
    const RgbaImage picture = sheet.Compose();
    int x0 = -1, y0 = -1, x1 = -1;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* p = TopDown(picture, x, y);
            if (x0 < 0 && p[0] == 250 && p[1] == 0) x0 = x, y0 = y;
            if (x1 < 0 && p[1] == 250 && p[0] == 0) x1 = x;
        }
    ASSERT_GE(x0, 0);
    ASSERT_GT(x1, x0 + 30);
    int own = 0, beyond = 0;
    for (int y = y0 + 40; y < std::min(picture.height, y0 + 40 + 26); ++y) {
        for (int x = x0; x < x0 + 30; ++x) own += TopDown(picture, x, y)[0] > 150;
        for (int x = x0 + 30; x < std::min(picture.width, x1 + 30); ++x)
            beyond += TopDown(picture, x, y)[0] > 150;
    }
    EXPECT_GT(own, 5) << "the caption is drawn in its own cell";
    EXPECT_EQ(beyond, 0) << "and nowhere to the right of it";
}

}  // namespace
}  // namespace df::test
