#include "gfx/GlShadows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "gfx/GlFunctions.h"
#include "gfx/GlMeshCache.h"
#include "gfx/GlRenderer.h"

namespace df {
namespace {

using namespace gl;

constexpr int kTransparentQueue = 3000;
// Room around the casters for the filter's blur, and behind them for the table and floor.
constexpr float kSideMargin = 0.4f;
constexpr float kDepthBehind = 60.0f;
// The fitted box grows in steps, so a moving piece does not make every shadow edge crawl.
constexpr float kSizeStep = 0.5f;
// Texels cleared past the drawn corner of the map.
constexpr int kClearBorder = 4;
// Half the width of a shadow's soft edge, in scene units.
constexpr float kSoftness = 0.12f;

const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

const char* const kDepthFragment = R"(
void main() {}
)";

// Whether any part of the box lies in the camera's picture (in front of it).
bool InView(const Camera& camera, const Bounds& b) {
    Vec2 lo(1e30f), hi(-1e30f);
    bool inFront = false;
    for (int k = 0; k < 8; ++k) {
        const Vec3 corner(k & 1 ? b.max().x : b.min().x, k & 2 ? b.max().y : b.min().y,
                          k & 4 ? b.max().z : b.min().z);
        const Vec3 v = camera.WorldToViewportPoint(corner);
        if (v.z <= 0) continue;
        inFront = true;
        lo = glm::min(lo, Vec2(v));
        hi = glm::max(hi, Vec2(v));
    }
    return inFront && hi.x > 0 && lo.x < 1 && hi.y > 0 && lo.y < 1;
}

}  // namespace

GlShadows::~GlShadows() {
    if (!HasContext()) return;
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (texture_) glDeleteTextures(1, &texture_);
}

bool GlShadows::Init() {
    if (!depth_.Build("ShadowDepth", kDepthVertex, kDepthFragment)) return false;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // Linear filtering with comparison: each tap already blends four texels' verdicts.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) Log::Error("gfx: the shadow map's framebuffer is incomplete; no shadows");
    return true;
}

bool GlShadows::Casts(const MeshRenderer& renderer, const Bounds& worldBounds) {
    if (!renderer.castShadows) return false;
    const Vec3 size = worldBounds.size();
    const float largest = std::max({size.x, size.y, size.z});
    return largest <= kMaxCasterSize && largest >= kMinCasterSize;
}

