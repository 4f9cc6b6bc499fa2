/*
 * GLSL for three passes: the depth pass fills the sun's map, which has to happen before the mesh
 * pass compares against it, and the sky covers the rest. Within a pair, each `in` of the fragment
 * source needs an `out` of the same name and type in the vertex source. Uniforms are looked up by
 * these names in uniforms.cpp, so a rename must be made in both places. In the mesh vertex source,
 * aTile.x above 0 replaces the mesh's uv with repeats per unit of mesh space: at 0.5, a level face
 * 4 units wide shows the picture twice across.
 */
#include "engine/render/shaders.h"

namespace engine::shaders {

// Colours are stored as they look on screen; light adds up in linear terms. A gamma of 2 (square
// and square root) is close enough for flat-shaded low-poly surfaces and cheap on phones.

const std::string_view meshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aTile;

uniform mat4 uViewProjection;
uniform vec3 uTileOrigin;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;

out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    mat3 m = mat3(model);
    // Dividing by the squared column lengths is the inverse transpose for rotation and scale.
    vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vNormal = normalize(m * (aNormal / max(scale2, vec3(1e-8))));
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vUv = aUv;
    if (aTile.x > 0.0) {
        // Each face takes the picture across its two own axes, in repeats from the mesh's lowest
        // corner, running left to right and upward as seen from outside (level faces: up along z).
        vec3 d = aPosition - uTileOrigin;
        vec3 a = abs(aNormal);
        if (a.x >= a.y && a.x >= a.z) vUv = vec2((aNormal.x > 0.0 ? d.z : -d.z) * aTile.z, -d.y * aTile.y);
        else if (a.z >= a.y) vUv = vec2((aNormal.z > 0.0 ? -d.x : d.x) * aTile.x, -d.y * aTile.y);
        else vUv = vec2(d.x * aTile.x, (aNormal.y > 0.0 ? -d.z : d.z) * aTile.w);
    }
    vColor = aColor;
    // Looking up the shadow a little off the surface keeps lit faces free of acne.
    vShadow = uShadowMatrix * vec4(world.xyz + vNormal * uShadowNormalOffset, 1.0);
    gl_Position = uViewProjection * world;
}
)";

const std::string_view meshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;

uniform sampler2D uPicture;
uniform sampler2DShadow uShadowMap;
uniform int uLit;
uniform vec3 uCameraPosition;

uniform vec3 uSunDirection;   // toward the sun
uniform vec3 uSunColor;       // linear, intensity applied
uniform int uShadowOn;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform vec3 uAmbient;        // linear

uniform int uSpotCount;
uniform vec3 uSpotPosition[4];
uniform vec3 uSpotDirection[4];
uniform vec3 uSpotColor[4];
uniform vec3 uSpotShape[4];   // cos outer, cos inner, range

uniform int uFogMode;         // 0 off, 1 linear, 2 exponential squared
uniform vec3 uFogColor;
uniform vec3 uFog;            // start, end, density

layout(location = 0) out vec4 fragColor;

float sunVisibility() {
    if (uShadowOn == 0) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Four filtered taps: sixteen texels of comparisons, a soft edge about two texels wide.
    float sum = 0.0;
    sum += texture(uShadowMap, vec3(p.xy + vec2(-0.75, -0.75) * uShadowTexel, p.z));
    sum += texture(uShadowMap, vec3(p.xy + vec2( 0.75, -0.75) * uShadowTexel, p.z));
    sum += texture(uShadowMap, vec3(p.xy + vec2(-0.75,  0.75) * uShadowTexel, p.z));
    sum += texture(uShadowMap, vec3(p.xy + vec2( 0.75,  0.75) * uShadowTexel, p.z));
    // Shadows fade out toward the edge of the shadowed area instead of stopping on a line.
    vec2 edge = min(p.xy, 1.0 - p.xy);
    float fade = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0);
    return mix(1.0, sum * 0.25, fade);
}

