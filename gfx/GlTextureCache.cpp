/*
 * Maps each live Texture2D to one GL texture name, keyed by its address. Get creates the name on
 * first use and calls Upload when the entry is fresh, its old texture has died or the version
 * moved; otherwise it just returns the name. The entries hold weak pointers, so the cache keeps no
 * texture alive, and Collect has to run for the GL side of dead ones to be freed.
 */
#include "gfx/GlTextureCache.h"

#include "engine/render/Texture2D.h"
#include "gfx/GlFunctions.h"

namespace df {

using namespace gl;

GlTextureCache::~GlTextureCache() {
    if (!gl::HasContext()) return;
    for (auto& [key, e] : entries_) glDeleteTextures(1, &e.name);
    if (white_) glDeleteTextures(1, &white_);
}

unsigned GlTextureCache::white() {
    if (!white_) {
        const unsigned char pixel[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return white_;
}

unsigned GlTextureCache::Get(const std::shared_ptr<Texture2D>& texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return white();
    auto [it, fresh] = entries_.try_emplace(texture.get());
    Entry& e = it->second;
    if (fresh) glGenTextures(1, &e.name);
    // The key is a bare address, so a new Texture2D can land where a dead one was, even with an
    // equal version number. The expired weak pointer tells them apart, and the old GL name is
    // filled again.
    if (fresh || e.texture.expired() || e.version != texture->version()) {
        e.texture = texture;
        e.version = texture->version();
        Upload(*texture, e.name);
    }
    return e.name;
}

void GlTextureCache::Upload(const Texture2D& texture, unsigned name) {
    ++uploads_;
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Texture2D keeps rows from the bottom up, which is GL's order too.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.data().data());
    const bool point = texture.filterMode == FilterMode::Point;
    const bool mips = texture.mipChain();
    // Mipmaps are built from level 0, so this has to follow the glTexImage2D call.
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    // GL's default min filter expects mipmaps, and a texture without them would be incomplete, so
    // the filter is set in every case.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    point ? GL_NEAREST : (mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = texture.wrapMode == WrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void GlTextureCache::Collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.texture.expired()) {
            glDeleteTextures(1, &it->second.name);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace df