const ShadowState& GlShadows::Render(const std::vector<ShadowCaster>& casters, const Camera* view,
                                     const Vec3& toLight, float strength, RenderStats& stats) {
    state_ = {};
    if (!view || !fbo_ || glm::length(toLight) < 1e-4f) return state_;
    const float reach = RenderSettings::shadowDistance();
    const Vec3 eye = view->transform().position();
    chosen_.clear();
    for (const ShadowCaster& c : casters) {
        if (!view->Sees(c.renderer->gameObject()->layer()) || !Casts(*c.renderer, c.bounds)) continue;
        if (glm::length(c.bounds.center - eye) > reach) continue;
        // Only what the camera can see: a shadow of something out of the picture reads as a smudge.
        if (!InView(*view, c.bounds)) continue;
        chosen_.push_back(&c);
    }
    if (chosen_.empty()) return state_;

    // The light's frame: looking along the light, any up that is not parallel to it.
    const Vec3 forward = -glm::normalize(toLight);
    const Vec3 up0 = std::fabs(forward.y) < 0.99f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    const Vec3 right = glm::normalize(glm::cross(up0, forward));
    const Vec3 up = glm::cross(forward, right);
    Mat4 lightView(1.0f);
    for (int i = 0; i < 3; ++i) {
        lightView[i][0] = right[i];
        lightView[i][1] = up[i];
        lightView[i][2] = forward[i];
    }
    Vec3 lo(1e30f), hi(-1e30f);
    for (const ShadowCaster* c : chosen_) {
        const Vec3 mn = c->bounds.min(), mx = c->bounds.max();
        for (int k = 0; k < 8; ++k) {
            const Vec3 corner(k & 1 ? mx.x : mn.x, k & 2 ? mx.y : mn.y, k & 4 ? mx.z : mn.z);
            const Vec3 p = Vec3(lightView * Vec4(corner, 1.0f));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
    // A square box (the map is square), grown in steps and placed on whole texels.
    float half = std::max(hi.x - lo.x, hi.y - lo.y) * 0.5f + kSideMargin;
    half = std::ceil(half / kSizeStep) * kSizeStep;
    // Texels of two thirds of the soft edge: the four taps' tent then spans the edge, and a finer map
    // only sharpens it.
    const float tapWorld = kSoftness / 1.5f;
    const int used = std::clamp(static_cast<int>(std::ceil(2.0f * half / tapWorld)), 64, kSize);
    const float texelWorld = 2.0f * half / static_cast<float>(used);
    const float cx = std::round((lo.x + hi.x) * 0.5f / texelWorld) * texelWorld;
    const float cy = std::round((lo.y + hi.y) * 0.5f / texelWorld) * texelWorld;
    const float zNear = lo.z - 1.0f, zFar = hi.z + kDepthBehind;
    Mat4 ortho(1.0f);
    ortho[0][0] = 1.0f / half;
    ortho[1][1] = 1.0f / half;
    ortho[2][2] = 2.0f / (zFar - zNear);
    ortho[3][0] = -cx / half;
    ortho[3][1] = -cy / half;
    ortho[3][2] = -(zFar + zNear) / (zFar - zNear);
    const Mat4 lightViewProjection = ortho * lightView;

    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, used, used);
    // The drawn corner and a border of a few texels: the filter's taps near the corner's edge reach
    // a texel past it, and what an earlier, larger frame left there would draw dark lines along the
    // map's border. Beyond that the shader never reads, so the rest of the map is not cleared.
    const int cleared = std::min(kSize, used + kClearBorder);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, cleared, cleared);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Both faces: open pieces (planes, the lid's rim) cast as well; the slope bias keeps surfaces
    // from shadowing themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    depth_.Use();
    depth_.Set("uLightViewProjection", lightViewProjection);
    for (const ShadowCaster* c : chosen_) {
        const auto& materials = c->renderer->materials();
        depth_.Set("uModel", c->model);
        glBindVertexArray(c->mesh->vao);
        for (std::size_t s = 0; s < c->mesh->subMeshes.size() && s < materials.size(); ++s) {
            const Material* m = materials[s].get();
            if (!m || m->renderQueue >= kTransparentQueue) continue;
            const auto [start, count] = c->mesh->subMeshes[s];
            if (count == 0) continue;
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(start * sizeof(std::uint32_t)));
            ++stats.drawCalls;
            stats.triangles += static_cast<long long>(count / 3);
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);

    // Clip space onto the corner of the texture that was drawn.
    const float extent = static_cast<float>(used) / kSize;
    Mat4 bias(1.0f);
    bias[0][0] = bias[1][1] = 0.5f * extent;
    bias[2][2] = 0.5f;
    bias[3] = Vec4(0.5f * extent, 0.5f * extent, 0.5f, 1.0f);
    state_.active = true;
    state_.worldToMap = bias * lightViewProjection;
    state_.texture = texture_;
    // The filter's reach is kSoftness in the world, whatever the fitted box's size, so a shadow's
    // edge is as soft on a lone piece as on a full table.
    state_.extent = extent;
    state_.filterStep = tapWorld / (2.0f * half) * extent;
    state_.reach = kSoftness;
    state_.depthScale = 1.0f / (zFar - zNear);
    state_.castersNear = (lo.z - zNear) * state_.depthScale;
    state_.castersFar = (hi.z - zNear) * state_.depthScale;
    state_.toLight = -forward;
    state_.strength = std::clamp(strength, 0.0f, 1.0f);
    return state_;
}

}  // namespace df
