#include "gfx/GlRenderer.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "gfx/GlFunctions.h"
#include "gfx/GlUiRenderer.h"
#include "gfx/Shaders.h"
#include "gfx/SceneWalk.h"

namespace df {
namespace {

using namespace gl;

constexpr int kTransparentQueue = 3000;
constexpr float kShadowSteepening = 0.55f;
// How far behind a caster, along the light, a piece still catches its shadow in the pictures.
constexpr float kShadowFall = 6.0f;

// Materials whose shader is flat (lines, glows, icons) skip the light.
bool IsUnlit(const Material& m) {
    return m.shader.find("Unlit") != std::string::npos || m.shader.find("Sprite") != std::string::npos;
}

float FloatOr(const Material& m, const char* property, float fallback) {
    return m.HasProperty(property) ? m.GetFloat(property) : fallback;
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create() {
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    // The plain toon program now; its shadow and gloss variants when a frame first needs them (a
    // software renderer takes a while to compile each, and start-up waits for what is built here).
    if (!r->toon_[0].Build("Toon", shaders::kMeshVertex, shaders::kToonFragment)) return nullptr;
    if (!r->unlit_.Build("Unlit", shaders::kMeshVertex, shaders::kUnlitFragment)) return nullptr;
    if (!r->effects_.Init() || !r->fluid_.Init() || !r->shadows_.Init() ||
        !r->backdrop_.Init())
        return nullptr;
    r->ui_ = std::make_unique<GlUiRenderer>(*r);
    if (!r->ui_->Init()) return nullptr;
    return r;
}

GlRenderer::~GlRenderer() {
    if (!gl::HasContext()) return;
    for (auto& [key, t] : targets_) {
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteTextures(1, &t.color);
        glDeleteRenderbuffers(1, &t.depth);
    }
}

std::string GlRenderer::TargetName(const Camera& camera) {
    if (!camera.targetTexture.empty()) return camera.targetTexture;
    if (const RenderTexture* rt = camera.renderTarget().get())
        return rt->name.empty() ? Log::Concat("#", reinterpret_cast<std::uintptr_t>(rt)) : rt->name;
    return {};
}

unsigned GlRenderer::RenderTargetTexture(const std::string& name) const {
    auto it = targets_.find(name);
    return it == targets_.end() ? 0 : it->second.color;
}

void GlRenderer::CollectDrawables() {
    drawables_.clear();
    if (!Engine::Exists()) return;
    std::vector<const MeshRenderer*> renderers;
    ForEachActiveObject([&](const GameObject& object) {
        for (auto* r : object.GetComponents<MeshRenderer>())
            if (r->enabled()) renderers.push_back(r);
    });
    for (const MeshRenderer* r : renderers) {
        const MeshFilter* filter = r->GetComponent<MeshFilter>();
        if (!filter) continue;
        const GlMesh* mesh = meshes_.Get(filter->sharedMesh());
        if (!mesh) continue;
        drawables_.push_back({r, mesh, r->transform().localToWorldMatrix(), r->gameObject()->layer(), 0});
    }
}

GlRenderer::LightState GlRenderer::CurrentLight() const {
    LightState s;
    for (const Light* l : Light::all()) {
        if (!l->isActiveAndEnabled()) continue;
        s.toLight = -glm::normalize(l->direction());
        s.color = Vec3(l->color.r, l->color.g, l->color.b) * l->intensity;
        s.shadows = l->type == LightType::Directional && l->shadows != LightShadows::None;
        s.shadowStrength = l->shadowStrength;
        break;
    }
    return s;
}

void GlRenderer::Render(int width, int height, unsigned framebuffer) {
    stats_ = {};
    if (width <= 0 || height <= 0) return;
    CollectDrawables();
    effects_.Collect();
    fluid_.Collect();
    light_ = CurrentLight();
    const Color a = RenderSettings::ambientLight();
    ambient_ = Vec3(a.r, a.g, a.b) * RenderSettings::ambientIntensity();

    std::vector<const Camera*> cameras;
    for (const Camera* c : Camera::all())
        if (c->isActiveAndEnabled()) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* x, const Camera* y) { return x->depth < y->depth; });

