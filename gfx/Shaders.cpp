/*
 * Holds the GLSL for meshes, effects and the interface as raw strings. kMeshVertex feeds both
 * kToonFragment and kUnlitFragment; the effect and interface stages come in pairs of their own.
 * Outputs of a vertex stage meet the fragment inputs by name and type, so both sides must change
 * together. No string has a #version line, which GLSL wants first, so it has to be put ahead of
 * the text, followed by any DF_SHADOW or DF_GLOSS define.
 */
#include "gfx/Shaders.h"

namespace df::shaders {

// Normals get a matrix of their own because uModel would tilt them under uneven scaling; their
// length is left to the fragment stage. Texture coordinates are scaled, then shifted: uv (0.5,
// 0.5) with uMainTexST (2, 2, 0.25, 0) gives (1.25, 1.0). vRawUv goes on unchanged because the
// bump map has its own tiling.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uMainTexST;  // tiling in xy, offset in zw
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec2 vRawUv;
out vec4 vColor;
void main() {
    vNormal = uNormalMatrix * aNormal;
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vRawUv = aUv;
    vUv = aUv * uMainTexST.xy + uMainTexST.zw;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// The light's angle is remapped from -1..1 to 0..1, so a face edge-on to the light gets 0.5; with
// threshold 0.5 and smoothness 0.1 the ramp climbs from 0.45 to 0.55. The 0.0001 floor keeps
// smoothstep's two edges apart, as equal ones are undefined. Lit takes the plain normal, so bumps
// do not disturb the shadow lookup, and points outside the map count as lit. With strength 0.6 and
// half the taps lit it returns 0.7. A ramp of 1 in full shadow ends at 0.86 of uShadowColor.
const char* const kToonFragment = R"(
precision mediump sampler2DShadow;
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec2 vRawUv;
in vec4 vColor;
uniform vec4 uColor;
uniform vec4 uShadowColor;
uniform sampler2D uMainTex;
uniform float uRampThreshold;
uniform float uRampSmooth;
uniform vec3 uToLight;     // unit vector towards the light, world space
uniform vec3 uLightColor;  // colour times intensity; black without a light
uniform vec3 uAmbient;
uniform vec3 uEye;         // the camera's position, world space
uniform sampler2D uBumpMap;
uniform vec4 uBumpST;
uniform int uHasBump;
// The key light's shadow map (see GlShadows), in the variant built with DF_SHADOW. Variants instead of
// branches: a software renderer runs a branch's texture reads even when it is not taken.
uniform sampler2DShadow uShadowMap;
uniform mat4 uWorldToShadow;
uniform float uShadowStep;  // between two filter taps, in map uv
uniform float uShadowStrength;
uniform vec3 uShadowToLight;     // where the shadows fall from, world space
uniform float uShadowDepthScale;  // map depth per scene unit
uniform float uShadowReach;       // the filter's half width, scene units
uniform float uShadowExtent;      // the part of the map drawn, in uv
// Rim light along the silhouette and (variant DF_GLOSS) a glossy highlight, from the material
// ("_RimColor", "_Gloss").
uniform vec4 uRimColor;  // rgb, strength in a
uniform float uGloss;
uniform float uGlossPower;
uniform vec3 uHighlightDir;  // towards the studio light that paints highlights: above left of the eye
uniform vec4 uOverlay;  // "_OverlayColor": mixed over the surface's own colour by its alpha (frost)
layout(location = 0) out vec4 fragColor;

// The surface's frame from screen-space derivatives, so meshes need no tangents for "_BumpMap".
vec3 Bumped(vec3 n) {
    vec2 uv = vRawUv * uBumpST.xy + uBumpST.zw;
    vec3 t = texture(uBumpMap, uv).xyz * 2.0 - 1.0;
    vec3 dp1 = dFdx(vWorld), dp2 = dFdy(vWorld);
    vec2 duv1 = dFdx(uv), duv2 = dFdy(uv);
    vec3 dp2perp = cross(dp2, n), dp1perp = cross(n, dp1);
    vec3 tu = dp2perp * duv1.x + dp1perp * duv2.x;
    vec3 tv = dp2perp * duv1.y + dp1perp * duv2.y;
    float len = max(dot(tu, tu), dot(tv, tv));
    if (len < 1e-20) return n;
    float k = inversesqrt(len);
    return normalize(mat3(tu * k, tv * k, n) * t);
}

// 1 in the light, down to 1 - strength in full shadow; filtered taps over a coarse map give the soft
// edge (a software renderer pays for every tap on every pixel of the table, so there are four). Against a surface shadowing itself: the point is pushed off the surface along its
// normal, and the compared depth is lowered by what the surface's slope towards the light adds over
// the filter's width.
float Lit(vec3 n) {
#ifndef DF_SHADOW
    return 1.0;
#else
    vec4 s = uWorldToShadow * vec4(vWorld + n * 0.02, 1.0);
    if (s.x <= 0.0 || s.x >= uShadowExtent || s.y <= 0.0 || s.y >= uShadowExtent || s.z >= 1.0) return 1.0;
    float c = clamp(abs(dot(n, uShadowToLight)), 0.2, 1.0);
    float slope = sqrt(1.0 - c * c) / c;
    float bias = (0.02 + uShadowReach * slope) * uShadowDepthScale;
    float sum = 0.0;
    // Four taps half a texel off the point: each compares a 2 x 2 block and blends by position, so
    // together they weigh a 3 x 3 block as a tent.
    float d = s.z - bias;
    vec2 h = vec2(0.5 * uShadowStep);
    sum += texture(uShadowMap, vec3(s.xy + vec2(-h.x, -h.y), d));
    sum += texture(uShadowMap, vec3(s.xy + vec2(h.x, -h.y), d));
    sum += texture(uShadowMap, vec3(s.xy + vec2(-h.x, h.y), d));
    sum += texture(uShadowMap, vec3(s.xy + vec2(h.x, h.y), d));
    return 1.0 - uShadowStrength * (1.0 - sum * 0.25);
#endif
}

void main() {
    vec4 albedo = uColor * texture(uMainTex, vUv) * vColor;
    albedo.rgb = mix(albedo.rgb, uOverlay.rgb, uOverlay.a);
    vec3 n = normalize(vNormal);
    if (uHasBump != 0) n = Bumped(n);
    vec3 toEye = normalize(uEye - vWorld);
    float ndl = dot(n, uToLight) * 0.5 + 0.5;
    float half_ = max(uRampSmooth, 0.0001) * 0.5;
    float ramp = smoothstep(uRampThreshold - half_, uRampThreshold + half_, ndl);
    float unshadowed = Lit(normalize(vNormal));
    float lit = ramp * unshadowed;
    // A shadow cast on a lit face is a little deeper than the shaded side of a piece, so things sit
    // on the table.
    vec3 shade = mix(uShadowColor.rgb, vec3(1.0), lit) * (1.0 - 0.14 * ramp * (1.0 - unshadowed));
    vec3 rgb = albedo.rgb * (uLightColor * shade + uAmbient);
    // A gentle back light: the silhouette catches a warm edge, stronger on the lit side.
    float edge = 1.0 - max(dot(n, toEye), 0.0);
    float rim = edge * edge * edge;
    rgb += uRimColor.rgb * uRimColor.a * rim * (0.35 + 0.65 * lit);
    // Gloss: a crisp toon highlight with a soft halo from a light above left of the eye, as food
    // shots are lit, so the highlight runs along the rounded edges the player sees.
#ifdef DF_GLOSS
    vec3 h = normalize(uHighlightDir + toEye);
    float spec = pow(max(dot(n, h), 0.0), uGlossPower);
    float highlight = smoothstep(0.45, 0.55, spec) * 0.75 + spec * 0.3;
    rgb += vec3(uGloss * highlight * (0.5 + 0.5 * lit));
#endif
    fragColor = vec4(rgb, albedo.a);
}
)";

// Multiplies three colours, alpha included: alphas of 0.5, 1 and 0.5 give 0.25. The unused inputs
// mirror the outputs of kMeshVertex.
const char* const kUnlitFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec2 vRawUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uMainTex;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = uColor * texture(uMainTex, vUv) * vColor;
}
)";

