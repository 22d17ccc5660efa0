/*
 * Draws the scene's ribbons and particles as blended triangles built on the CPU. Collect gathers
 * the components once, then Draw may run for several cameras, rebuilding the geometry for each
 * because both kinds turn towards the eye. The Build methods append to the shared vertices_, and
 * Submit uploads, draws and empties it. Lines go out one draw each, since each has its own
 * material, while all particles a camera sees share a single draw.
 */
#include "gfx/GlEffects.h"

#include <cstddef>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEffect.h"
#include "gfx/GlFunctions.h"
#include "gfx/GlRenderer.h"
#include "gfx/GlTextureCache.h"
#include "gfx/SceneWalk.h"
#include "gfx/Shaders.h"

namespace df {
namespace {

using namespace gl;

}  // namespace

GlEffects::~GlEffects() {
    if (!HasContext()) return;
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
}

// Builds the program and records the vertex layout in vao_. The attribute numbers and component
// counts here have to agree with both Vertex and the inputs of the effect vertex shader.
bool GlEffects::Init() {
    if (!program_.Build("Effects", shaders::kEffectVertex, shaders::kEffectFragment)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    FloatAttribute(0, 3, stride, offsetof(Vertex, position));
    FloatAttribute(1, 2, stride, offsetof(Vertex, uv));
    FloatAttribute(2, 4, stride, offsetof(Vertex, color));
    glBindVertexArray(0);
    return true;
}

void GlEffects::Collect() {
    // The lists hold borrowed pointers, good only while the components live, so they are rebuilt
    // from nothing on each call.
    lines_.clear();
    effects_.clear();
    ForEachActiveObject([this](const GameObject& object) {
        for (auto* l : object.GetComponents<LineRenderer>())
            if (l->enabled()) lines_.push_back(l);
        for (auto* e : object.GetComponents<ParticleEffect>())
            if (e->enabled() && e->particleCount() > 0) effects_.push_back(e);
    });
}

void GlEffects::BuildLine(const LineRenderer& line, const Vec3& eye) {
    std::vector<Vec3> points;
    for (int i = 0; i < line.positionCount(); ++i) points.push_back(line.WorldPosition(i));
    // Repeating the first point closes the ring, and its closing edge then counts towards the
    // length like any other. Two points are left alone, as closing them would only retrace the
    // same segment.
    if (line.loop && points.size() > 2) points.push_back(points.front());
    if (points.size() < 2) return;
    std::vector<float> along(points.size(), 0);
    for (std::size_t i = 1; i < points.size(); ++i)
        along[i] = along[i - 1] + glm::length(points[i] - points[i - 1]);
    // When all points coincide the length is zero; dividing by 1 instead keeps t at 0 rather than
    // NaN.
    const float total = along.back() > 0 ? along.back() : 1;
    std::vector<Vertex> strip;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The direction runs from the previous point to the next, so neighbouring segments share
        // one pair of vertices at a bend and the ribbon has no crack. At the ends the point itself
        // stands in for the missing neighbour.
        const Vec3 ahead = points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0];
        const float t = along[i] / total;
        Vec3 side = glm::cross(ahead, eye - points[i]);
        // A line pointing straight at the camera has no side; it is then seen end on anyway.
        side = glm::length(side) > 1e-8f ? glm::normalize(side) : Vec3(0, 1, 0);
        // Half the width goes to each side: from 0.2 to 0.4, the middle of the line is 0.3 wide
        // and side is 0.15 long.
        side *= 0.5f * (line.startWidth + (line.endWidth - line.startWidth) * t);
        const Color c = Lerp(line.startColor, line.endColor, t);
        strip.push_back({points[i] - side, {t, 0}, c});
        strip.push_back({points[i] + side, {t, 1}, c});
    }
    // Each step of two takes one segment's four vertices and makes two triangles. Three points
    // give six strip vertices, so i is 0 and 2, and 12 vertices are added. Separate triangles are
    // used so everything fits one GL_TRIANGLES call.
    for (std::size_t i = 0; i + 3 < strip.size(); i += 2)
        vertices_.insert(vertices_.end(),
                         {strip[i], strip[i + 1], strip[i + 3], strip[i], strip[i + 3], strip[i + 2]});
}

// Adds a square of side startSize around each particle, spanned by the camera's right and up so
// that it faces the picture. The uv corners run from 0 to 1 across it.
void GlEffects::BuildParticles(const ParticleEffect& effect, const Vec3& right, const Vec3& up) {
    const float h = effect.startSize * 0.5f;
    const Vec3 r = right * h, u = up * h;
    for (int i = 0; i < effect.particleCount(); ++i) {
        const Vec3 p = effect.positions()[static_cast<std::size_t>(i)];
        const Color c = effect.ParticleColor(i);
        const Vertex bl{p - r - u, {0, 0}, c}, tl{p - r + u, {0, 1}, c}, tr{p + r + u, {1, 1}, c},
            br{p + r - u, {1, 0}, c};
        vertices_.insert(vertices_.end(), {bl, tl, tr, bl, tr, br});
    }
}

void GlEffects::Submit(RenderStats& stats) {
    if (vertices_.empty()) return;
    // The array buffer binding is not part of the vertex array's state, so it must be bound again
    // before the upload.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++stats.drawCalls;
    stats.triangles += static_cast<long long>(vertices_.size() / 3);
    // Emptied after each draw, or the next line would draw this one's triangles again with its own
    // material.
    vertices_.clear();
}

void GlEffects::Draw(const ScenePassContext& context, GlTextureCache& textures, RenderStats& stats) {
    if (lines_.empty() && effects_.empty()) return;
    const Camera& camera = context.camera;
    // The inverse view matrix holds the camera in world space: column 0 points right, column 1 up,
    // and column 3 is the eye.
    const Mat4 cameraToWorld = glm::inverse(context.view);
    const Vec3 eye(cameraToWorld[3]);
    const Vec3 right = glm::normalize(Vec3(cameraToWorld[0])), up = glm::normalize(Vec3(cameraToWorld[1]));
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors, so the target ends with a + d * (1 - a): 0.5 over an opaque 1
    // stays 1, where the colour factors would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is not written, so a sprite's transparent corners cannot hide effects drawn after it.
    glDepthMask(GL_FALSE);
    program_.Use();
    program_.Set("uViewProjection", context.viewProjection);
    program_.Set("uMainTex", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    for (const LineRenderer* line : lines_) {
        if (!camera.Sees(line->gameObject()->layer())) continue;
        const Material* m = line->material().get();
        // Set for each line because the same program draws the particles with uDisc at 1. A line
        // without a material falls back to white and an unscaled texture.
        program_.Set("uDisc", 0);
        program_.Set("uColor", m && m->HasProperty("_Color") ? m->GetColor("_Color") : Color::White());
        program_.Set("uMainTexST",
                     m ? Vec4(m->mainTextureScale(), m->mainTextureOffset()) : Vec4(1, 1, 0, 0));
        glBindTexture(GL_TEXTURE_2D, textures.Get(m ? m->mainTexture() : nullptr));
        BuildLine(*line, eye);
        Submit(stats);
    }
    program_.Set("uDisc", 1);
    program_.Set("uColor", Color::White());
    program_.Set("uMainTexST", Vec4(1, 1, 0, 0));
    glBindTexture(GL_TEXTURE_2D, textures.white());
    for (const ParticleEffect* effect : effects_)
        if (camera.Sees(effect->gameObject()->layer())) BuildParticles(*effect, right, up);
    // One draw for the particles of all effects; with none in sight Submit returns without
    // counting anything.
    Submit(stats);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}

}  // namespace df
