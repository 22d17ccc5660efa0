#include "gfx/GlFluid.h"

#include <algorithm>
#include <cmath>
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

// Drops are drawn a little larger than they collide, so resting neighbours touch before the blur.
constexpr float kDrawnRadius = 1.4f;
// The blur reaches this many drop radii to each side.
constexpr float kBlurRadii = 2.5f;
// Taps one texel apart (sparser taps alias the drops' bumps into a hatching); at most this many to
// each side.
constexpr int kMaxBlurTaps = 12;

const char* const kDropVertex = R"(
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
const char* const kDropFragment = R"(
in vec2 vCorner;
in vec3 vViewCenter;
in float vRadius;
in vec4 vColor;
uniform mat4 uProjection;
uniform float uLift;  // view units towards the eye, for the colour of a later pour
layout(location = 0) out vec4 fragColor;
void main() {
    float r2 = dot(vCorner, vCorner);
    if (r2 > 1.0) discard;
    vec3 surface = vViewCenter + vec3(vCorner, -sqrt(1.0 - r2)) * vRadius;
    surface.z -= uLift;
    vec4 clip = uProjection * vec4(surface, 1.0);
    gl_FragDepth = clamp(clip.z / clip.w * 0.5 + 0.5, 0.0, 1.0);
    fragColor = vec4(vColor.rgb, 1.0);
}
)";

// One triangle over the viewport; passes read their textures at the fragment's place.
const char* const kFullscreenVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Depth in the map is the projection's (ndc = a + b / z); the blur works on view depth.
const char* const kDepthHelpers = R"(
uniform vec2 uProj;  // a, b of the projection's depth
float ViewZ(float d) { return uProj.y / ((d * 2.0 - 1.0) - uProj.x); }
float MapDepth(float z) { return (uProj.x + uProj.y / z) * 0.5 + 0.5; }
)";

// A bilateral blur along one axis: near taps count more, taps much nearer or farther than the centre
// (another drop behind, the far side of a gap) count little, so the liquid's edge stays put.
const char* const kBlurBody = R"(
in vec2 vUv;
uniform sampler2D uDepth;
uniform vec2 uStep;      // uv per tap: one texel
uniform int uTaps;       // to each side
uniform float uFalloff;  // view depth difference that costs a tap most of its weight
void main() {
    float d0 = texture(uDepth, vUv).r;
    if (d0 >= 1.0) {
        gl_FragDepth = 1.0;
        return;
    }
    float z0 = ViewZ(d0);
    float sum = 0.0, weights = 0.0;
    for (int i = -uTaps; i <= uTaps; ++i) {
        float d = texture(uDepth, vUv + uStep * float(i)).r;
        if (d >= 1.0) continue;
        float z = ViewZ(d);
        float t = float(i) / float(uTaps);
        float dz = (z - z0) / uFalloff;
        float w = exp(-2.5 * t * t - dz * dz);
        sum += z * w;
        weights += w;
    }
    gl_FragDepth = MapDepth(sum / weights);
}
)";

const char* const kShadeBody = R"(
uniform sampler2D uDepth;   // smoothed
uniform sampler2D uColors;  // the front drop's colour
uniform vec4 uViewport;     // x, y, width, height in the target's pixels
uniform vec2 uFocal;        // the projection's x and y scale
uniform vec3 uToLight;      // view space
layout(location = 0) out vec4 fragColor;

vec3 ViewAt(vec2 uv, float d) {
    float z = ViewZ(d);
    return vec3((uv * 2.0 - 1.0) / uFocal * z, z);
}

// The nearer of the two one-sided differences: across the liquid's edge the far side is no surface.
vec3 Slope(vec2 uv, vec2 texel, vec3 p) {
    float da = texture(uDepth, uv + texel).r, db = texture(uDepth, uv - texel).r;
    vec3 a = da < 1.0 ? ViewAt(uv + texel, da) - p : vec3(0.0);
    vec3 b = db < 1.0 ? p - ViewAt(uv - texel, db) : vec3(0.0);
    if (da >= 1.0) return b;
    if (db >= 1.0) return a;
    // Both sides on the surface: the central difference, the smoother one; across a step in depth
    // (a drop in front of the rest) the flatter side.
    if (abs(a.z - b.z) < 4.0 * length(a.xy)) return (a + b) * 0.5;
    return abs(a.z) < abs(b.z) ? a : b;
}

