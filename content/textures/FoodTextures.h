#pragma once
// The label templates of the painted foods and the target popsicle's normal maps, drawn at start-up from
// the mould records, the same pixels on every run. Templates label regions in the red channel: region k
// is red (10k + 5) / 255, 0 outside every region (see ProceduralTexture).
//
// Popsicle templates ("PopsiclePrefab/Textures/<n>_<region type>", and "0_0" for a single pour) run
// along the popsicle's length in v, region 1 at the tip (v = 1): region type 1 cuts the length into
// straight bands, type 2 into slanted ones; type 0 and "0_0" are one region. Taiyaki section templates
// ("SnapperBakePrefab/Textures/<n>_<sectionTextureType>") show the face of the fish cut across its
// middle, as the cut stretches it (u belly to back, v bottom to top): batter (region 1) around the
// filling (region 2), whose lower rim is shaded (region 3); the batter's air holes are unlabelled.

#include <memory>
#include <string>

#include "engine/render/Texture2D.h"

namespace df {

class GameData;

class FoodTextures {
  public:
    static constexpr int kPopsicleWidth = 64;
    static constexpr int kPopsicleHeight = 128;
    static constexpr int kSectionWidth = 128;
    static constexpr int kSectionHeight = 64;
    static constexpr int kNormalSize = 64;
    static inline const std::string kMilkNormalPath = "TargetPopsiclePrefab/Textures/milkNormal";
    static inline const std::string kQiaokeliNormalPath = "TargetPopsiclePrefab/Textures/qiaokeliNormal";

    static std::shared_ptr<Texture2D> MakePopsicleTemplate(int regionType, int regionCount);
    static std::shared_ptr<Texture2D> MakeSectionTemplate(int sectionTextureType);
    // Tileable tangent-space normal maps: soft ripples for milk, rounded squares for chocolate.
    static std::shared_ptr<Texture2D> MakeMilkNormal();
    static std::shared_ptr<Texture2D> MakeChocolateNormal();
};

// Registers every template the moulds of gd name, "0_0" and both normal maps; returns how many
// textures were registered. A mould whose pour layout does not parse is reported and skipped.
int RegisterFoodTextures(const GameData& gd);
// The same for the loaded game data (G::dc.gd), reading "data/game_data" when nothing is loaded yet.
// Without readable data only "0_0" and the normal maps are registered, after an error line.
int RegisterFoodTextures();

}  // namespace df
