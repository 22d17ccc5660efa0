/*
 * An undefined or zero DF_GLYPHS_STB selects SDL2_ttf, any other value stb_truetype.
 */
#include "gfx/GlyphSource.h"

namespace df {

std::unique_ptr<GlyphSource> MakeGlyphSource() {
#if DF_GLYPHS_STB
    return MakeStbGlyphSource();
#else
    return MakeSdlTtfGlyphSource();
#endif
}

}  // namespace df
