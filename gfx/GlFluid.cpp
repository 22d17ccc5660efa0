#include "gfx/GlFluid.h"

#include <cstddef>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/fluid/FluidParticleRenderer.h"
#include "engine/render/Camera.h"
#include "gfx/GlFunctions.h"
#include "gfx/GlRenderer.h"
#include "gfx/SceneWalk.h"

namespace df {
namespace {

using namespace gl;

constexpr float kDrawnRadius = 1.5f;

const char* const kFluidVertex = R"(
layout(location = 0) in vec3 aCenter;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in float aRadius;
layout(location = 3) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vCorner;
out vec3 vViewCenter;
out float vRadius;
out vec4 vColor;
void main() {
    vec4 center = uView * vec4(aCenter, 1.0);
    vViewCenter = center.xyz;
    vCorner = aCorner;
    vRadius = aRadius;
    vColor = aColor;
    gl_Position = uProjection * vec4(center.xy + aCorner * aRadius, center.z, 1.0);
}
)";

// View space looks along +z, so the half of the sphere facing the eye has negative z normals.
const char* const kFluidFragment = R"(
in vec2 vCorner;
in vec3 vViewCenter;
in float vRadius;
in vec4 vColor;
uniform mat4 uProjection;
uniform vec3 uToLight;  // view space
layout(location = 0) out vec4 fragColor;
void main() {
    float r2 = dot(vCorner, vCorner);
    if (r2 > 1.0) discard;
    vec3 n = vec3(vCorner, -sqrt(1.0 - r2));
    vec3 surface = vViewCenter + n * vRadius;
    vec4 clip = uProjection * vec4(surface, 1.0);
    gl_FragDepth = clamp(clip.z / clip.w * 0.5 + 0.5, 0.0, 1.0);
    // Neighbouring drops should read as one liquid, not as a heap of balls: the light sees a much
    // flatter sphere than the depth does, so drops shade alike and their rims stay in the colour.
    vec3 soft = normalize(vec3(vCorner * 0.3, -1.0));
    float diffuse = max(dot(soft, uToLight), 0.0);
    vec3 h = normalize(uToLight + vec3(0.0, 0.0, -1.0));
    float shine = pow(max(dot(n, h), 0.0), 80.0);
    vec3 c = vColor.rgb * (0.8 + 0.25 * diffuse) + vec3(0.2) * shine;
    fragColor = vec4(c, vColor.a);
}
)";

}  // namespace

GlFluid::~GlFluid() {
    if (!HasContext()) return;
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
}

bool GlFluid::Init() {
    if (!program_.Build("Fluid", kFluidVertex, kFluidFragment)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, center)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, corner)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, radius)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    return true;
}

void GlFluid::Collect() {
    renderers_.clear();
    ForEachActiveObject([this](const GameObject& object) {
        for (auto* r : object.GetComponents<FluidParticleRenderer>())
            if (r->enabled()) renderers_.push_back(r);
    });
}

void GlFluid::Draw(const ScenePassContext& context, RenderStats& stats) {
    if (renderers_.empty()) return;
    vertices_.clear();
    for (const FluidParticleRenderer* r : renderers_) {
        if (!context.camera.Sees(r->gameObject()->layer())) continue;
        particles_.clear();
        r->CollectParticles(particles_);
        const Color c = r->particleColor;
        for (const Vec4& p : particles_) {
            const Vec3 center(p);
            // Drawn larger than they collide, so resting neighbours overlap into one surface instead
            // of showing the gaps between them.
            const float radius = p.w * kDrawnRadius;
            const Vertex bl{center, {-1, -1}, radius, c}, tl{center, {-1, 1}, radius, c},
                tr{center, {1, 1}, radius, c}, br{center, {1, -1}, radius, c};
            vertices_.insert(vertices_.end(), {bl, tl, tr, bl, tr, br});
        }
    }
    if (vertices_.empty()) return;
    // A light from the upper left, in front of the camera.
    const Vec3 toLight = glm::normalize(Vec3(-0.4f, 0.7f, -0.6f));
    glDisable(GL_CULL_FACE);
    program_.Use();
    program_.Set("uView", context.view);
    program_.Set("uProjection", context.projection);
    program_.Set("uToLight", toLight);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++stats.drawCalls;
    stats.triangles += static_cast<long long>(vertices_.size() / 3);
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
}

}  // namespace df
