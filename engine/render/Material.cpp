/*
 * Keeps shader properties in one map per kind, keyed by name, with reads that fall back to a
 * default without adding an entry. Each setter raises the version even when the value stays the
 * same, so a reader can compare counts instead of values. Offset and scale share one entry per
 * property, apart from the texture.
 */
#include "engine/render/Material.h"

namespace df {

Material::Material(std::string shaderName, std::string materialName)
    : name(std::move(materialName)), shader(std::move(shaderName)) {}

Color Material::GetColor(const std::string& property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::White() : it->second;
}

void Material::SetColor(const std::string& property, const Color& c) {
    colors_[property] = c;
    ++version_;
}

float Material::GetFloat(const std::string& property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(const std::string& property, float value) {
    floats_[property] = value;
    ++version_;
}

std::shared_ptr<Texture2D> Material::GetTexture(const std::string& property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second;
}

void Material::SetTexture(const std::string& property, std::shared_ptr<Texture2D> texture) {
    textures_[property] = std::move(texture);
    ++version_;
}

Vec2 Material::GetTextureOffset(const std::string& property) const {
    auto it = placements_.find(property);
    return it == placements_.end() ? Vec2(0) : it->second.offset;
}

void Material::SetTextureOffset(const std::string& property, const Vec2& offset) {
    // Creates the entry if needed with a scale of (1, 1), so setting only the offset leaves the
    // tiling at its default.
    placements_[property].offset = offset;
    ++version_;
}

Vec2 Material::GetTextureScale(const std::string& property) const {
    auto it = placements_.find(property);
    return it == placements_.end() ? Vec2(1) : it->second.scale;
}

void Material::SetTextureScale(const std::string& property, const Vec2& scale) {
    placements_[property].scale = scale;
    ++version_;
}

bool Material::HasProperty(const std::string& property) const {
    // A null texture that was set, or an offset without a texture, still counts as having the
    // property.
    return colors_.count(property) || floats_.count(property) || textures_.count(property) ||
           placements_.count(property);
}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    // The count restarts, so versions can be compared only within one material. Textures stay
    // shared, as only their pointers are copied.
    copy->version_ = 0;
    return copy;
}

}  // namespace df
