#include "gfx/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace df {

FontLibrary::FontLibrary() {
    ttfReady_ = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!ttfReady_) Log::Error("gfx: SDL2_ttf does not start: ", TTF_GetError());
    Register("Font/wqy-microhei", kDefaultFile);
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : open_) TTF_CloseFont(font);
}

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

TTF_Font* FontLibrary::Get(const std::string& resource, int pixelSize) {
    if (!ttfReady_) return nullptr;
    pixelSize = std::clamp(pixelSize, 4, 512);
    const std::string file = FileFor(resource);
    auto key = std::make_pair(file, pixelSize);
    auto it = open_.find(key);
    if (it != open_.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(file.c_str(), pixelSize, 0);
    if (!font && file != kDefaultFile) {
        Log::Warning("gfx: font file ", file, " does not open (", TTF_GetError(), "); using the default");
        files_[resource] = kDefaultFile;
        return Get(resource, pixelSize);
    }
    if (!font) {
        if (!warned_[file]) Log::Error("gfx: no font: ", file, " does not open: ", TTF_GetError());
        warned_[file] = true;
        return nullptr;
    }
    open_.emplace(key, font);
    return font;
}

}  // namespace df
