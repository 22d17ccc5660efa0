/*
 * Paints label templates and normal maps pixel by pixel and registers them with Resources by path.
 * A template is a function from uv to a region number, which DrawRegions samples and Label turns
 * into a red value; a normal map is a height function whose slopes DrawNormalMap encodes.
 * RegisterFoodTextures walks the mould records and takes the shapes' parameters from them. The
 * painting is finished before it returns, so the textures do not depend on the game data
 * afterwards.
 */
#include "content/textures/FoodTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/data/DataCenter.h"
#include "game/data/G.h"
#include "game/data/ModelParam.h"
#include "game/foods/ProceduralTexture.h"

namespace df {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Alpha is 255 even for region 0, so only red tells an unlabelled pixel from a labelled one.
Color32 Label(int region) {
    const std::uint8_t r = region <= 0 ? 0 : ProceduralTexture::LabelOf(region);
    return {r, 0, 0, 255};
}

// Fills a template by asking for the region at the centre of every pixel, in uv.
std::shared_ptr<Texture2D> DrawRegions(int width, int height,
                                       const std::function<int(float, float)>& regionAt) {
    auto tex = std::make_shared<Texture2D>(width, height, TextureFormat::RGBA32, false);
    tex->filterMode = FilterMode::Point;  // labels must not blend at band edges
    tex->wrapMode = WrapMode::Clamp;
    std::vector<Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
        for (int x = 0; x < width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)] = Label(regionAt(u, v));
        }
    }
    tex->SetPixels32(pixels);
    tex->Apply();
    return tex;
}

// Encodes the normals of a height field given as height(u, v) with period 1 in both directions.
std::shared_ptr<Texture2D> DrawNormalMap(float strength, const std::function<float(float, float)>& height) {
    const int n = FoodTextures::kNormalSize;
    auto tex = std::make_shared<Texture2D>(n, n, TextureFormat::RGBA32, false);
    const float step = 1.0f / static_cast<float>(n);
    std::vector<Color32> pixels(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) * step, v = (static_cast<float>(y) + 0.5f) * step;
            // At the edges these differences reach past 0..1, which is why height must repeat.
            // Slopes are per whole texture, so strength has to be small: the first milk wave alone
            // climbs at up to 4 pi, about 12.6, which 0.04 brings down to 0.5.
            const float dx = (height(u + step, v) - height(u - step, v)) / (2.0f * step);
            const float dy = (height(u, v + step) - height(u, v - step)) / (2.0f * step);
            const glm::vec3 normal = glm::normalize(glm::vec3(-dx * strength, -dy * strength, 1.0f));
            pixels[static_cast<std::size_t>(y * n + x)] = Color32::FromColor(
                Color(normal.x * 0.5f + 0.5f, normal.y * 0.5f + 0.5f, normal.z * 0.5f + 0.5f, 1));
        }
    }
    tex->SetPixels32(pixels);
    tex->Apply();
    return tex;
}

// The name has to be set before the pointer is moved away. The count rises on each call, so two
// moulds with the same path count twice.
void Register(const std::string& path, std::shared_ptr<Texture2D> tex, int& count) {
    tex->name = path;
    Resources::Add<Texture2D>(path, std::move(tex));
    ++count;
}

// MakePopsicleTemplate clamps the count again, but silently and without knowing the mould, so the
// warning has to come from here. A layout with no regions is treated as having one.
int RegionCountFor(const std::string& modelName, const ModelParam& layout) {
    const int count = layout.RegionCount();
    if (count > ProceduralTexture::kMaxRegion) {
        Log::Warning("Mould ", modelName, " pours ", count, " regions; its label texture tells only ",
                     ProceduralTexture::kMaxRegion, " apart");
        return ProceduralTexture::kMaxRegion;
    }
    return std::max(count, 1);
}

}  // namespace

std::shared_ptr<Texture2D> FoodTextures::MakePopsicleTemplate(int regionType, int regionCount) {
    const int count = std::clamp(regionCount, 1, ProceduralTexture::kMaxRegion);
    if (regionType == 0 || count == 1)
        return DrawRegions(kPopsicleWidth, kPopsicleHeight, [](float, float) { return 1; });
    const bool slanted = regionType == 2;
    return DrawRegions(kPopsicleWidth, kPopsicleHeight, [count, slanted](float u, float v) {
        // Distance from the tip along the length, 0..1; slanted bands tilt by a third across the width.
        float t = 1.0f - v;
        // The left edge gives t / 1.35 and the right edge (t + 0.35) / 1.35, so the result stays
        // within 0..1. With three bands at v = 0.3, the left edge gets 0.52, region 2, and the
        // right edge 0.78, region 3.
        if (slanted) t = (t + 0.35f * (u - 0.5f) + 0.175f) / 1.35f;
        return 1 + std::clamp(static_cast<int>(t * static_cast<float>(count)), 0, count - 1);
    });
}