void main() {
    vec2 uv = (gl_FragCoord.xy - uViewport.xy) / uViewport.zw;
    float d = texture(uDepth, uv).r;
    if (d >= 1.0) discard;
    vec2 texel = 1.0 / uViewport.zw;
    vec3 p = ViewAt(uv, d);
    vec3 dx = Slope(uv, vec2(texel.x, 0.0), p);
    vec3 dy = Slope(uv, vec2(0.0, texel.y), p);
    vec3 n = normalize(cross(dx, dy));
    if (dot(dx, dx) < 1e-12 || dot(dy, dy) < 1e-12) n = vec3(0.0, 0.0, -1.0);
    if (n.z > 0.0) n = -n;
    // The colours of neighbouring drops blend a little where two pours meet.
    vec3 c = texture(uColors, uv).rgb * 2.0;
    float w = 2.0;
    for (int k = 0; k < 4; ++k) {
        vec2 o = vec2(k == 0 ? 2.0 : k == 1 ? -2.0 : 0.0, k == 2 ? 2.0 : k == 3 ? -2.0 : 0.0) * texel;
        if (texture(uDepth, uv + o).r < 1.0) {
            c += texture(uColors, uv + o).rgb;
            w += 1.0;
        }
    }
    c /= w;
    vec3 v = normalize(-p);
    float diffuse = max(dot(n, uToLight), 0.0);
    vec3 h = normalize(uToLight + v);
    float spec = pow(max(dot(n, h), 0.0), 80.0);
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0);
    vec3 rgb = c * (0.74 + 0.32 * diffuse);
    rgb += vec3(1.0) * (smoothstep(0.45, 0.6, spec) * 0.45 + spec * 0.2);
    rgb += mix(c, vec3(1.0), 0.6) * rim * 0.22;
    fragColor = vec4(rgb, 1.0);
    gl_FragDepth = d;
}
)";

}  // namespace

GlFluid::~GlFluid() {
    if (!HasContext()) return;
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    Release();
}

// The programs when the first liquid is drawn: start-up does not wait for them.
bool GlFluid::BuildPrograms() {
    if (particles_.valid()) return true;
    if (failed_) return false;
    const std::string helpers = kDepthHelpers;
    const std::string blur = helpers + kBlurBody;
    const std::string shade = helpers + kShadeBody;
    failed_ = !particles_.Build("FluidDrops", kDropVertex, kDropFragment) ||
              !blur_.Build("FluidSmooth", kFullscreenVertex, blur.c_str()) ||
              !shade_.Build("FluidSurface", kFullscreenVertex, shade.c_str());
    return !failed_;
}

bool GlFluid::Init() {
    glGenVertexArrays(1, &vao_);
    glGenVertexArrays(1, &emptyVao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    FloatAttribute(0, 3, stride, offsetof(Vertex, center));
    FloatAttribute(1, 2, stride, offsetof(Vertex, corner));
    FloatAttribute(2, 1, stride, offsetof(Vertex, radius));
    FloatAttribute(3, 4, stride, offsetof(Vertex, color));
    glBindVertexArray(0);
    return true;
}

void GlFluid::Release() {
    for (Surface* s : {&drops_, &across_, &smooth_}) {
        if (s->fbo) glDeleteFramebuffers(1, &s->fbo);
        if (s->depth) glDeleteTextures(1, &s->depth);
        if (s->color) glDeleteTextures(1, &s->color);
        *s = {};
    }
    width_ = height_ = 0;
}

void GlFluid::Resize(int width, int height) {
    if (width == width_ && height == height_) return;
    Release();
    width_ = width;
    height_ = height;
    // Depth textures are read texel by texel (GLES 3.0 does not filter them).
    auto texture = [&](GLint format, GLenum layout, GLenum type) {
        unsigned t = 0;
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, layout, type, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        return t;
    };
    for (Surface* s : {&drops_, &across_, &smooth_}) {
        s->depth = texture(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT);
        glGenFramebuffers(1, &s->fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, s->fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, s->depth, 0);
        if (s == &drops_) {
            s->color = texture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s->color, 0);
        } else {
            const GLenum none = GL_NONE;
            glDrawBuffers(1, &none);
            glReadBuffer(GL_NONE);
        }
    }
}

