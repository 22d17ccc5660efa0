#pragma once
// Textures on the GPU: one GL texture per Texture2D, uploaded on first use and again whenever its
// version changes (the game edits pixels and calls Apply), dropped when the texture is gone.

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace df {

class Texture2D;

class GlTextureCache {
  public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The GL name for the texture; the white texture for null.
    unsigned Get(const std::shared_ptr<Texture2D>& texture);
    // A 1 x 1 opaque white texture, so untextured materials sample white.
    unsigned white();
    void Collect();
    std::int64_t uploads() const { return uploads_; }

  private:
    struct Entry {
        std::weak_ptr<Texture2D> texture;
        std::uint64_t version = 0;
        unsigned name = 0;
    };
    void Upload(const Texture2D& texture, unsigned name);

    std::unordered_map<const Texture2D*, Entry> entries_;
    unsigned white_ = 0;
    std::int64_t uploads_ = 0;
};

}  // namespace df
