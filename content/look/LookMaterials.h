#pragma once
// Material recipes for the generated pieces: the toon material with the palette's warm shadow, white
// for vertex-coloured meshes, or carrying one of the painted textures at a tiling in metres.

#include <memory>
#include <string>

#include "engine/render/Material.h"

namespace df::look {

// "_Color" = colour, "_SColor" the warm shadow, the default ramp, a gentle warm rim ("_RimColor",
// strength in alpha).
MaterialPtr ToonMaterial(const std::string& name, const Color& color);
// Frozen juice: the toon material with a crisp wet highlight ("_Gloss", "_GlossPower") and a cool,
// brighter rim, so ice reads as ice and not as plastic.
MaterialPtr IceMaterial(const std::string& name, const Color& color);
// Chocolate: a broad soft sheen over the dark colour.
MaterialPtr ChocolateMaterial(const std::string& name, const Color& color);
// White toon for meshes that carry their colours per vertex.
MaterialPtr VertexColourMaterial(const std::string& name);
// Table top: wood grain, one repeat per two metres.
MaterialPtr WoodMaterial();
// Tablecloth: gingham in the given colour (the level's background colour is set on "_Color" later).
MaterialPtr ClothMaterial(const Color& stripe);
// Floor tiles, one tile per metre.
MaterialPtr FloorMaterial();
// A guest's face: the face atlas at tiling 0.5 showing the Idle cell.
MaterialPtr FaceAtlasMaterial();

}  // namespace df::look
