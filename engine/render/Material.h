#pragma once
// A material: a shader name and named colour, float and texture properties ("_Color", "_SColor",
// "_MainTex", "_BumpMap", "_RampThreshold", "_RampSmooth", "_TextureScale", "_ZScale"), with an offset
// and tiling per texture property.
//
// Materials are shared assets held by shared_ptr: renderers point at the asset itself, never at a
// private copy, so a change made at run time is seen by every renderer that uses the material and
// persists across scene reloads for as long as the asset is registered. Content that wants a private
// variant asks for Clone() explicitly.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

namespace df {

class Material {
public:
    explicit Material(std::string shaderName = "Toon", std::string name = {});

    std::string name;
    std::string shader;
    int renderQueue = 2000;

    Color GetColor(const std::string& property) const;  // white when unset
    void SetColor(const std::string& property, const Color& c);
    float GetFloat(const std::string& property) const;  // 0 when unset
    void SetFloat(const std::string& property, float value);
    std::shared_ptr<Texture2D> GetTexture(const std::string& property) const;
    void SetTexture(const std::string& property, std::shared_ptr<Texture2D> texture);
    Vec2 GetTextureOffset(const std::string& property) const;
    void SetTextureOffset(const std::string& property, const Vec2& offset);
    Vec2 GetTextureScale(const std::string& property) const;  // tiling, (1, 1) when unset
    void SetTextureScale(const std::string& property, const Vec2& scale);
    bool HasProperty(const std::string& property) const;

    // "_Color" and "_MainTex".
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { SetColor("_Color", c); }
    std::shared_ptr<Texture2D> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture2D> t) { SetTexture("_MainTex", std::move(t)); }
    Vec2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(const Vec2& o) { SetTextureOffset("_MainTex", o); }
    Vec2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(const Vec2& s) { SetTextureScale("_MainTex", s); }

    const std::map<std::string, Color>& colors() const { return colors_; }
    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, std::shared_ptr<Texture2D>>& textures() const { return textures_; }

    // Counts every change, so the renderer re-reads only materials that changed.
    std::uint64_t version() const { return version_; }

    // A separate material with the same values.
    std::shared_ptr<Material> Clone() const;

private:
    struct Placement {
        Vec2 offset{0, 0};
        Vec2 scale{1, 1};
    };

    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
    std::map<std::string, std::shared_ptr<Texture2D>> textures_;
    std::map<std::string, Placement> placements_;
    std::uint64_t version_ = 0;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace df
