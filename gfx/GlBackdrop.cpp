/*
 * Fills the part of the viewport that the scene left bare, using one shader and one oversized
 * triangle. Init must run first with a context current, as it makes the vertex array that Draw
 * binds. The program is built on the first Draw, and a failed build is remembered so it is not
 * tried again every frame.
 */
#include "gfx/GlBackdrop.h"

#include "gfx/GlFunctions.h"
#include "gfx/GlRenderer.h"

namespace df {
namespace {

using namespace gl;

// One triangle over the whole viewport, made from the vertex index alone.
const char* const kBackdropVertex = R"(
out vec2 vPos;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vPos = p;
    // On the far plane: drawn after the scene, it only fills what the scene left bare.
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

// The angle from atan jumps by a full turn on one side of the centre, but twelve whole waves fit
// in a turn, so the rays show no seam there.
const char* const kBackdropFragment = R"(
in vec2 vPos;  // 0..1 across the viewport
uniform vec3 uColor;
uniform float uAspect;  // width over height
uniform float uTurn;    // radians
layout(location = 0) out vec4 fragColor;
void main() {
    vec2 centre = vec2(0.5, 0.6);
    vec2 d = (vPos - centre) * vec2(uAspect, 1.0);
    float r = length(d);
    // A soft glow of light behind the middle of the shot.
    float glow = exp(-r * r * 5.0);
    vec3 c = mix(uColor, vec3(1.0, 0.99, 0.96), 0.45 * glow);
    // Twelve broad rays, faint, fading out towards the edges.
    float a = atan(d.y, d.x) + uTurn;
    float rays = smoothstep(-0.25, 0.25, sin(a * 12.0));
    c = mix(c, c * 1.05 + 0.02, rays * 0.4 * smoothstep(0.9, 0.1, r));
    // Deeper corners frame the shot.
    float vignette = smoothstep(0.35, 1.05, length((vPos - 0.5) * vec2(1.0, 1.1)) * 1.25);
    c *= 1.0 - 0.16 * vignette;
    fragColor = vec4(c, 1.0);
}
)";

}  // namespace

GlBackdrop::~GlBackdrop() {
    // GL names can only be deleted while a context exists.
    if (vao_ && HasContext()) glDeleteVertexArrays(1, &vao_);
}

bool GlBackdrop::Init() {
    // The array stays without attributes; a core profile still demands that one is bound for a
    // draw.
    glGenVertexArrays(1, &vao_);
    return true;
}

void GlBackdrop::Draw(const Color& background, float aspect, float seconds, RenderStats& stats) {
    // Built when first shown; the bare colour stays when it cannot be.
    if (!program_.valid()) {
        if (failed_) return;
        failed_ = !program_.Build("Backdrop", kBackdropVertex, kBackdropFragment);
        if (failed_) return;
    }
    glEnable(GL_DEPTH_TEST);
    // The triangle's depth equals the cleared value of 1, so a strict GL_LESS would reject it
    // everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program_.Use();
    program_.Set("uColor", Vec3(background.r, background.g, background.b));
    program_.Set("uAspect", aspect);
    // One turn a minute: alive, never busy.
    program_.Set("uTurn", seconds * 6.2831853f / 60.0f);
    glBindVertexArray(vao_);
    // Indices 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3), which cover the whole
    // viewport; the excess is clipped.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++stats.drawCalls;
    ++stats.triangles;
    // Depth writes go back on because a later depth clear obeys this mask too. Culling and
    // blending stay off for whoever draws next.
    glDepthMask(GL_TRUE);
}

}  // namespace df
