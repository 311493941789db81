#include "engine/render/ShaderSources.h"

#include <stdexcept>

namespace stripes {
namespace {

// Lighting and fog shared by everything lit in the world.
#define STRIPES_WORLD_LIGHT                                                \
    "uniform vec3 uToSun;\n"                                               \
    "uniform vec3 uSunColor;\n"                                            \
    "uniform vec3 uAmbient;\n"                                             \
    "uniform vec3 uGroundAmbient;\n"                                       \
    "uniform vec3 uCamera;\n"                                              \
    "uniform vec3 uFogColor;\n"                                            \
    "uniform vec2 uFog;\n"                                                 \
    "vec3 sunlit(vec3 albedo, vec3 n) {\n"                                 \
    "    float diffuse = max(dot(n, uToSun), 0.0);\n"                      \
    "    vec3 ambient = mix(uGroundAmbient, uAmbient, n.y * 0.5 + 0.5);\n" \
    "    return albedo * (ambient + uSunColor * diffuse);\n"               \
    "}\n"                                                                  \
    "float fogAmount(vec3 world) {\n"                                      \
    "    return smoothstep(uFog.x, uFog.y, length(world - uCamera));\n"    \
    "}\n"

// Meshes drawn many at once: each instance brings its model matrix and tint.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec3 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec4 aTint;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    mat3 m = mat3(model);
    // The cofactor matrix carries normals through any scale (the inverse transpose, up to
    // its length).
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vNormal = cofactor * aNormal;
    vWorld = world.xyz;
    vUv = aUv;
    vColor = vec4(aColor, 1.0) * aTint;
    gl_Position = uViewProj * world;
}
)";

const char* kLitFragment = STRIPES_WORLD_LIGHT R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 albedo = texture(uTexture, vUv) * vColor;
    vec3 color = sunlit(albedo.rgb, normalize(vNormal));
    fragColor = vec4(mix(color, uFogColor, fogAmount(vWorld)), 1.0);
}
)";

// Soft round shadows: a unit quad on the ground per model, darkest under its centre.
const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec4 aTint;
uniform mat4 uViewProj;
out vec2 vLocal;
out vec3 vWorld;
out float vStrength;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vLocal = aPosition.xz;
    vWorld = world.xyz;
    vStrength = aTint.a;
    gl_Position = uViewProj * world;
}
)";

const char* kShadowFragment = R"(
in vec2 vLocal;
in vec3 vWorld;
in float vStrength;
uniform vec3 uCamera;
uniform vec2 uFog;
layout(location = 0) out vec4 fragColor;
void main() {
    float r2 = dot(vLocal, vLocal);
    float a = clamp(1.0 - r2, 0.0, 1.0);
    float fade = 1.0 - smoothstep(uFog.x, uFog.y, length(vWorld - uCamera));
    fragColor = vec4(0.0, 0.0, 0.0, a * a * vStrength * fade);
}
)";

// A water surface: a grid over the top of a swimming volume, rippled by a few travelling
// waves, reflecting the sky at grazing angles and glinting where it faces the sun.
const char* kWaterVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform float uTime;
out vec3 vWorld;
out vec3 vNormal;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec2 p = world.xz;
    float t = uTime;
    float h = 0.06 * sin(p.x * 0.9 + t * 1.3) + 0.05 * sin(p.y * 1.3 - t * 1.1)
            + 0.03 * sin((p.x + p.y) * 2.1 + t * 2.3);
    float dx = 0.054 * cos(p.x * 0.9 + t * 1.3) + 0.063 * cos((p.x + p.y) * 2.1 + t * 2.3);
    float dz = 0.065 * cos(p.y * 1.3 - t * 1.1) + 0.063 * cos((p.x + p.y) * 2.1 + t * 2.3);
    world.y += h;
    vWorld = world.xyz;
    vNormal = normalize(vec3(-dx, 1.0, -dz));
    gl_Position = uViewProj * world;
}
)";

const char* kWaterFragment = STRIPES_WORLD_LIGHT R"(
in vec3 vWorld;
in vec3 vNormal;
uniform vec3 uWaterColor;
uniform float uOpacity;
uniform float uTime;
layout(location = 0) out vec4 fragColor;
void main() {
    vec2 p = vWorld.xz;
    // Fine ripples that only bend the light.
    vec3 n = normalize(vNormal + 0.08 * vec3(sin(p.x * 7.0 + uTime * 3.0), 0.0,
                                             cos(p.y * 6.0 - uTime * 2.6)));
    vec3 toEye = normalize(uCamera - vWorld);
    float facing = clamp(dot(n, toEye), 0.0, 1.0);
    float fresnel = pow(1.0 - facing, 3.0);
    vec3 base = sunlit(uWaterColor, n);
    vec3 color = mix(base, uFogColor, fresnel * 0.7);
    float glint = pow(max(dot(reflect(-uToSun, n), toEye), 0.0), 80.0);
    color += uSunColor * glint * 0.9;
    float alpha = mix(uOpacity, 1.0, fresnel);
    fragColor = vec4(mix(color, uFogColor, fogAmount(vWorld)), alpha);
}
)";

