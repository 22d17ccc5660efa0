#pragma once
// The taiyaki's painted textures, drawn from the data at start-up, the same pixels on every run:
// - the crust of each fish model for each bake degree ("SpritePrefab/SnapperBakeDegree/<model>_<d>",
//   0 pale, 1 golden, 2 burnt) and its normal map ("..._Normal"), laid over the fish frame's uv (see
//   content/meshes/FishMeshes.h): scales, eye, gill, fins; the batter's crust colour (the pale, set
//   batter) tints them, so they only darken it;
// - the cooktop bar of each bake-limit record ("SnapperBakeProgressTexture/<id>"): raw, good, well done
//   and burnt zones from left to right;
// - the taiyaki pots' iron ("Pot/<id>_kaoguo").

#include <memory>

#include "engine/render/Texture2D.h"

namespace df {

class GameData;
struct SnapperBakeMouldLimit;

class SnapperBakeTextures {
  public:
    static constexpr int kCrustWidth = 128;
    static constexpr int kCrustHeight = 64;
    static constexpr int kBarWidth = 128;

    static std::shared_ptr<Texture2D> Crust(int modelNumber, int degree);
    static std::shared_ptr<Texture2D> CrustNormal(int modelNumber);
    static std::shared_ptr<Texture2D> Bar(float frontGood, float perfect, float fail);
    static std::shared_ptr<Texture2D> Pot(int potId);

    // The zone colours of the bar, for the textures and their tests.
    static Color RawZone();
    static Color GoodZone();
    static Color DoneZone();
    static Color BurntZone();
};

// Registers the textures of every fish model, bake-limit record and taiyaki pot of gd; returns how
// many were registered. Textures already drawn for the same record are kept.
int RegisterSnapperBakeTextures(const GameData& gd);

}  // namespace df
