/*
 * Paints food textures by replacing the region labels in a template's red channel with colours
 * from a list. The two Create methods build a template path from the model name and hand it to
 * PaintTemplate, which loads the template and passes it to Recolour. Recolour turns the colour
 * list into a lookup table and writes a new texture. No state is kept between calls.
 */
#include "game/foods/ProceduralTexture.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace df {
namespace {

constexpr Color32 kWhite{255, 255, 255, 255};

std::shared_ptr<Texture2D> PaintTemplate(const std::string& path, const std::vector<Color>& colors) {
    auto source = Resources::Load<Texture2D>(path);
    if (!source) {
        Log::Error("Food texture template \"", path, "\" is missing; the food keeps its own texture");
        return nullptr;
    }
    return ProceduralTexture::Recolour(*source, colors);
}

}  // namespace

int ProceduralTexture::RegionOf(Color32 templatePixel) {
    // Integer division makes bands of ten: red 10 to 19 is region 1, and 255 is region 25, the
    // last index the palette has.
    return templatePixel.r < 10 ? 0 : templatePixel.r / 10;
}

std::uint8_t ProceduralTexture::LabelOf(int region) {
    // Region 3 is written as 35, which RegionOf reads back as 3. The middle of the band tolerates
    // small changes in red; region 25 lands exactly on 255.
    return static_cast<std::uint8_t>(std::clamp(region * 10 + 5, 0, 255));
}

std::shared_ptr<Texture2D> ProceduralTexture::Recolour(const Texture2D& source,
                                                       const std::vector<Color>& colors) {
    // One entry per possible region number (0..25); 0 and the regions past the list stay white.
    std::array<Color32, kMaxRegion + 1> palette;
    palette.fill(kWhite);
    // Colours beyond the 25th are ignored, since no red value could select them.
    for (std::size_t i = 0; i < colors.size() && i + 1 < palette.size(); ++i)
        palette[i + 1] = Color32::FromColor(colors[i]);

    auto painted = std::make_shared<Texture2D>(source.width(), source.height(), TextureFormat::RGB24, false);
    painted->name = source.name + "(Painted)";
    painted->filterMode = source.filterMode;
    painted->wrapMode = source.wrapMode;
    // The pixels are copied, so the template itself stays unpainted and can be used again.
    std::vector<Color32> pixels = source.data();
    for (Color32& p : pixels) p = palette[static_cast<std::size_t>(RegionOf(p))];
    painted->SetPixels32(pixels);
    painted->Apply();
    return painted;
}

std::string ProceduralTexture::ModelNumber(const std::string& modelName) {
    static const std::string kModel = "Model";
    std::string n = modelName;
    // The search resumes at the place of the last removal, so a "Model" that forms across an
    // earlier cut is kept.
    for (auto pos = n.find(kModel); pos != std::string::npos; pos = n.find(kModel, pos))
        n.erase(pos, kModel.size());
    return n;
}

std::string ProceduralTexture::PopsicleTemplateKey(const std::string& modelName, int regionType,
                                                   std::size_t colorCount) {
    if (colorCount < 2) return "0_0";
    return ModelNumber(modelName) + "_" + std::to_string(regionType);
}

std::shared_ptr<Texture2D> ProceduralTexture::CreatePopsicleTexture(const std::string& modelName,
                                                                    int regionType,
                                                                    std::vector<Color>& pickedColors,
                                                                    bool upsideDown) {
    // The caller's list stays reversed afterwards, so a second upside-down call with the same list
    // would turn it back.
    if (upsideDown) std::reverse(pickedColors.begin(), pickedColors.end());
    return PaintTemplate(PopsicleTemplatePath(modelName, regionType, pickedColors.size()), pickedColors);
}

std::shared_ptr<Texture2D> ProceduralTexture::CreateSectionTexture(const std::string& modelName,
                                                                   int sectionTextureType,
                                                                   const std::vector<Color>& palette) {
    return PaintTemplate(SectionTemplatePath(modelName, sectionTextureType), palette);
}

}  // namespace df
