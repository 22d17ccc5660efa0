/*
 * Holds the storage for the GL function pointers, null until LoadFunctions asks the platform's
 * loader for them by name. The renderer's GL calls go through these pointers, so loading has to
 * come first.
 */
#include "gfx/GlFunctions.h"

#ifdef DF_WEB
#include <emscripten/html5.h>
#else
#include <SDL.h>
#endif

#include "engine/core/Log.h"

namespace df::gl {

#define DF_GL_DEFINE(type, name) type name = nullptr;
DF_GL_FUNCTIONS(DF_GL_DEFINE)
#undef DF_GL_DEFINE

namespace {

void* ProcAddress(const char* name) {
#ifdef DF_WEB
    return emscripten_webgl_get_proc_address(name);
#else
    return SDL_GL_GetProcAddress(name);
#endif
}

}  // namespace

bool LoadFunctions() {
    bool ok = true;
// A missing name clears ok but the loop of loads goes on, so one run logs all the absent entry
// points.
#define DF_GL_LOAD(type, name)                                   \
    name = reinterpret_cast<type>(ProcAddress(#name));       \
    if (!name) {                                                 \
        Log::Error("gfx: the GL driver has no ", #name);         \
        ok = false;                                              \
    }
    DF_GL_FUNCTIONS(DF_GL_LOAD)
#undef DF_GL_LOAD
    return ok;
}

// The pointer test comes first, so before loading the answer is false without asking the platform.
bool HasContext() {
#ifdef DF_WEB
    return glDeleteTextures && emscripten_webgl_get_current_context() != 0;
#else
    return glDeleteTextures && SDL_GL_GetCurrentContext() != nullptr;
#endif
}

void FloatAttribute(GLuint location, GLint count, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, count, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
}

}  // namespace df::gl
