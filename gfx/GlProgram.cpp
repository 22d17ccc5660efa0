/*
 * Turns a pair of shader bodies into a linked GL program and feeds its uniforms. Build compiles
 * both stages behind a common header and keeps the program only if linking succeeds. Each Set
 * finds its location through a cache filled on demand, then writes to whichever program is
 * current, so Use has to come before Set.
 */
#include "gfx/GlProgram.h"

#include <string>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "gfx/GlFunctions.h"

namespace df {
namespace {

using namespace gl;

// Precision statements are required by GLSL ES and accepted (and ignored) by desktop GLSL 3.30.
#ifdef DF_WEB
constexpr const char* kHeader = "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n";
#else
constexpr const char* kHeader = "#version 330 core\nprecision highp float;\nprecision mediump sampler2D;\n";
#endif

// Returns a shader the caller must delete, or 0 once the driver's log has been written out and the
// failed shader deleted.
GLuint Compile(GLenum kind, const std::string& name, const char* body) {
    const GLuint shader = glCreateShader(kind);
    // GL joins the strings in order, and #version has to come first, so a body must not carry its
    // own.
    const char* parts[] = {kHeader, body};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The reported length counts the terminator; at least one zeroed byte keeps text a valid
        // empty string when there is no log.
        std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1));
        glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
        Log::Error("gfx: shader \"", name, "\" (", kind == GL_VERTEX_SHADER ? "vertex" : "fragment",
                   ") does not compile: ", text.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

const char* GlProgram::VersionHeader() {
    return kHeader;
}

GlProgram::~GlProgram() {
    if (program_ && HasContext()) glDeleteProgram(program_);
}

bool GlProgram::Build(const std::string& name, const char* vertexBody, const char* fragmentBody) {
    name_ = name;
    const GLuint vs = Compile(GL_VERTEX_SHADER, name, vertexBody);
    // Compiled even if the vertex stage failed, so one run logs the errors of both.
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, name, fragmentBody);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[2048] = {};
        glGetProgramInfoLog(program, sizeof text, nullptr, text);
        Log::Error("gfx: shader \"", name, "\" does not link: ", text);
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    return true;
}

void GlProgram::Use() const {
    glUseProgram(program_);
}

int GlProgram::Location(const char* uniform) {
    auto it = locations_.find(std::string_view(uniform));
    if (it != locations_.end()) return it->second;
    const int location = glGetUniformLocation(program_, uniform);
    // A -1 is cached too, so a missing uniform is asked for once, and glUniform calls silently
    // ignore that location.
    locations_.emplace(uniform, location);
    return location;
}

void GlProgram::Set(const char* u, int v) {
    glUniform1i(Location(u), v);
}
void GlProgram::Set(const char* u, float v) {
    glUniform1f(Location(u), v);
}
void GlProgram::Set(const char* u, const Vec2& v) {
    glUniform2f(Location(u), v.x, v.y);
}
void GlProgram::Set(const char* u, const Vec3& v) {
    glUniform3f(Location(u), v.x, v.y, v.z);
}
void GlProgram::Set(const char* u, const Vec4& v) {
    glUniform4f(Location(u), v.x, v.y, v.z, v.w);
}
void GlProgram::Set(const char* u, const Color& c) {
    glUniform4f(Location(u), c.r, c.g, c.b, c.a);
}
void GlProgram::Set(const char* u, const glm::mat3& m) {
    // GL_FALSE because glm already stores matrices by column, as GL expects.
    glUniformMatrix3fv(Location(u), 1, GL_FALSE, glm::value_ptr(m));
}
void GlProgram::Set(const char* u, const Mat4& m) {
    glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace df
