#pragma once

namespace engine::shaders {

// GLSL ES 3.00, written once for phones and the desktop (Mesa gives the desktop an ES
// context too).
//
// The lit and final passes' fragment shaders shade at SHADING precision, defined before
// them: mediump on a GPU, which a phone's runs at twice the rate, and highp on a software
// rasterizer (Mesa's llvmpipe), which turns every mediump value into a half float and back
// in software and so runs mediump at well under half the speed of highp.

// Lit surfaces: per-instance model matrices (attributes 4..7), each draw lit by its own few
// lights (at most 8), the torch's shadow map, the materials' pictures in world space,
// dark ambient; light adds up in linear terms and is tone-mapped (it nears white but never
// reaches it) and gamma-encoded before the distance fog, which is the clear colour's blend.
// Positions stay highp; colours and the lighting terms are at SHADING precision.
//
// Built with "#version 300 es" and "#define SKINNED n" before it. Skinned bodies (1) move
// each vertex by its four bones' matrices (the palette, in the instance's frame) by their
// weights before the instance's model matrix. Thirty-two bones fill 128 of the 256 uniform
// vectors every GLES 3.0 vertex stage has. The weights and bone numbers are mediump (exact
// for whole numbers below 2048).
inline constexpr const char* kLitVertexBody = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
#if SKINNED
const int kMaxBones = 32;
layout(location = 8) in mediump vec4 aJoints;
layout(location = 9) in mediump vec4 aWeights;
uniform mat4 uBones[kMaxBones];
#endif
out highp vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out highp vec4 vShadow;
void main() {
#if SKINNED
  mat4 skin = uBones[int(aJoints.x)] * aWeights.x + uBones[int(aJoints.y)] * aWeights.y +
              uBones[int(aJoints.z)] * aWeights.z + uBones[int(aJoints.w)] * aWeights.w;
  mat4 model = aModel * skin;
#else
  mat4 model = aModel;
#endif
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(model) * aNormal;
  vColor = aColor;
  // Looked up a little off the surface, along its normal, so it does not shadow itself.
  vShadow = uShadowMatrix * vec4(world.xyz + normalize(vNormal) * 0.04, 1.0);
  gl_Position = uViewProjection * world;
}
)";

// Built with "#version 300 es", "#define SHADING p" and "#define SHADOW_TAPS n" before it:
// 0 (no shadow map), 1 or 4 taps.
inline constexpr const char* kLitFragmentBody = R"(precision SHADING float;
precision mediump sampler2DArray;
precision mediump sampler2DShadow;
const int kMaxLights = 8;
in highp vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in highp vec4 vShadow;
uniform highp vec3 uEye;
uniform vec3 uAmbient;  // linear, as are every colour below
uniform vec3 uFogColor;  // as shown
uniform vec2 uFog;  // start, end
uniform int uLightCount;
uniform int uLightType[kMaxLights];  // 0 spot, 1 point, 2 directional
uniform highp vec3 uLightPosition[kMaxLights];
uniform vec3 uLightDirection[kMaxLights];
uniform vec3 uLightColor[kMaxLights];
uniform vec3 uLightShape[kMaxLights];  // range, inner cosine, outer cosine
uniform int uShadowLight;  // which of this draw's lights the shadow map belongs to, -1 none
uniform vec2 uShadowTexel;
uniform sampler2DShadow uShadowMap;
uniform vec4 uBaseColor;
uniform vec3 uEmissive;
uniform int uPattern;  // 0 none, else layer + 1
uniform float uPatternScale;
uniform float uVertexColors;
uniform float uOpacity;
uniform sampler2DArray uPatterns;
out vec4 fragColor;

// The surface's picture, laid along the axis the surface faces most (one lookup): its
// bumps tip the normal, its grain darkens the colour, its gloss sets the highlight.
struct Surface {
  vec3 normal;
  float grain;
  float gloss;
};

Surface surface(vec3 n) {
  if (uPattern == 0) return Surface(n, 1.0, 0.3);
  highp vec3 p = vWorld * uPatternScale;
  vec3 a = abs(n);
  highp vec2 uv;
  vec3 t;
  vec3 b;
  if (a.x >= a.y && a.x >= a.z) {
    uv = p.zy;
    t = vec3(0.0, 0.0, sign(n.x));
    b = vec3(0.0, 1.0, 0.0);
  } else if (a.y >= a.z) {
    uv = p.xz;
    t = vec3(1.0, 0.0, 0.0);
    b = vec3(0.0, 0.0, sign(n.y));
  } else {
    uv = p.xy;
    t = vec3(-sign(n.z), 0.0, 0.0);
    b = vec3(0.0, 1.0, 0.0);
  }
  vec4 texel = texture(uPatterns, vec3(uv, float(uPattern - 1)));
  vec2 bump = texel.rg * 2.0 - 1.0;
  return Surface(normalize(n + t * bump.x - b * bump.y), texel.b * texel.b, texel.a);
}

