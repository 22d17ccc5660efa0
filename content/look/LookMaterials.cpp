/*
 * Builds the look library's materials. ToonMaterial makes a new one with the shared shadow, ramp
 * and rim, and the other recipes call it and then change or add properties, so a change there
 * reaches them all. The wood, cloth, floor and face recipes add a texture from LookTextures.
 */
#include "content/look/LookMaterials.h"

#include "content/look/LookTextures.h"
#include "content/look/Palette.h"

namespace df::look {

MaterialPtr ToonMaterial(const std::string& name, const Color& color) {
    auto m = std::make_shared<Material>("Toon", name);
    m->SetColor("_Color", color);
    m->SetColor("_SColor", palette::kToonShadow);
    m->SetFloat("_RampThreshold", 0.5f);
    m->SetFloat("_RampSmooth", 0.1f);
    m->SetColor("_RimColor", palette::kRimLight);
    return m;
}

MaterialPtr IceMaterial(const std::string& name, const Color& color) {
    auto m = ToonMaterial(name, color);
    m->SetFloat("_Gloss", 0.55f);
    m->SetFloat("_GlossPower", 60.0f);
    // Replaces the warm rim ToonMaterial has already set, so it has to come after that call.
    m->SetColor("_RimColor", palette::kIceRim);
    return m;
}

MaterialPtr ChocolateMaterial(const std::string& name, const Color& color) {
    auto m = ToonMaterial(name, color);
    m->SetFloat("_Gloss", 0.3f);
    m->SetFloat("_GlossPower", 18.0f);
    return m;
}

MaterialPtr VertexColourMaterial(const std::string& name) {
    return ToonMaterial(name, Color::White());
}

MaterialPtr WoodMaterial() {
    auto m = ToonMaterial("Wood", Color::White());
    m->SetMainTexture(WoodGrain());
    m->SetMainTextureScale({0.5f, 0.5f});
    return m;
}

MaterialPtr ClothMaterial(const Color& stripe) {
    auto m = ToonMaterial("Tablecloth", Color::White());
    m->SetMainTexture(Gingham(stripe));
    m->SetMainTextureScale({2.0f, 2.0f});
    return m;
}

MaterialPtr FloorMaterial() {
    auto m = ToonMaterial("Floor", Color::White());
    m->SetMainTexture(FloorTile());
    return m;
}

MaterialPtr FaceAtlasMaterial() {
    auto m = ToonMaterial("GuestFace", Color::White());
    m->SetMainTexture(FaceAtlas());
    // With the offset below, a mesh's uv of 0 to 1 reads u 0 to 0.5 and v 0.5 to 1, one cell of
    // the atlas.
    m->SetMainTextureScale({0.5f, 0.5f});
    // The Idle cell: top left.
    m->SetMainTextureOffset({0.0f, 0.5f});
    return m;
}

}  // namespace df::look