std::shared_ptr<Texture2D> FoodTextures::MakeSectionTemplate(int sectionTextureType) {
    // The face of a fish cut across its middle, stretched over the cut: u from the belly to the back,
    // v from the bottom face to the top. Batter all round the filling, which sags a little and is
    // shaded along its lower rim, with a few air holes in the batter. Four fillings: round, wide,
    // small and high, long; more types repeat them.
    const int variant = ((sectionTextureType % 4) + 4) % 4;
    // The four tables share one index, so a new filling needs an entry in each and a larger
    // modulus above. The double modulus keeps the index valid for negative types: -1 gives 3.
    static constexpr float kRx[] = {0.3f, 0.36f, 0.24f, 0.38f};
    static constexpr float kRy[] = {0.3f, 0.26f, 0.24f, 0.2f};
    static constexpr float kCx[] = {0.5f, 0.48f, 0.56f, 0.5f};
    static constexpr float kCy[] = {0.46f, 0.45f, 0.5f, 0.46f};
    static constexpr Vec2 kHoles[] = {Vec2(0.12f, 0.72f), Vec2(0.86f, 0.25f), Vec2(0.2f, 0.2f),
                                      Vec2(0.8f, 0.8f)};
    return DrawRegions(kSectionWidth, kSectionHeight, [=](float u, float v) {
        for (const Vec2& hole : kHoles) {
            // On a face of 128 by 64 pixels both half-axes come to 3.2 pixels, so the holes are
            // round in the texture. They are tested first and win over batter and filling.
            const float hx = (u - hole.x) / 0.025f, hy = (v - hole.y) / 0.05f;
            if (hx * hx + hy * hy <= 1.0f) return 0;
        }
        const float fx = (u - kCx[variant]) / kRx[variant], fy = (v - kCy[variant]) / kRy[variant];
        const float f = fx * fx + fy * fy;
        if (f > 1.0f) return 1;
        // f is the squared distance from the centre in radii, so the rim begins at about 0.74 of
        // the way out. For variant 0 at u = 0.5, both v = 0.2 and v = 0.72 give f = 0.75, but only
        // the lower one becomes region 3.
        return (f > 0.55f && v < kCy[variant]) ? 3 : 2;
    });
}

std::shared_ptr<Texture2D> FoodTextures::MakeMilkNormal() {
    return DrawNormalMap(0.04f, [](float u, float v) {
        // The factors on u and v must be whole numbers, or the tiled map shows a seam; 0.25 and
        // 0.2 only set how far the waves bend.
        return std::sin(kTwoPi * (2.0f * u + 0.25f * std::sin(kTwoPi * v))) +
               0.5f * std::sin(kTwoPi * (3.0f * v + 0.2f * std::sin(kTwoPi * 2.0f * u)));
    });
}

std::shared_ptr<Texture2D> FoodTextures::MakeChocolateNormal() {
    return DrawNormalMap(0.03f, [](float u, float v) {
        // Rounded squares, four by four, with grooves between them.
        const float su = std::sin(kTwoPi * 4.0f * u), sv = std::sin(kTwoPi * 4.0f * v);
        // The cube root gives broad tops and steep sides: a product of 0.125 already yields 0.5.
        // The height is 0 wherever either sine is, which makes the grooves.
        return std::cbrt(std::abs(su) * std::abs(sv));
    });
}

int RegisterFoodTextures(const GameData& gd) {
    int count = 0;
    Register(ProceduralTexture::kPopsicleFolder + "0_0", FoodTextures::MakePopsicleTemplate(0, 1), count);
    for (const PopsicleModel& model : gd.popsicleModels) {
        std::string why;
        auto layout = ModelParam::Parse(model.param_, &why);
        if (!layout) {
            Log::Error("Popsicle mould ", model.modelName, " (id ", model.id, "): pour layout \"",
                       model.param_, "\" ", why, "; no label texture made for it");
            continue;
        }
        // The region count is not part of the path, so moulds with the same number and region type
        // share one path even if their counts differ.
        const std::string path = ProceduralTexture::kPopsicleFolder +
                                 ProceduralTexture::ModelNumber(model.modelName) + "_" +
                                 std::to_string(layout->regionType);
        Register(
            path,
            FoodTextures::MakePopsicleTemplate(layout->regionType, RegionCountFor(model.modelName, *layout)),
            count);
    }
    for (const SnapperBakeModel& model : gd.snapperBakeModels)
        Register(ProceduralTexture::SectionTemplatePath(model.modelName, model.sectionTextureType),
                 FoodTextures::MakeSectionTemplate(model.sectionTextureType), count);
    Register(FoodTextures::kMilkNormalPath, FoodTextures::MakeMilkNormal(), count);
    Register(FoodTextures::kQiaokeliNormalPath, FoodTextures::MakeChocolateNormal(), count);
    return count;
}

int RegisterFoodTextures() {
    // Data that is already loaded is used first; otherwise a local DataCenter serves for this call
    // only.
    if (G::dc.gd) return RegisterFoodTextures(*G::dc.gd);
    DataCenter dc;
    if (dc.Load() && dc.gd) return RegisterFoodTextures(*dc.gd);
    Log::Error(
        "Food textures: the game data could not be read, so only the single-pour template and the "
        "normal maps exist");
    // With no mould records both loops are skipped and the result is 3.
    return RegisterFoodTextures(GameData{});
}

}  // namespace df