float lit() {
#if SHADOW_TAPS > 0
  if (vShadow.w <= 0.0) return 1.0;
  highp vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
#if SHADOW_TAPS == 1
  return texture(uShadowMap, p);
#else
  // Four taps of the hardware's 2 x 2 comparison on a rotated grid: a soft rim of 4 texels.
  float sum = texture(uShadowMap, p + vec3(vec2(-0.5, -1.5) * uShadowTexel, 0.0));
  sum += texture(uShadowMap, p + vec3(vec2(1.5, -0.5) * uShadowTexel, 0.0));
  sum += texture(uShadowMap, p + vec3(vec2(0.5, 1.5) * uShadowTexel, 0.0));
  sum += texture(uShadowMap, p + vec3(vec2(-1.5, 0.5) * uShadowTexel, 0.0));
  return sum * 0.25;
#endif
#else
  return 1.0;
#endif
}

void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  Surface look = surface(n);
  n = look.normal;
  vec3 albedo = uBaseColor.rgb * look.grain;
  if (uVertexColors > 0.5) albedo *= vColor.rgb * vColor.rgb;
  highp vec3 toEyeFar = uEye - vWorld;
  vec3 toEye = normalize(toEyeFar);
  vec3 light = uAmbient;
  // Once, outside the loop: a software GPU runs a loop's lookups for every light.
  float shadowed = lit();
  for (int i = 0; i < kMaxLights; ++i) {
    if (i >= uLightCount) break;
    vec3 l;
    float reach = 1.0;
    if (uLightType[i] == 2) {
      l = -uLightDirection[i];
    } else {
      highp vec3 toLight = uLightPosition[i] - vWorld;
      highp float d = length(toLight);
      l = vec3(toLight / max(d, 1e-4));
      float r = float(d / uLightShape[i].x);
      // Smoothly to nothing at range, brighter close up.
      float window = clamp(1.0 - r * r, 0.0, 1.0);
      reach = window * window / (1.0 + float(0.02 * d * d));
      if (uLightType[i] == 0) {
        float along = dot(-l, uLightDirection[i]);
        reach *= smoothstep(uLightShape[i].z, uLightShape[i].y, along);
      }
    }
    float diffuse = max(dot(n, l), 0.0);
    if (diffuse <= 0.0 || reach <= 0.0) continue;
    if (i == uShadowLight) reach *= shadowed;
    float specular = pow(max(dot(n, normalize(l + toEye)), 0.0), 8.0 + 40.0 * look.gloss) * look.gloss * 0.35;
    light += uLightColor[i] * (diffuse + specular) * reach;
  }
  vec3 color = albedo * light + uEmissive;
  // The tone curve is 1 - 1/e^x with e^x cut to its first four terms, and the gamma of 2.2
  // a blend of a square and a fourth root: both within a few hundredths of the exact curves,
  // without the exponentials and powers that cost a software GPU (and a phone's) more than
  // a light. The curve's white lies a little below the screen's, so a torch held to a white
  // wall leaves a hotspot that still shows its grain rather than a blown-out disc.
  vec3 grow = 1.0 + color * (1.0 + color * (0.5 + color * (1.0 / 6.0)));
  vec3 root = sqrt(1.0 - 1.0 / grow);
  vec3 shown = (0.818 * root + 0.182 * sqrt(root)) * 0.95;
  float fog = clamp(float((length(toEyeFar) - uFog.x) / max(uFog.y - uFog.x, 1e-3)), 0.0, 1.0);
  fragColor = vec4(mix(shown, uFogColor, fog), uOpacity);
}
)";

// Depth from the torch's point of view, for its shadow map. Built with "#version 300 es" and
// "#define SKINNED n" before it, as the lit vertex stage: a skinned body's vertices are moved by
// their bones.
inline constexpr const char* kShadowVertexBody = R"(layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProjection;
#if SKINNED
const int kMaxBones = 32;
layout(location = 8) in mediump vec4 aJoints;
layout(location = 9) in mediump vec4 aWeights;
uniform mat4 uBones[kMaxBones];
#endif
void main() {
#if SKINNED
  mat4 skin = uBones[int(aJoints.x)] * aWeights.x + uBones[int(aJoints.y)] * aWeights.y +
              uBones[int(aJoints.z)] * aWeights.z + uBones[int(aJoints.w)] * aWeights.w;
  gl_Position = uViewProjection * (aModel * skin * vec4(aPosition, 1.0));
#else
  gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0));
