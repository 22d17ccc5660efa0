#pragma once
// Fonts by resource name ("Font/" + the language's "FONT" value) opened with SDL2_ttf at pixel sizes.
// Every name the game uses maps to a font file from the Debian font packages; WenQuanYi Micro Hei,
// which has Latin and Chinese, is the default and the fallback.

#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace df {

class FontLibrary {
  public:
    static constexpr const char* kDefaultFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The font for a resource name at a pixel size; the default font for an empty or unknown name
    // (logged once per name). Null only when no font file can be opened at all.
    TTF_Font* Get(const std::string& resource, int pixelSize);
    // Maps a resource name onto a font file.
    void Register(const std::string& resource, std::string file);
    std::string FileFor(const std::string& resource);

  private:
    std::map<std::string, std::string> files_;
    std::map<std::pair<std::string, int>, TTF_Font*> open_;
    std::map<std::string, bool> warned_;
    bool ttfReady_ = false;
};

}  // namespace df
