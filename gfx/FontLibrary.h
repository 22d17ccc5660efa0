#pragma once
// Fonts by resource name ("Font/" + the language's "FONT" value) opened at pixel sizes through the
// build's glyph source. Every name the game uses maps to a font file; WenQuanYi Micro Hei, which has
// Latin and Chinese, is the default and the fallback.

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "gfx/GlyphSource.h"

// Where the default font is read from: the Debian font package's file in the window build, the copy
// packed into the site's data in the web build (see gfx/CMakeLists.txt).
#ifndef DF_DEFAULT_FONT_FILE
#define DF_DEFAULT_FONT_FILE "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
#endif

namespace df {

class FontLibrary {
  public:
    static constexpr const char* kDefaultFile = DF_DEFAULT_FONT_FILE;

    // The build's glyph source unless one is given.
    explicit FontLibrary(std::unique_ptr<GlyphSource> source = MakeGlyphSource());
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The face for a resource name at a pixel size; the default font for an empty or unknown name
    // (logged once per name). Null only when no font file can be opened at all.
    GlyphFace* Get(const std::string& resource, int pixelSize);
    // Maps a resource name onto a font file.
    void Register(const std::string& resource, std::string file);
    std::string FileFor(const std::string& resource);
    const GlyphSource& source() const { return *source_; }

  private:
    std::unique_ptr<GlyphSource> source_;
    std::map<std::string, std::string> files_;
    std::map<std::pair<std::string, int>, std::unique_ptr<GlyphFace>> open_;
    std::map<std::string, bool> warned_;
};

}  // namespace df
