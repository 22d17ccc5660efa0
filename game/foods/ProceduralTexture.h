#pragma once
// Food textures painted from a template whose red channel labels regions: r = round(red * 255);
// r < 10 is outside every region (white), otherwise region k = r / 10 takes colour k - 1 of the list,
// and a region past the end of the list is white. Used by the finished popsicle and the taiyaki's cut face.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

namespace df {

class ProceduralTexture {
  public:
    static inline const std::string kPopsicleFolder = "PopsiclePrefab/Textures/";
    static inline const std::string kSnapperBakeFolder = "SnapperBakePrefab/Textures/";
    // Labels stop at 255, so at most 25 regions can be told apart.
    static constexpr int kMaxRegion = 25;

    // The region a template pixel belongs to; 0 outside every region.
    static int RegionOf(Color32 templatePixel);
    // The red value that labels region k in a template (the middle of its band of ten).
    static std::uint8_t LabelOf(int region);

    // A new RGB texture of the template's size, without mipmaps, painted region by region.
    static std::shared_ptr<Texture2D> Recolour(const Texture2D& source, const std::vector<Color>& colors);

    // The model's number: the model name with every "Model" taken out ("Model12" -> "12").
    static std::string ModelNumber(const std::string& modelName);
    // "<n>_<region type>", or "0_0" when fewer than two colours were poured.
    static std::string PopsicleTemplateKey(const std::string& modelName, int regionType,
                                           std::size_t colorCount);
    static std::string PopsicleTemplatePath(const std::string& modelName, int regionType,
                                            std::size_t colorCount) {
        return kPopsicleFolder + PopsicleTemplateKey(modelName, regionType, colorCount);
    }
    static std::string SectionTemplatePath(const std::string& modelName, int sectionTextureType) {
        return kSnapperBakeFolder + ModelNumber(modelName) + "_" + std::to_string(sectionTextureType);
    }

    // The popsicle's body texture from the colours in pouring order. An upside-down mould reverses
    // pickedColors in place first, as the level controller keeps them. Null, with an error logged, when
    // the template is not registered.
    static std::shared_ptr<Texture2D> CreatePopsicleTexture(const std::string& modelName, int regionType,
                                                            std::vector<Color>& pickedColors,
                                                            bool upsideDown);
    // The taiyaki's cut face from its palette (batter section, filling section, filling shadow). Null,
    // with an error logged, when the template is not registered.
    static std::shared_ptr<Texture2D> CreateSectionTexture(const std::string& modelName,
                                                           int sectionTextureType,
                                                           const std::vector<Color>& palette);
};

}  // namespace df
