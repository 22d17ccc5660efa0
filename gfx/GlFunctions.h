#pragma once
// The OpenGL entry points the renderer uses, loaded at run time through SDL_GL_GetProcAddress (in the
// browser: emscripten's WebGL 2) so that nothing links against a particular GL library. Only calls that
// also exist in OpenGL ES 3.0 are listed, which keeps the renderer portable to phones and the web.

#ifdef DF_WEB
// The types and constants only: the calls go through the pointers below, as on the desktop.
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>
#else
#include <GL/glcorearb.h>
#endif

#include <cstddef>

// clang-format off
#define DF_GL_FUNCTIONS(X)                                                  \
    X(PFNGLGETSTRINGPROC, glGetString)                                      \
    X(PFNGLGETERRORPROC, glGetError)                                        \
    X(PFNGLFINISHPROC, glFinish)                                            \
    X(PFNGLGETINTEGERVPROC, glGetIntegerv)                                  \
    X(PFNGLVIEWPORTPROC, glViewport)                                        \
    X(PFNGLSCISSORPROC, glScissor)                                          \
    X(PFNGLENABLEPROC, glEnable)                                            \
    X(PFNGLDISABLEPROC, glDisable)                                          \
    X(PFNGLCLEARCOLORPROC, glClearColor)                                    \
    X(PFNGLCLEARPROC, glClear)                                              \
    X(PFNGLDEPTHFUNCPROC, glDepthFunc)                                      \
    X(PFNGLDEPTHMASKPROC, glDepthMask)                                      \
    X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)                      \
    X(PFNGLCULLFACEPROC, glCullFace)                                        \
    X(PFNGLFRONTFACEPROC, glFrontFace)                                      \
    X(PFNGLPOLYGONOFFSETPROC, glPolygonOffset)                              \
    X(PFNGLDRAWBUFFERSPROC, glDrawBuffers)                                  \
    X(PFNGLREADBUFFERPROC, glReadBuffer)                                    \
    X(PFNGLCREATESHADERPROC, glCreateShader)                                \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                                \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                              \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                                  \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                        \
    X(PFNGLDELETESHADERPROC, glDeleteShader)                                \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                              \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                                \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                                  \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                                \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)                      \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                              \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                                    \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)                    \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                                      \
    X(PFNGLUNIFORM1FPROC, glUniform1f)                                      \
    X(PFNGLUNIFORM2FPROC, glUniform2f)                                      \
    X(PFNGLUNIFORM3FPROC, glUniform3f)                                      \
    X(PFNGLUNIFORM4FPROC, glUniform4f)                                      \
    X(PFNGLUNIFORMMATRIX3FVPROC, glUniformMatrix3fv)                        \
    X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)                        \
    X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                          \
    X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                          \
    X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)                    \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                                    \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                                    \
    X(PFNGLBUFFERDATAPROC, glBufferData)                                    \
    X(PFNGLBUFFERSUBDATAPROC, glBufferSubData)                              \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                              \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)          \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, glDisableVertexAttribArray)        \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)                  \
    X(PFNGLVERTEXATTRIB4FPROC, glVertexAttrib4f)                            \
    X(PFNGLDRAWELEMENTSPROC, glDrawElements)                                \
    X(PFNGLDRAWARRAYSPROC, glDrawArrays)                                    \
    X(PFNGLGENTEXTURESPROC, glGenTextures)                                  \
    X(PFNGLBINDTEXTUREPROC, glBindTexture)                                  \
    X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                                    \
    X(PFNGLTEXSUBIMAGE2DPROC, glTexSubImage2D)                              \
    X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                              \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                              \
    X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                            \
    X(PFNGLGENERATEMIPMAPPROC, glGenerateMipmap)                            \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei)                                  \
    X(PFNGLREADPIXELSPROC, glReadPixels)                                    \
    X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                          \
    X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                          \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)                \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, glFramebufferRenderbuffer)          \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)            \
    X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)                    \
    X(PFNGLGENRENDERBUFFERSPROC, glGenRenderbuffers)                        \
    X(PFNGLBINDRENDERBUFFERPROC, glBindRenderbuffer)                        \
    X(PFNGLRENDERBUFFERSTORAGEPROC, glRenderbufferStorage)                  \
    X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, glRenderbufferStorageMultisample) \
    X(PFNGLBLITFRAMEBUFFERPROC, glBlitFramebuffer)                          \
    X(PFNGLDELETERENDERBUFFERSPROC, glDeleteRenderbuffers)
// clang-format on

namespace df::gl {

#define DF_GL_DECLARE(type, name) extern type name;
DF_GL_FUNCTIONS(DF_GL_DECLARE)
#undef DF_GL_DECLARE

// Loads every entry point from the current context; false (with the missing name logged) when one
// is absent. Call it after a context is made current.
bool LoadFunctions();

// True while a GL context is current. Objects that own GL names free them only then: a context that
// is already gone (at exit, say) took its names with it.
bool HasContext();

// Feeds the vertex attribute at location with count floats found offset bytes into each vertex of the
// bound array buffer.
void FloatAttribute(GLuint location, GLint count, GLsizei stride, std::size_t offset);

}  // namespace df::gl