// Positions are already in world space, so there is no model matrix. The uv sits at location 1 and
// the colour at 2, unlike in kMeshVertex, so the two need different vertex layouts. vShape keeps
// the uv before tiling, so the disc's outline does not move with the texture.
const char* const kEffectVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec4 uMainTexST;
out vec2 vUv;
out vec2 vShape;
out vec4 vColor;
void main() {
    vShape = aUv;
    vUv = aUv * uMainTexST.xy + uMainTexST.zw;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// In disc mode the texture is ignored and r is the distance from the middle of the uv square: 0 at
// the centre, 1 at the middle of each side. Alpha is full up to 0.55, half at 0.775 and gone at 1,
// so the corners vanish. Discarding nearly clear pixels also keeps them from writing depth.
const char* const kEffectFragment = R"(
in vec2 vUv;
in vec2 vShape;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform int uDisc;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 c = vColor * uColor;
    if (uDisc != 0) {
        float r = length(vShape * 2.0 - 1.0);
        c.a *= 1.0 - smoothstep(0.55, 1.0, r);
    } else {
        c *= texture(uMainTex, vUv);
    }
    if (c.a <= 0.002) discard;
    fragColor = c;
}
)";

// Maps pixels to clip space: on a screen 800 wide, x = 200 becomes 200 / 800 * 2 - 1 = -0.5. Both
// spaces have y pointing up, so nothing is flipped. uScreenSize must be in the same pixels as
// aPosition and not zero.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;  // screen pixels, origin bottom left
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// For a glyph atlas the red value moves to alpha and the colour becomes white, so the text takes
// the vertex colour: coverage 0.5 under opaque red gives (1, 0, 0, 0.5). Other textures are simply
// tinted.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uAlphaOnly;  // glyph atlases keep coverage in red
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    if (uAlphaOnly != 0) t = vec4(1.0, 1.0, 1.0, t.r);
    fragColor = t * vColor;
}
)";

}  // namespace df::shaders