void GlFluid::Collect() {
    renderers_.clear();
    ForEachActiveObject([this](const GameObject& object) {
        for (auto* r : object.GetComponents<FluidParticleRenderer>())
            if (r->enabled()) renderers_.push_back(r);
    });
}

void GlFluid::Fullscreen(GlProgram& program) {
    program.Use();
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

bool GlFluid::Prepare(const ScenePassContext& context, RenderStats& stats) {
    ready_ = false;
    if (renderers_.empty() || !BuildPrograms()) return false;
    vertices_.clear();
    batches_.clear();
    // Where the drops land on the picture (viewport pixels), and how large one looks there.
    const float vw = static_cast<float>(context.viewportWidth), vh = static_cast<float>(context.viewportHeight);
    Vec2 lo(1e30f), hi(-1e30f);
    float pixelsPerRadius = 0;
    int counted = 0;
    for (const FluidParticleRenderer* r : renderers_) {
        if (!context.camera.Sees(r->gameObject()->layer())) continue;
        particles_buffer_.clear();
        r->CollectParticles(particles_buffer_);
        const Color c = r->particleColor;
        const std::size_t first = vertices_.size();
        for (const Vec4& p : particles_buffer_) {
            const Vec3 center(p);
            const float radius = p.w * kDrawnRadius;
            const Vec4 clip = context.viewProjection * Vec4(center, 1.0f);
            if (clip.w <= 1e-4f) continue;
            const Vec2 at((clip.x / clip.w * 0.5f + 0.5f) * vw, (clip.y / clip.w * 0.5f + 0.5f) * vh);
            const float px = radius * context.projection[1][1] * 0.5f * vh / clip.w;
            lo = glm::min(lo, at - px);
            hi = glm::max(hi, at + px);
            pixelsPerRadius += px;
            ++counted;
            const Vertex bl{center, {-1, -1}, radius, c}, tl{center, {-1, 1}, radius, c},
                tr{center, {1, 1}, radius, c}, br{center, {1, -1}, radius, c};
            vertices_.insert(vertices_.end(), {bl, tl, tr, bl, tr, br});
        }
        if (vertices_.size() > first)
            batches_.push_back({first, vertices_.size() - first, vertices_[first].radius});
    }
    if (vertices_.empty()) return false;
    pixelsPerRadius /= static_cast<float>(counted);
    const float blurPixels = std::max(1.5f, pixelsPerRadius * kBlurRadii);
    // Only the drops' rectangle (and the blur's reach around it) is worked on.
    const int x0 = std::clamp(static_cast<int>(std::floor(lo.x - blurPixels)) - 2, 0, context.viewportWidth);
    const int y0 = std::clamp(static_cast<int>(std::floor(lo.y - blurPixels)) - 2, 0, context.viewportHeight);
    const int x1 = std::clamp(static_cast<int>(std::ceil(hi.x + blurPixels)) + 2, 0, context.viewportWidth);
    const int y1 = std::clamp(static_cast<int>(std::ceil(hi.y + blurPixels)) + 2, 0, context.viewportHeight);
    if (x1 <= x0 || y1 <= y0) return false;
    rect_ = {x0, y0, x1, y1};

    Resize(context.viewportWidth, context.viewportHeight);
    glViewport(0, 0, width_, height_);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    // The rectangle and the blur's reach past it cleared, not the whole surfaces: the blur reads at
    // most its taps beyond the rectangle worked on, and the shading reads only inside it.
    const int taps = std::clamp(static_cast<int>(std::lround(blurPixels)), 2, kMaxBlurTaps);
    const int cx0 = std::max(0, x0 - taps - 1), cy0 = std::max(0, y0 - taps - 1);
    const int cx1 = std::min(width_, x1 + taps + 1), cy1 = std::min(height_, y1 + taps + 1);
    glEnable(GL_SCISSOR_TEST);
    glScissor(cx0, cy0, cx1 - cx0, cy1 - cy0);
    glClearColor(0, 0, 0, 0);
    for (const Surface* s : {&drops_, &across_, &smooth_}) {
        glBindFramebuffer(GL_FRAMEBUFFER, s->fbo);
        glClear(s->color ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
    }
    glScissor(x0, y0, x1 - x0, y1 - y0);

    // 1. The drops' depth and colour.
    glBindFramebuffer(GL_FRAMEBUFFER, drops_.fbo);
    glDepthFunc(GL_LESS);
    particles_.Use();
    particles_.Set("uView", context.view);
    particles_.Set("uProjection", context.projection);
    particles_.Set("uLift", 0.0f);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    stats.drawCalls += 1;
    stats.triangles += static_cast<long long>(vertices_.size() / 3);
    // A later pour lies over an earlier one: where its drops come within a drop of the front, its
    // colour shows, so a few drops of the first taste that strayed under the second do not speckle
    // it. Only the colour is drawn again; the surface keeps its true depth.
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    for (std::size_t i = 1; i < batches_.size(); ++i) {
        const Batch& b = batches_[i];
        particles_.Set("uLift", b.radius * static_cast<float>(i));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        stats.drawCalls += 1;
        stats.triangles += static_cast<long long>(b.count / 3);
    }
    glDepthMask(GL_TRUE);

    // 2. The depth smoothed across, then up.
    const Vec2 depthTerms(context.projection[2][2], context.projection[3][2]);
    // The falloff: about two drop radii of depth, in view units.
    float meanRadius = 0;
    for (std::size_t i = 0; i < vertices_.size(); i += 6) meanRadius += vertices_[i].radius;
    meanRadius /= static_cast<float>(vertices_.size() / 6);
    glDepthFunc(GL_ALWAYS);
    glActiveTexture(GL_TEXTURE0);
    blur_.Use();
    blur_.Set("uProj", depthTerms);
    blur_.Set("uFalloff", meanRadius * 4.0f);
    blur_.Set("uDepth", 0);
    const struct {
        const Surface& from;
        const Surface& into;
        Vec2 direction;
    } passes[] = {{drops_, across_, {1, 0}}, {across_, smooth_, {0, 1}}};
    for (const auto& pass : passes) {
        glBindFramebuffer(GL_FRAMEBUFFER, pass.into.fbo);
        glBindTexture(GL_TEXTURE_2D, pass.from.depth);
        blur_.Set("uStep", pass.direction / Vec2(static_cast<float>(width_), static_cast<float>(height_)));
        blur_.Set("uTaps", taps);
        Fullscreen(blur_);
        stats.drawCalls += 1;
        stats.triangles += 1;
    }

    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    depthTerms_ = depthTerms;
    ready_ = true;
    return true;
}

void GlFluid::Composite(const ScenePassContext& context, RenderStats& stats) {
    if (!ready_) return;
    ready_ = false;
    // The surface shaded into the camera's picture, behind whatever stands in front of it.
    const auto [x0, y0, x1, y1] = rect_;
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glScissor(context.viewportX + x0, context.viewportY + y0, x1 - x0, y1 - y0);
    glDepthFunc(GL_LEQUAL);
    // A light from the upper left, in front of the camera.
    const Vec3 toLight = glm::normalize(Vec3(-0.4f, 0.7f, -0.6f));
    shade_.Use();
    shade_.Set("uProj", depthTerms_);
    shade_.Set("uFocal", Vec2(context.projection[0][0], context.projection[1][1]));
    shade_.Set("uViewport", Vec4(static_cast<float>(context.viewportX), static_cast<float>(context.viewportY),
                                 static_cast<float>(context.viewportWidth),
                                 static_cast<float>(context.viewportHeight)));
    shade_.Set("uToLight", toLight);
    shade_.Set("uDepth", 0);
    shade_.Set("uColors", 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, drops_.color);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, smooth_.depth);
    Fullscreen(shade_);
    stats.drawCalls += 1;
    stats.triangles += 1;

    glBindVertexArray(0);
    glScissor(context.viewportX, context.viewportY, context.viewportWidth, context.viewportHeight);
    glEnable(GL_CULL_FACE);
}

}  // namespace df