float fogAmount(float distance) {
    if (uFogMode == 1) return clamp((distance - uFog.x) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);
    if (uFogMode == 2) {
        float d = uFog.z * distance;
        return 1.0 - exp(-d * d);
    }
    return 0.0;
}

void main() {
    vec4 base = vColor * texture(uPicture, vUv);
    vec3 albedo = base.rgb * base.rgb;
    vec3 color = albedo;
    if (uLit != 0) {
        vec3 n = normalize(vNormal);
        // Faces turned to the sky get more of it than faces turned to the ground.
        vec3 light = uAmbient * (0.7 + 0.3 * n.y);
        float facing = max(dot(n, uSunDirection), 0.0);
        float shade = mix(1.0, sunVisibility(), uShadowStrength);
        light *= mix(1.0 - 0.45 * uShadowStrength, 1.0, shade);
        light += uSunColor * facing * shade;
        for (int i = 0; i < 4; ++i) {
            if (i >= uSpotCount) break;
            vec3 toLight = uSpotPosition[i] - vWorld;
            float d = length(toLight);
            vec3 l = toLight / max(d, 1e-4);
            float cone = smoothstep(uSpotShape[i].x, uSpotShape[i].y, dot(-l, uSpotDirection[i]));
            float reach = clamp(1.0 - d / uSpotShape[i].z, 0.0, 1.0);
            light += uSpotColor[i] * max(dot(n, l), 0.0) * cone * reach * reach;
        }
        color = albedo * light;
    }
    vec3 shown = sqrt(color);
    shown = mix(shown, uFogColor, fogAmount(length(vWorld - uCameraPosition)));
    fragColor = vec4(shown, base.a);
}
)";

// Uses the same locations as the mesh vertex source for position and model columns, so both passes
// can read the same vertex and instance layout. The position must be computed from the same model
// matrix as there, or shadows would come apart from the objects that cast them.
const std::string_view depthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;

uniform mat4 uLightViewProjection;

void main() {
    gl_Position = uLightViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

// Empty because the depth is written without any help from the shader, and the shadow map's
// framebuffer has no colour attachment to write to.
const std::string_view depthFragment = R"(
void main() {}
)";

// Needs no vertex buffer: vertex numbers 0, 1 and 2 become (-1,-1), (3,-1) and (-1,3), one
// triangle that reaches past the frame and covers all of it. Its depth is exactly 1, so over a
// depth buffer cleared to 1 it passes a less-or-equal test but not a plain less test.
const std::string_view skyVertex = R"(
uniform vec3 uForward;  // the view direction through the middle of the frame
uniform vec3 uAcross;   // added per unit of x across the frame (-1..1)
uniform vec3 uUpward;   // added per unit of y up the frame (-1..1)

out vec3 vDirection;

void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    // Linear in the frame, so interpolating it per pixel is exact.
    vDirection = uForward + p.x * uAcross + p.y * uUpward;
    // On the far plane: drawn after opaque objects, the sky fills only what they left.
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The direction is normalized per pixel because interpolation changes its length. Choosing the
// branch by sign keeps the base of pow from going negative, where GLSL leaves the result
// undefined. Powers below 1 leave the horizon colour quickly: at up = 0.25 the mix is already
// about 0.47 of the way to uTop. The sun is a tight disc (power 900) inside a wide halo (power
// 24), together 0.92 of uSunGlow at the centre. There is no square root here, so these colours are
// screen colours.
const std::string_view skyFragment = R"(
in vec3 vDirection;

uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunDirection;
uniform vec3 uSunGlow;        // zero without a sun

layout(location = 0) out vec4 fragColor;

void main() {
    vec3 dir = normalize(vDirection);
    float up = dir.y;
    vec3 color = up >= 0.0 ? mix(uHorizon, uTop, pow(up, 0.55)) : mix(uHorizon, uBottom, pow(-up, 0.45));
    float sun = max(dot(dir, uSunDirection), 0.0);
    color += uSunGlow * (pow(sun, 900.0) * 0.8 + pow(sun, 24.0) * 0.12);
    fragColor = vec4(min(color, vec3(1.0)), 1.0);
}
)";

} // namespace engine::shaders