// The sky behind everything: one triangle over the screen, coloured by the view direction.
// The sky behind everything: one triangle over the screen at the far plane, drawn after the
// opaque world so only the pixels nothing covers pay for it. The view ray is linear across
// the screen, so the vertices work it out and the pixels only normalise it.
const char* kSkyVertex = R"(
uniform mat3 uEyeToWorld;
uniform vec2 uTanHalfFov;
out vec3 vRay;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vRay = uEyeToWorld * vec3(p * uTanHalfFov, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(
in vec3 vRay;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 dir = normalize(vRay);
    float up = dir.y;
    vec3 color = up >= 0.0 ? mix(uHorizon, uZenith, pow(clamp(up, 0.0, 1.0), 0.55))
                           : mix(uHorizon, uGround, clamp(-up * 5.0, 0.0, 1.0));
    float s = max(dot(dir, uToSun), 0.0);
    color += uSunColor * (pow(s, 900.0) * 2.0 + pow(s, 12.0) * 0.22);
    fragColor = vec4(color, 1.0);
}
)";

// The UI: textured quads, distance-field text and smooth shapes, by the vertex's mode.
const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Modes (vShape.x): 0 texture, 1 text (atlas texels of distance per unit of the field
// vShape.y, the field's value on the outline vShape.z), 2 disc, 3 ring (inner radius vShape.y), 4
// rounded rectangle (half size vShape.yz, corner radius vShape.w, uv in pixels from the centre), 5
// texture cut to the disc of radius vShape.w around vShape.yz (in uvs).
const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
float edge(float d) {
    float w = max(fwidth(d), 1e-4);
    return clamp(0.5 - d / w, 0.0, 1.0);
}
// Distance-field text, read from the atlas' full-size level alone: its smaller levels average
// thin strokes and dots away. How many texels a screen pixel spans turns the field into
// pixels of distance, so the outline gets one pixel of edge at any size; one tap at the
// pixel's centre leaves the ink the font gives (four across the pixel measured no better).
float fieldInk(vec2 uv, float texelsPerUnit, float onEdge) {
    vec2 texels = vec2(textureSize(uTexture, 0));
    float perPixel = max(length(dFdx(uv) * texels), length(dFdy(uv) * texels));
    float toPixels = texelsPerUnit / max(perPixel, 1e-4);
    return clamp((textureLod(uTexture, uv, 0.0).r - onEdge) * toPixels + 0.5, 0.0, 1.0);
}
void main() {
    float mode = vShape.x;
    if (mode < 0.5) {
        fragColor = texture(uTexture, vUv) * vColor;
    } else if (mode < 1.5) {
        fragColor = vec4(vColor.rgb, vColor.a * fieldInk(vUv, vShape.y, vShape.z));
    } else if (mode < 2.5) {
        fragColor = vec4(vColor.rgb, vColor.a * edge(length(vUv) - 1.0));
    } else if (mode < 3.5) {
        float r = length(vUv);
        float a = edge(r - 1.0) * (1.0 - edge(r - vShape.y));
        fragColor = vec4(vColor.rgb, vColor.a * a);
    } else if (mode < 4.5) {
        vec2 q = abs(vUv) - vShape.yz + vShape.w;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.w;
        fragColor = vec4(vColor.rgb, vColor.a * edge(d));
    } else {
        vec2 c = (vUv - vShape.yz) / vShape.w;
        vec4 t = texture(uTexture, vUv) * vColor;
        fragColor = vec4(t.rgb, t.a * edge(length(c) - 1.0));
    }
}
)";

// The debug overlay's draw lists.
const char* kImguiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

const char* kImguiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

#undef STRIPES_WORLD_LIGHT

}  // namespace

const std::vector<ShaderSource>& shaderSources() {
    static const std::vector<ShaderSource> all = {
        {"lit", kLitVertex, kLitFragment},       {"shadow", kShadowVertex, kShadowFragment},
        {"water", kWaterVertex, kWaterFragment}, {"sky", kSkyVertex, kSkyFragment},
        {"ui", kUiVertex, kUiFragment},          {"imgui", kImguiVertex, kImguiFragment},
    };
    return all;
}

const ShaderSource& shaderSource(std::string_view name) {
    for (const ShaderSource& s : shaderSources()) {
        if (name == s.name)
            return s;
    }
    throw std::out_of_range("no shader program named " + std::string(name));
}

std::string withVersion(std::string_view body, GlslDialect dialect) {
    std::string out = dialect == GlslDialect::Es300
                          ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                          : "#version 330 core\n";
    out += body;
    return out;
}

}  // namespace stripes
