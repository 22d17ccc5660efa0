/*
 * Checks how template textures are turned into coloured ones: the red value of a template pixel
 * selects an entry of a colour list, and a pixel without an entry becomes white. The first tests
 * hand small templates straight to Recolour, then the naming of template keys and paths is checked
 * by itself. The fixture's tests join the two by registering strips in Resources under those paths
 * and calling the Create functions, which find the template and paint it. Resources is shared
 * state, so the fixture empties it after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/foods/ProceduralTexture.h"

namespace df {
namespace {

const Color kA(1, 0, 0), kB(0, 1, 0), kC(0, 0, 1);
const Color32 kWhite{255, 255, 255, 255};

// A one-row template whose pixels carry the given reds (green, blue and alpha set to noise that
// must be ignored).
std::shared_ptr<Texture2D> Strip(const std::vector<float>& reds) {
    // One pixel per given red, all at y 0, so a pixel's x is also the index of its red.
    auto tex = std::make_shared<Texture2D>(static_cast<int>(reds.size()), 1);
    for (std::size_t i = 0; i < reds.size(); ++i)
        tex->SetPixel(static_cast<int>(i), 0, Color(reds[i], 0.7f, 0.2f, 0.3f));
    return tex;
}

// Up to 20 entries, neighbours differ by 1/20 in red and in blue, about 13 steps of 255, so a
// colour picked one place off shows. Green stays at 0.5, so no entry can be mistaken for white.
std::vector<Color> Palette(int n) {
    std::vector<Color> colors;
    for (int i = 0; i < n; ++i)
        colors.emplace_back(static_cast<float>(i + 1) / 20.0f, 0.5f, 1.0f - static_cast<float>(i) / 20.0f);
    return colors;
}

TEST(ProceduralTextureTest, RedLabelsPickTheColours) {
    struct Case {
        float red;
        int colours;
        int expected;  // index into the colours, -1 for white
    };
    // The label is red * 255 divided by 10, less its remainder, and label 1 is index 0. So 0.04
    // (10.2) gives index 0 and 0.03 (7.65) gives white; 0.5 (about 127) gives label 12, index 11,
    // which needs 12 colours and is white with 11.
    const Case cases[] = {
        {0.0f, 3, -1},        {0.03f, 3, -1},      {0.04f, 3, 0},       {9 / 255.0f, 3, -1},
        {10 / 255.0f, 3, 0},  {19 / 255.0f, 3, 0}, {20 / 255.0f, 3, 1}, {39 / 255.0f, 3, 2},
        {40 / 255.0f, 3, -1}, {0.5f, 3, -1},       {0.5f, 11, -1},      {0.5f, 12, 11},
        {1.0f, 25, 24},       {0.04f, 0, -1},
    };
    for (const Case& c : cases) {
        const std::vector<Color> colours = Palette(c.colours);
        auto painted = ProceduralTexture::Recolour(*Strip({c.red}), colours);
        const Color32 want =
            c.expected < 0 ? kWhite : Color32::FromColor(colours[static_cast<std::size_t>(c.expected)]);
        EXPECT_EQ(painted->GetPixel32(0, 0), want) << "red " << c.red << " with " << c.colours << " colours";
    }
}

TEST(ProceduralTextureTest, PaintsANewRgbTextureOfTheTemplatesSize) {
    // The template has alpha and a mip chain so that the checks below can tell that neither is
    // carried over.
    auto source = std::make_shared<Texture2D>(5, 3, TextureFormat::RGBA32, true);
    source->name = "label";
    source->Fill(Color(15 / 255.0f, 0, 0, 0.5f));
    // Copied before painting, to show afterwards that the template's own pixels were not written.
    const auto before = source->GetPixels32();
    auto painted = ProceduralTexture::Recolour(*source, {Color(0.2f, 0.4f, 0.6f, 0.5f)});
    ASSERT_NE(painted, source);
    EXPECT_EQ(painted->width(), 5);
    EXPECT_EQ(painted->height(), 3);
    EXPECT_EQ(painted->format(), TextureFormat::RGB24);
    EXPECT_FALSE(painted->mipChain());
    EXPECT_GT(painted->version(), 0u);  // applied
    EXPECT_EQ(source->GetPixels32(), before);
    // 0.2, 0.4 and 0.6 times 255 are 51, 102 and 153. The colour's alpha of 0.5 is dropped and
    // reads back as 255.
    for (const Color32& p : painted->data()) EXPECT_EQ(p, (Color32{51, 102, 153, 255}));
}

TEST(ProceduralTextureTest, TemplateKeys) {
    struct Case {
        std::string model;
        int regionType;
        std::size_t colours;
        std::string key;
    };
    // The key joins the model's number and the region type once there are two colours; with one or
    // none it is "0_0", whatever the model.
    const Case cases[] = {
        {"Model5", 2, 2, "5_2"}, {"Model8", 1, 3, "8_1"}, {"Model12", 1, 2, "12_1"},
        {"Model5", 2, 1, "0_0"}, {"Model5", 2, 0, "0_0"}, {"Model1", 0, 1, "0_0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProceduralTexture::PopsicleTemplateKey(c.model, c.regionType, c.colours), c.key) << c.model;
    EXPECT_EQ(ProceduralTexture::SectionTemplatePath("Model23", 2), "SnapperBakePrefab/Textures/23_2");
    // A repeated word leaves nothing behind in the number.
    EXPECT_EQ(ProceduralTexture::ModelNumber("ModelModel7"), "7");
}

class PopsicleTextureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Regions 1, 2, 3 from left to right.
        Resources::Add<Texture2D>("PopsiclePrefab/Textures/8_1",
                                  Strip({15 / 255.0f, 25 / 255.0f, 35 / 255.0f}));
        // In the single-pour strip the first pixel alone carries a label; the other three stay
        // white.
        Resources::Add<Texture2D>("PopsiclePrefab/Textures/0_0", Strip({15 / 255.0f, 0, 0, 0}));
    }
    void TearDown() override { Resources::Clear(); }
};

TEST_F(PopsicleTextureTest, UpsideDownMouldPaintsTheLastPourFirst) {
    struct Case {
        bool upsideDown;
        Color first, last;
    };
    for (const Case& c : {Case{false, kA, kC}, Case{true, kC, kA}}) {
        // Made anew for each case, because an upside down call reverses the caller's list: A, B, C
        // becomes C, B, A and the first region takes C.
        std::vector<Color> picked = {kA, kB, kC};
        auto painted = ProceduralTexture::CreatePopsicleTexture("Model8", 1, picked, c.upsideDown);
        ASSERT_NE(painted, nullptr);
        EXPECT_EQ(painted->GetPixel32(0, 0), Color32::FromColor(c.first)) << "upside down " << c.upsideDown;
        EXPECT_EQ(painted->GetPixel32(1, 0), Color32::FromColor(kB));
        EXPECT_EQ(painted->GetPixel32(2, 0), Color32::FromColor(c.last));
        // The level controller's list is turned in place, as it keeps it.
        EXPECT_EQ(Color32::FromColor(picked.front()), Color32::FromColor(c.first));
    }
}

TEST_F(PopsicleTextureTest, ASinglePourUsesTheSinglePourTemplate) {
    std::vector<Color> picked = {kB};
    // Template "8_1" exists and fits this model and region type, yet the single colour leads to
    // "0_0".
    auto painted = ProceduralTexture::CreatePopsicleTexture("Model8", 1, picked, false);
    ASSERT_NE(painted, nullptr);
    EXPECT_EQ(painted->width(), 4);  // the "0_0" strip, not the three-region one
    EXPECT_EQ(painted->GetPixel32(0, 0), Color32::FromColor(kB));
    EXPECT_EQ(painted->GetPixel32(1, 0), kWhite);
}

TEST_F(PopsicleTextureTest, AMissingTemplateIsReported) {
    LogCapture log;
    std::vector<Color> picked = {kA, kB};
    // Two colours, so the key is "9_2" and the registered "0_0" does not step in.
    EXPECT_EQ(ProceduralTexture::CreatePopsicleTexture("Model9", 2, picked, false), nullptr);
    EXPECT_TRUE(log.Contains("PopsiclePrefab/Textures/9_2"));
    EXPECT_EQ(ProceduralTexture::CreateSectionTexture("Model21", 0, {kA, kB, kC}), nullptr);
    EXPECT_TRUE(log.Contains("SnapperBakePrefab/Textures/21_0"));
}

TEST_F(PopsicleTextureTest, SectionPaletteHasThreeBands) {
    // Reds 10, 29 and 39 fall in the bands 10..19, 20..29 and 30..39; 9 and 40 lie just outside
    // them.
    Resources::Add<Texture2D>("SnapperBakePrefab/Textures/21_0",
                              Strip({9 / 255.0f, 10 / 255.0f, 29 / 255.0f, 39 / 255.0f, 40 / 255.0f}));
    auto painted = ProceduralTexture::CreateSectionTexture("Model21", 0, {kA, kB, kC});
    ASSERT_NE(painted, nullptr);
    const Color32 want[] = {kWhite, Color32::FromColor(kA), Color32::FromColor(kB), Color32::FromColor(kC),
                            kWhite};
    for (int x = 0; x < 5; ++x) EXPECT_EQ(painted->GetPixel32(x, 0), want[x]) << "pixel " << x;
}

}  // namespace
}  // namespace df
