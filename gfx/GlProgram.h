#pragma once
// A linked GLSL program with its uniform locations looked up once by name. Sources are written in
// the common ground of "#version 330 core" and "#version 300 es"; the header line is added here so
// the same text can go to phones.

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"

namespace df {

class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with the driver's message logged.
    bool Build(const std::string& name, const char* vertexBody, const char* fragmentBody);
    bool valid() const { return program_ != 0; }
    void Use() const;

    // -1 when the program has no such uniform (the driver may drop unused ones).
    int Location(const char* uniform);
    void Set(const char* uniform, int value);
    void Set(const char* uniform, float value);
    void Set(const char* uniform, const Vec2& value);
    void Set(const char* uniform, const Vec3& value);
    void Set(const char* uniform, const Vec4& value);
    void Set(const char* uniform, const Color& value);
    void Set(const char* uniform, const glm::mat3& value);
    void Set(const char* uniform, const Mat4& value);

    // The line every shader of the game starts with.
    static const char* VersionHeader();

  private:
    unsigned program_ = 0;
    std::string name_;
    // Looked up by string_view, so setting a uniform allocates nothing.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> locations_;
};

}  // namespace df