    // Drawing into another target in the middle of a picture makes a tiled renderer (Mesa's software
    // one, phones') store the half-done picture and load it again: the shadow map goes first.
    RenderShadows(cameras);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // Nothing drawn yet: black, as a screen with no camera is.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const Camera* camera : cameras) DrawCamera(*camera, width, height, framebuffer);

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    ui_->Draw(width, height, stats_);
    for (auto& pass : overlayPasses_) pass->Draw(width, height, stats_);
    glBindVertexArray(0);
    glUseProgram(0);

    meshes_.Collect();
    textures_.Collect();
}

void GlRenderer::RenderShadows(const std::vector<const Camera*>& cameras) {
    casters_.clear();
    if (!light_.shadows) {
        shadows_.Render(casters_, nullptr, light_.toLight, 0, stats_);
        return;
    }
    for (const Drawable& d : drawables_) {
        const Bounds bounds = d.renderer->bounds();
        if (GlShadows::Casts(*d.renderer, bounds)) casters_.push_back({d.renderer, d.mesh, d.model, bounds});
    }
    // Fitted to what the player looks at: the main camera, else the first camera on the screen.
    const Camera* view = Camera::main();
    if (!view || !view->isActiveAndEnabled()) {
        view = nullptr;
        for (const Camera* c : cameras)
            if (TargetName(*c).empty()) {
                view = c;
                break;
            }
    }
    // Shadows fall from higher up than the key light shades: short and under each piece, where a
    // soft room light would put them, instead of long streaks across the table.
    const Vec3 fromAbove = glm::normalize(glm::mix(light_.toLight, Vec3(0, 1, 0), kShadowSteepening));
    shadows_.Render(casters_, view, fromAbove, light_.shadowStrength, stats_);
}

const GlRenderer::Target* GlRenderer::BindTarget(const Camera& camera, unsigned framebuffer) {
    const std::string name = TargetName(camera);
    if (name.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        return nullptr;
    }
    // A camera may name its texture without making one; it then gets one of its target size.
    const RenderTexture* rt = camera.renderTarget().get();
    const int width = rt ? rt->width() : (camera.targetWidth > 0 ? camera.targetWidth : 512);
    const int height = rt ? rt->height() : (camera.targetHeight > 0 ? camera.targetHeight : 512);
    Target& t = targets_[name];
    if (t.fbo && (t.width != std::max(1, width) || t.height != std::max(1, height))) {
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteTextures(1, &t.color);
        glDeleteRenderbuffers(1, &t.depth);
        t = {};
    }
    if (!t.fbo) {
        t.width = std::max(1, width);
        t.height = std::max(1, height);
        glGenTextures(1, &t.color);
        glBindTexture(GL_TEXTURE_2D, t.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
        glGenFramebuffers(1, &t.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("gfx: render texture \"", name, "\" (", t.width, " x ", t.height, ") is incomplete");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    return &t;
}

void GlRenderer::DrawCamera(const Camera& camera, int width, int height, unsigned framebuffer) {
    const Target* target = BindTarget(camera, framebuffer);
    const int tw = target ? target->width : width;
    const int th = target ? target->height : height;
    const int vx = static_cast<int>(camera.viewportX * static_cast<float>(tw) + 0.5f);
    const int vy = static_cast<int>(camera.viewportY * static_cast<float>(th) + 0.5f);
    const int vw = static_cast<int>(camera.viewportW * static_cast<float>(tw) + 0.5f);
    const int vh = static_cast<int>(camera.viewportH * static_cast<float>(th) + 0.5f);
    if (vw <= 0 || vh <= 0) return;
    // The engine's view space is left-handed (z forward) and its projection already maps it onto
    // GL's clip space, whose depth also grows away from the eye: no axis is mirrored on the way, so
    // triangles that are clockwise on screen face the camera, as they do in the engine.
    const Mat4 view = camera.worldToCameraMatrix();
    const Mat4 projection = camera.projectionMatrix();
    const Mat4 viewProjection = projection * view;
    ScenePassContext context{camera, view, projection, viewProjection, vx, vy, vw, vh};
    // The liquid's own targets are drawn before this camera's picture is begun (see Render).
    if (fluid_.Prepare(context, stats_)) BindTarget(camera, framebuffer);
    ++stats_.cameras;
    glViewport(vx, vy, vw, vh);
    glScissor(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    const Color bg = camera.backgroundColor;
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor:
            glClearColor(bg.r, bg.g, bg.b, bg.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    eye_ = camera.transform().position();
    const Transform& pose = camera.transform();
    highlight_ = glm::normalize(pose.up() * 0.6f - pose.right() * 0.4f - pose.forward() * 0.7f);
    SetCameraUniforms();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    transparent_.clear();
    // Near to far: the depth test then turns away the hidden pixels of what lies behind before they
    // are shaded, which a software renderer would otherwise pay in full (the table under the cloth,
    // the floor under the table). Opaque pieces cover each other the same in any order.
    opaque_.clear();
    for (Drawable& d : drawables_) {
        if (!camera.Sees(d.layer)) continue;
        d.depth = (view * d.model[3]).z;
        opaque_.push_back({&d, (view * Vec4(d.renderer->bounds().center, 1.0f)).z});
    }
    std::stable_sort(opaque_.begin(), opaque_.end(),
                     [](const DepthOrder& x, const DepthOrder& y) { return x.depth < y.depth; });
    for (const DepthOrder& entry : opaque_) {
        Drawable& d = *entry.drawable;
        bool anyTransparent = false;
        const ShadowCatch shadow = CatchOf(d, context);
        const auto& materials = d.renderer->materials();
        for (std::size_t s = 0; s < d.mesh->subMeshes.size() && s < materials.size(); ++s) {
            const Material* m = materials[s].get();
            if (!m) continue;
            if (m->renderQueue >= kTransparentQueue) {
                anyTransparent = true;
                continue;
            }
            const int sub = static_cast<int>(s);
            if (shadow.kind != ShadowCatch::Kind::Part || IsUnlit(*m)) {
                DrawMaterial(d, m, sub, viewProjection, shadow.kind == ShadowCatch::Kind::Whole);
                continue;
            }
            // A large piece that only part of the map covers (the table under the mould): drawn
            // plainly, then again with the shadow taps only where a shadow can fall. Outside the map
            // both programs give the same colour, and the same vertex program gives the same depth.
            DrawMaterial(d, m, sub, viewProjection, false);
            glScissor(shadow.x0, shadow.y0, shadow.x1 - shadow.x0, shadow.y1 - shadow.y0);
            DrawMaterial(d, m, sub, viewProjection, true);
            glScissor(vx, vy, vw, vh);
        }
        if (anyTransparent) transparent_.push_back(&d);
    }

    // Where the opaque scene left the background bare.
    if (camera.designedBackdrop && Engine::Exists() &&
        (camera.clearFlags == CameraClearFlags::SolidColor || camera.clearFlags == CameraClearFlags::Skybox)) {
        backdrop_.Draw(bg, static_cast<float>(vw) / static_cast<float>(vh),
                       static_cast<float>(Engine::Get().unscaledTimeExact()), stats_);
        glEnable(GL_CULL_FACE);
    }
    fluid_.Composite(context, stats_);
    for (auto& pass : scenePasses_) pass->Draw(context, stats_);

    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [](const Drawable* x, const Drawable* y) { return x->depth > y->depth; });
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Drawable* d : transparent_) {
        const auto& materials = d->renderer->materials();
        for (std::size_t s = 0; s < d->mesh->subMeshes.size() && s < materials.size(); ++s) {
            const Material* m = materials[s].get();
            if (m && m->renderQueue >= kTransparentQueue)
                DrawMaterial(*d, m, static_cast<int>(s), viewProjection,
                             shadows_.state().active && d->renderer->receiveShadows);
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    effects_.Draw(context, textures_, stats_);
    glDisable(GL_SCISSOR_TEST);
}

GlProgram& GlRenderer::Toon(int variant) {
    GlProgram& p = toon_[variant];
    if (p.valid() || toonFailed_[variant]) return p.valid() ? p : toon_[0];
    const std::string body = std::string(variant & 1 ? "#define DF_SHADOW\n" : "") +
                             (variant & 2 ? "#define DF_GLOSS\n" : "") + shaders::kToonFragment;
    if (!p.Build("Toon", shaders::kMeshVertex, body.c_str())) {
        toonFailed_[variant] = true;
        return toon_[0];
    }
    SetCameraUniforms(p);
    return p;
}

void GlRenderer::SetCameraUniforms() {
    for (GlProgram& toon : toon_)
        if (toon.valid()) SetCameraUniforms(toon);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, shadows_.state().texture);
    glActiveTexture(GL_TEXTURE0);
}

void GlRenderer::SetCameraUniforms(GlProgram& toon) {
    const ShadowState& shadow = shadows_.state();
    toon.Use();
    toon.Set("uEye", eye_);
    toon.Set("uHighlightDir", highlight_);
    toon.Set("uToLight", light_.toLight);
    toon.Set("uLightColor", light_.color);
    toon.Set("uAmbient", ambient_);
    toon.Set("uWorldToShadow", shadow.worldToMap);
    toon.Set("uShadowStep", shadow.filterStep);
    toon.Set("uShadowReach", shadow.reach);
    toon.Set("uShadowExtent", shadow.extent);
    toon.Set("uShadowDepthScale", shadow.depthScale);
    toon.Set("uShadowToLight", shadow.toLight);
    toon.Set("uShadowStrength", shadow.strength);
    toon.Set("uShadowMap", 2);
}

namespace {

// A plane n.p + d >= 0 keeps p.
struct HalfSpace {
    Vec3 n;
    float d;
};

// Sutherland-Hodgman: the part of a convex polygon on the kept side of every plane.
std::vector<Vec3> Clipped(std::vector<Vec3> polygon, const std::vector<HalfSpace>& planes) {
    std::vector<Vec3> next;
    for (const HalfSpace& h : planes) {
        next.clear();
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const Vec3& a = polygon[i];
            const Vec3& b = polygon[(i + 1) % polygon.size()];
            const float da = glm::dot(h.n, a) + h.d, db = glm::dot(h.n, b) + h.d;
            if (da >= 0) next.push_back(a);
            if ((da >= 0) != (db >= 0)) next.push_back(a + (b - a) * (da / (da - db)));
        }
        polygon.swap(next);
        if (polygon.empty()) break;
    }
    return polygon;
}

}  // namespace

GlRenderer::ShadowCatch GlRenderer::CatchOf(const Drawable& d, const ScenePassContext& context) const {
    const ShadowState& shadow = shadows_.state();
    ShadowCatch out;
    if (!shadow.active || !d.renderer->receiveShadows) return out;
    // The piece's bounds in the map's space (uv across, depth along the light).
    const Bounds b = d.renderer->bounds();
    const Vec3 mn = b.min(), mx = b.max();
    Vec3 lo(1e30f), hi(-1e30f);
    for (int k = 0; k < 8; ++k) {
        const Vec3 corner(k & 1 ? mx.x : mn.x, k & 2 ? mx.y : mn.y, k & 4 ? mx.z : mn.z);
        const Vec3 m = Vec3(shadow.worldToMap * Vec4(corner, 1.0f));
        lo = glm::min(lo, m);
        hi = glm::max(hi, m);
    }
    // The shader gives full light outside the drawn square: a piece wholly outside needs no taps,
    // which a software renderer would otherwise pay on every pixel of it.
    if (hi.x <= 0 || lo.x >= shadow.extent || hi.y <= 0 || lo.y >= shadow.extent || lo.z >= 1.0f) return out;

    // In front of the eye, and (for the part) inside the square's prism along the light.
    const Mat4& view = context.view;
    const HalfSpace nearSide{Vec3(view[0][2], view[1][2], view[2][2]),
                             view[3][2] - context.camera.nearClipPlane};
    std::vector<HalfSpace> front{nearSide};
    std::vector<HalfSpace> inside{nearSide};
    const Mat4& m = shadow.worldToMap;
    for (int row = 0; row < 2; ++row) {
        const Vec3 n(m[0][row], m[1][row], m[2][row]);
        inside.push_back({n, m[3][row]});
        inside.push_back({-n, shadow.extent - m[3][row]});
    }
    // Along the light: from the nearest caster to as far behind the farthest as a shadow is seen.
    const Vec3 along(m[0][2], m[1][2], m[2][2]);
    inside.push_back({along, m[3][2] - shadow.castersNear});
    inside.push_back({-along, shadow.castersFar + kShadowFall * shadow.depthScale - m[3][2]});
    // The viewport pixels of what is left of the box's faces.
    const int vx = context.viewportX, vy = context.viewportY;
    const int vw = context.viewportWidth, vh = context.viewportHeight;
    auto pixels = [&](const std::vector<HalfSpace>& planes) {
        Vec2 plo(1e30f), phi(-1e30f);
        static const int kFaces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                         {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
        for (const auto& face : kFaces) {
            std::vector<Vec3> polygon;
            for (const int k : face) polygon.emplace_back(k & 1 ? mx.x : mn.x, k & 2 ? mx.y : mn.y, k & 4 ? mx.z : mn.z);
            for (const Vec3& p : Clipped(std::move(polygon), planes)) {
                const Vec4 clip = context.viewProjection * Vec4(p, 1.0f);
                const Vec2 ndc = Vec2(clip) / std::max(clip.w, 1e-6f);
                const Vec2 px(vx + (ndc.x * 0.5f + 0.5f) * vw, vy + (ndc.y * 0.5f + 0.5f) * vh);
                plo = glm::min(plo, px);
                phi = glm::max(phi, px);
            }
        }
        ShadowCatch r;
        if (plo.x > phi.x) return r;
        // Two pixels' room all round for rounding and the filter's reach.
        r.x0 = std::clamp(static_cast<int>(std::floor(plo.x)) - 2, vx, vx + vw);
        r.y0 = std::clamp(static_cast<int>(std::floor(plo.y)) - 2, vy, vy + vh);
        r.x1 = std::clamp(static_cast<int>(std::ceil(phi.x)) + 2, vx, vx + vw);
        r.y1 = std::clamp(static_cast<int>(std::ceil(phi.y)) + 2, vy, vy + vh);
        return r;
    };
    const auto area = [](const ShadowCatch& r) {
        return static_cast<long long>(std::max(0, r.x1 - r.x0)) * std::max(0, r.y1 - r.y0);
    };
    ShadowCatch part = pixels(inside);
    if (area(part) == 0) return out;
    // Drawing twice pays only when the shadowed part is small beside the whole.
    if (area(part) * 2 > area(pixels(front))) {
        out.kind = ShadowCatch::Kind::Whole;
        return out;
    }
    part.kind = ShadowCatch::Kind::Part;
    return part;
}

void GlRenderer::DrawMaterial(const Drawable& d, const Material* m, int subMesh, const Mat4& viewProjection,
                              bool withShadow) {
    const auto [start, count] = d.mesh->subMeshes[static_cast<std::size_t>(subMesh)];
    if (count == 0) return;
    const float gloss = FloatOr(*m, "_Gloss", 0.0f);
    const bool lit = !IsUnlit(*m);
    const int variant = (withShadow ? 1 : 0) | (gloss > 0 ? 2 : 0);
    GlProgram& p = lit ? Toon(variant) : unlit_;
    p.Use();
    const glm::mat3 linear(d.model);
    // A mirroring scale turns the winding over.
    glFrontFace(glm::determinant(linear) < 0 ? GL_CCW : GL_CW);
    p.Set("uModel", d.model);
    p.Set("uNormalMatrix", glm::transpose(glm::inverse(linear)));
    p.Set("uViewProjection", viewProjection);
    const Vec2 tiling = m->mainTextureScale();
    const Vec2 offset = m->mainTextureOffset();
    p.Set("uMainTexST", Vec4(tiling, offset));
    p.Set("uColor", m->HasProperty("_Color") ? m->GetColor("_Color") : Color::White());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(m->mainTexture()));
    p.Set("uMainTex", 0);
    if (lit) {
        p.Set("uShadowColor",
              m->HasProperty("_SColor") ? m->GetColor("_SColor") : Color(0.7f, 0.7f, 0.75f, 1));
        p.Set("uRampThreshold", FloatOr(*m, "_RampThreshold", 0.5f));
        p.Set("uRampSmooth", FloatOr(*m, "_RampSmooth", 0.1f));
        p.Set("uRimColor", m->HasProperty("_RimColor") ? m->GetColor("_RimColor") : Color(1, 1, 1, 0));
        p.Set("uGloss", gloss);
        p.Set("uOverlay", m->HasProperty("_OverlayColor") ? m->GetColor("_OverlayColor") : Color(1, 1, 1, 0));
        p.Set("uGlossPower", FloatOr(*m, "_GlossPower", 48.0f));
        const auto bump = m->GetTexture("_BumpMap");
        p.Set("uHasBump", bump ? 1 : 0);
        if (bump) {
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, textures_.Get(bump));
            glActiveTexture(GL_TEXTURE0);
            p.Set("uBumpMap", 1);
            p.Set("uBumpST", Vec4(m->GetTextureScale("_BumpMap"), m->GetTextureOffset("_BumpMap")));
        }
    }
    glBindVertexArray(d.mesh->vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(start * sizeof(std::uint32_t)));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<long long>(count / 3);
}

}  // namespace df
