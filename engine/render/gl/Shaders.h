#pragma once

namespace engine::shaders {

// GLSL ES 3.00, written once for phones and the desktop (Mesa gives the desktop an ES
// context too).

// Lit surfaces: per-instance model matrices (attributes 4..7), up to 8 lights, triplanar
// procedural patterns in world space, dark ambient, linear distance fog.
inline constexpr const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(aModel) * aNormal;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kLitFragment = R"(#version 300 es
precision highp float;
precision mediump sampler2DArray;
const int kMaxLights = 8;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uEye;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFog;  // start, end
uniform int uLightCount;
uniform int uLightType[kMaxLights];  // 0 spot, 1 point, 2 directional
uniform vec3 uLightPosition[kMaxLights];
uniform vec3 uLightDirection[kMaxLights];
uniform vec3 uLightColor[kMaxLights];
uniform vec3 uLightShape[kMaxLights];  // range, inner cosine, outer cosine
uniform vec4 uBaseColor;
uniform vec3 uEmissive;
uniform int uPattern;  // 0 none, else layer + 1
uniform float uPatternScale;
uniform float uVertexColors;
uniform sampler2DArray uPatterns;
out vec4 fragColor;

float pattern(vec3 n) {
  if (uPattern == 0) return 1.0;
  vec3 p = vWorld * uPatternScale;
  vec3 w = pow(abs(n), vec3(4.0));
  w /= (w.x + w.y + w.z + 1e-5);
  float layer = float(uPattern - 1);
  float x = texture(uPatterns, vec3(p.zy, layer)).r;
  float y = texture(uPatterns, vec3(p.xz, layer)).r;
  float z = texture(uPatterns, vec3(p.xy, layer)).r;
  return x * w.x + y * w.y + z * w.z;
}

void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 albedo = uBaseColor.rgb * pattern(n);
  if (uVertexColors > 0.5) albedo *= vColor.rgb;
  vec3 toEye = normalize(uEye - vWorld);
  vec3 light = uAmbient;
  for (int i = 0; i < kMaxLights; ++i) {
    if (i >= uLightCount) break;
    vec3 l;
    float reach = 1.0;
    if (uLightType[i] == 2) {
      l = -uLightDirection[i];
    } else {
      vec3 toLight = uLightPosition[i] - vWorld;
      float d = length(toLight);
      l = toLight / max(d, 1e-4);
      float r = d / uLightShape[i].x;
      // Smoothly to nothing at range, brighter close up.
      float window = clamp(1.0 - r * r, 0.0, 1.0);
      reach = window * window / (1.0 + 0.02 * d * d);
      if (uLightType[i] == 0) {
        float along = dot(-l, uLightDirection[i]);
        reach *= smoothstep(uLightShape[i].z, uLightShape[i].y, along);
      }
    }
    float diffuse = max(dot(n, l), 0.0);
    float specular = pow(max(dot(n, normalize(l + toEye)), 0.0), 24.0) * 0.12;
    light += uLightColor[i] * (diffuse + specular * step(0.0, diffuse)) * reach;
  }
  vec3 color = albedo * light + uEmissive;
  float fog = clamp((length(uEye - vWorld) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
  fragColor = vec4(mix(color, uFogColor, fog), 1.0);
}
)";

// The offscreen 3D view onto the window, with the brightness setting and a touch of
// dithering so dark gradients do not band.
inline constexpr const char* kPostVertex = R"(#version 300 es
out vec2 vUv;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kPostFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uScene;
uniform float uBrightness;
out vec4 fragColor;
void main() {
  vec3 color = texture(uScene, vUv).rgb * uBrightness;
  float noise = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453);
  fragColor = vec4(color + (noise - 0.5) / 255.0, 1.0);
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