#endif
}
)";

inline constexpr const char* kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// The offscreen 3D view onto the window (scaled up from the render scale), with the
// brightness setting and a touch of dithering so dark gradients do not band; with the post
// effects on, a vignette that closes the corners in and a moving film grain, strongest in
// the dark where it hides the banding best (and dithers in its stead).
//
// This pass shades every pixel of the screen, so it does as little per pixel as it can. The
// screen is drawn as a grid of kPostColumns x kPostRows cells (6 vertices each, from
// gl_VertexID alone, no buffers), and the vignette is worked out at the grid's corners and
// interpolated: it changes slowly enough that the cells do not show.
inline constexpr int kPostColumns = 16;
inline constexpr int kPostRows = 9;

// Built with "#version 300 es", "#define SHADING p", "#define POST_EFFECTS 0 or 1" and the
// grid's "#define POST_COLUMNS" and "POST_ROWS" before it (both shaders of the pass).
inline constexpr const char* kPostVertexBody = R"(const int kColumns = POST_COLUMNS;
const int kRows = POST_ROWS;
out vec2 vUv;
out float vVignette;
void main() {
  int cell = gl_VertexID / 6;
  int corner = gl_VertexID - cell * 6;
  // Two triangles a cell: corners (0,0) (1,0) (1,1) and (0,0) (1,1) (0,1).
  vec2 at = corner == 0 || corner == 3 ? vec2(0.0) : corner == 1 ? vec2(1.0, 0.0) : corner == 5 ? vec2(0.0, 1.0) : vec2(1.0);
  vec2 uv = (vec2(float(cell - (cell / kColumns) * kColumns), float(cell / kColumns)) + at) / vec2(float(kColumns), float(kRows));
  vUv = uv;
#if POST_EFFECTS
  vec2 off = (uv - 0.5) * vec2(1.2, 1.0);
  vVignette = 1.0 - smoothstep(0.25, 0.75, dot(off, off) * 1.6) * 0.75;
#else
  vVignette = 1.0;
#endif
  gl_Position = vec4(uv * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kPostFragmentBody = R"(precision SHADING float;
in vec2 vUv;
in float vVignette;
uniform sampler2D uScene;
uniform float uBrightness;
uniform highp vec2 uGrainOffset;
out vec4 fragColor;
// Interleaved gradient noise: a 0..1 value per pixel that looks random, from a dot product
// and two fractions (a sine-based hash would cost more than the rest of the pass).
float noise(highp vec2 p) { return fract(52.9829189 * fract(dot(p, vec2(0.06711056, 0.00583715)))); }
void main() {
  vec3 color = texture(uScene, vUv).rgb * uBrightness;
#if POST_EFFECTS
  color *= vVignette;
  float grain = noise(gl_FragCoord.xy + uGrainOffset) - 0.5;
  color += grain * mix(0.05, 0.015, clamp(dot(color, vec3(0.333)), 0.0, 1.0));
#else
  color += (noise(gl_FragCoord.xy) - 0.5) / 255.0;
#endif
  fragColor = vec4(color, 1.0);
}
)";

// The effects (EffectsDrawList): colours worked out on the CPU, each piece faded out
// towards its rim (uv of length 1), blended over the 3D view premultiplied, so a piece that
// covers nothing (a glow) adds its light.
inline constexpr const char* kEffectVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aCover;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out float vCover;
void main() {
  vUv = aUv;
  vColor = aColor;
  vCover = aCover;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Built with "#version 300 es" and "#define SHADING p" before it.
inline constexpr const char* kEffectFragmentBody = R"(precision SHADING float;
in vec2 vUv;
in vec4 vColor;
in float vCover;
out vec4 fragColor;
void main() {
  float shows = vColor.a * (1.0 - smoothstep(0.5, 1.0, length(vUv)));
  fragColor = vec4(vColor.rgb * shows, shows * vCover);
}
)";

// User interface: pixels to clip space; sprites tinted, glyphs as coverage.
inline constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uGlyphs;
out vec4 fragColor;
void main() {
  vec4 texel = texture(uTexture, vUv);
  fragColor = uGlyphs == 1 ? vec4(vColor.rgb, vColor.a * texel.r) : texel * vColor;
}
)";

inline constexpr const char* kLineVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kLineFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace engine::shaders
