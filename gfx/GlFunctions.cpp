#include "gfx/GlFunctions.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace df::gl {

#define DF_GL_DEFINE(type, name) type name = nullptr;
DF_GL_FUNCTIONS(DF_GL_DEFINE)
#undef DF_GL_DEFINE

bool LoadFunctions() {
    bool ok = true;
#define DF_GL_LOAD(type, name)                                   \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name)); \
    if (!name) {                                                 \
        Log::Error("gfx: the GL driver has no ", #name);         \
        ok = false;                                              \
    }
    DF_GL_FUNCTIONS(DF_GL_LOAD)
#undef DF_GL_LOAD
    return ok;
}

bool HasContext() {
    return glDeleteTextures && SDL_GL_GetCurrentContext() != nullptr;
}

}  // namespace df::gl
