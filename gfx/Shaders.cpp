#include "gfx/Shaders.h"

namespace df::shaders {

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

const char* const kToonFragment = R"(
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
uniform sampler2D uBumpMap;
uniform vec4 uBumpST;
uniform int uHasBump;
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

void main() {
    vec4 albedo = uColor * texture(uMainTex, vUv) * vColor;
    vec3 n = normalize(vNormal);
    if (uHasBump != 0) n = Bumped(n);
    float ndl = dot(n, uToLight) * 0.5 + 0.5;
    float half_ = max(uRampSmooth, 0.0001) * 0.5;
    float ramp = smoothstep(uRampThreshold - half_, uRampThreshold + half_, ndl);
    vec3 shade = mix(uShadowColor.rgb, vec3(1.0), ramp);
    vec3 rgb = albedo.rgb * (uLightColor * shade + uAmbient);
    fragColor = vec4(rgb, albedo.a);
}
)";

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
