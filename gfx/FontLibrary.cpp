/*
 * Turns a resource name and pixel size into an opened face, in two steps: name to file, then file
 * and size to a cached face. Names that share a file therefore share faces. The library owns the
 * faces, and the pointers Get returns last as long as it does, since nothing here erases one.
 */
#include "gfx/FontLibrary.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace df {

FontLibrary::FontLibrary(std::unique_ptr<GlyphSource> source) : source_(std::move(source)) {
    Register("Font/wqy-microhei", kDefaultFile);
}

FontLibrary::~FontLibrary() = default;

void FontLibrary::Register(const std::string& resource, std::string file) {
    files_[resource] = std::move(file);
}

std::string FontLibrary::FileFor(const std::string& resource) {
    auto it = files_.find(resource);
    if (it != files_.end()) return it->second;
    if (!resource.empty() && !warned_[resource]) {
        warned_[resource] = true;
        Log::Warning("gfx: no font file for \"", resource, "\"; texts use WenQuanYi Micro Hei");
    }
    return kDefaultFile;
}

GlyphFace* FontLibrary::Get(const std::string& resource, int pixelSize) {
    // Clamped before the key is made, so sizes 1 and 4 share one face.
    pixelSize = std::clamp(pixelSize, 4, 512);
    const std::string file = FileFor(resource);
    auto key = std::make_pair(file, pixelSize);
    auto it = open_.find(key);
    if (it != open_.end()) return it->second.get();
    std::string why;
    std::unique_ptr<GlyphFace> face = source_->Open(file, pixelSize, &why);
    if (!face && file != kDefaultFile) {
        Log::Warning("gfx: font file ", file, " does not open (", why, "); using the default");
        // The name is remapped for good, so the bad file is not tried again for it. The repeated
        // call then resolves to the default file and cannot come back here.
        files_[resource] = kDefaultFile;
        return Get(resource, pixelSize);
    }
    if (!face) {
        if (!warned_[file]) Log::Error("gfx: no font: ", file, " does not open with ", source_->name(), ": ", why);
        warned_[file] = true;
        return nullptr;
    }
    return open_.emplace(key, std::move(face)).first->second.get();
}

}  // namespace df
