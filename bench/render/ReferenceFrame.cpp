/*
 * Draws one lit, fogged view of a world into an offscreen colour and depth target, then copies it
 * to the window with a single full-screen triangle. The constructor builds both shader programs
 * and the texture array up front; meshes and the target are made when render first needs them. In
 * render, the scene list is rebuilt from the world, instance matrices and light uniforms are
 * uploaded, and each batch is drawn through its cached GpuMesh. All GL names live in State, which
 * the destructor empties by hand.
 */
#include "bench/render/ReferenceFrame.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/World.h"
#include "engine/render/MaterialTextures.h"
#include "engine/render/SceneDrawList.h"

namespace bench {

namespace {

// A mat4 attribute takes four consecutive locations, one per column, so the model matrix fills 4
// to 7. This must match the layout of aModel in kVertex.
constexpr GLuint kInstanceLocation = 4;

constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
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

// Light types are 0 for spot, 1 for point and 2 for directional; uLightShape holds range, inner
// cosine and outer cosine. Reach fades to exactly zero at the range: with range 6 and distance 3,
// r is 0.5, the window 0.75, and reach 0.5625 / 1.18, about 0.48. The surface picture is sampled
// along three world axes, weighted by the normal, so no mesh needs texture coordinates. kMaxLights
// has to agree with SceneDrawList::kMaxLights, which sizes the arrays that render uploads.
constexpr const char* kFragment = R"(#version 300 es
precision highp float;
precision mediump sampler2DArray;
const int kMaxLights = 8;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uEye;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform int uLightCount;
uniform int uLightType[kMaxLights];
uniform vec3 uLightPosition[kMaxLights];
uniform vec3 uLightDirection[kMaxLights];
uniform vec3 uLightColor[kMaxLights];
uniform vec3 uLightShape[kMaxLights];
uniform vec4 uBaseColor;
uniform vec3 uEmissive;
uniform int uPattern;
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
  float x = texture(uPatterns, vec3(p.zy, layer)).b;
  float y = texture(uPatterns, vec3(p.xz, layer)).b;
  float z = texture(uPatterns, vec3(p.xy, layer)).b;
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

// Needs no vertex buffer: vertex ids 0, 1 and 2 give corners (0,0), (2,0) and (0,2), hence
// positions (-1,-1), (3,-1) and (-1,3). That one triangle covers the whole window, and vUv runs
// from 0 to 1 across the visible part.
constexpr const char* kCopyVertex = R"(#version 300 es
out vec2 vUv;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The noise depends on the pixel's position alone, so the pattern stays still between frames. It
// shifts a colour by at most half of one 8-bit step either way, which breaks up bands in smooth
// gradients.
constexpr const char* kCopyFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() {
  vec3 color = texture(uScene, vUv).rgb;
  float noise = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453);
  fragColor = vec4(color + (noise - 0.5) / 255.0, 1.0);
}
)";

// Compiles both stages and links them. A compile error goes to stderr and does not stop the
// function: the program's id is returned either way.
GLuint program(const char* vertex, const char* fragment) {
  const GLuint id = glCreateProgram();
  for (auto [kind, source] : {std::pair{GL_VERTEX_SHADER, vertex}, std::pair{GL_FRAGMENT_SHADER, fragment}}) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
      std::array<char, 2048> text{};
      glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
      std::fprintf(stderr, "[bench] the reference frame's shader does not compile: %s\n", text.data());
    }
    glAttachShader(id, shader);
    // The shader is still attached, so this only marks it for deletion; GL frees it once the
    // program is deleted.
    glDeleteShader(shader);
  }
  glLinkProgram(id);
  return id;
}

// One mesh's buffers, shared by all its submeshes. ranges and strips run in parallel, both indexed
// by submesh number.
struct GpuMesh {
  engine::MeshPtr source;  // held, so the key below stays this mesh's
  GLuint vao = 0, vertices = 0, indices = 0;
  std::vector<std::pair<GLsizei, GLsizei>> ranges;  // first index, count
  std::vector<bool> strips;
};

// The interleaved layout of the vertex buffer: 12 floats, 48 bytes, with the colour at byte 32.
// The attribute pointers in gpuMesh take their offsets from it. uv is filled with zeros and bound
// to no attribute.
struct Vertex {
  float position[3];
  float normal[3];
  float uv[2];
  float color[4];
};

}  // namespace

// A framebuffer of 0 means that no target exists yet. Entries in meshes are added by gpuMesh and
// stay until the destructor, so each mesh drawn is kept alive that long.
struct ReferenceFrame::State {
  engine::MaterialTextures surfaces;
  engine::SceneDrawList scene;
  GLuint lit = 0, copy = 0;
  GLuint patterns = 0, instances = 0, emptyVao = 0;
  GLuint framebuffer = 0, color = 0, depth = 0;
  int width = 0, height = 0;
  std::unordered_map<const engine::Mesh*, GpuMesh> meshes;

  GpuMesh& gpuMesh(const engine::MeshPtr& mesh);
  void ensureTarget(int w, int h);
};

ReferenceFrame::ReferenceFrame(engine::Log& log, const std::filesystem::path& textureFolder)
    : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.surfaces = engine::MaterialTextures::load(textureFolder, log);
  s.lit = program(kVertex, kFragment);
  s.copy = program(kCopyVertex, kCopyFragment);
  glGenTextures(1, &s.patterns);
  glBindTexture(GL_TEXTURE_2D_ARRAY, s.patterns);
  glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, s.surfaces.size, s.surfaces.size, engine::MaterialTextures::kLayers,
               0, GL_RGBA, GL_UNSIGNED_BYTE, s.surfaces.rgba.data());
  // The minifying filter set below reads mip levels, so the texture would be incomplete without
  // them. Wrapping stays at GL's default, repeat, which lets the shader use world positions far
  // outside 0 to 1 as coordinates.
  glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glGenBuffers(1, &s.instances);
  // Has no attribute enabled, for the copy pass, whose vertices come from gl_VertexID.
  glGenVertexArrays(1, &s.emptyVao);
}

ReferenceFrame::~ReferenceFrame() {
  State& s = *state_;
  for (auto& [key, gpu] : s.meshes) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vertices);
    glDeleteBuffers(1, &gpu.indices);
  }
  glDeleteProgram(s.lit);
  glDeleteProgram(s.copy);
  glDeleteTextures(1, &s.patterns);
  glDeleteBuffers(1, &s.instances);
  glDeleteVertexArrays(1, &s.emptyVao);
  if (s.framebuffer != 0) {
    glDeleteFramebuffers(1, &s.framebuffer);
    glDeleteTextures(1, &s.color);
    glDeleteRenderbuffers(1, &s.depth);
  }
}

// Returns the cached buffers of a mesh, uploading them at first sight. The upload happens once per
// address, so a mesh must keep its contents after its first draw. The reference stays valid when
// later meshes are added, since unordered_map does not move its elements.
GpuMesh& ReferenceFrame::State::gpuMesh(const engine::MeshPtr& mesh) {
  auto found = meshes.find(mesh.get());
  if (found != meshes.end()) return found->second;
  GpuMesh gpu;
  gpu.source = mesh;
  std::vector<Vertex> vertices(mesh->positions.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const engine::Vec3 p = mesh->positions[i];
    // A mesh without normals gets straight up, and one without colours the default Color. Arrays
    // that are present need an entry for every position.
    const engine::Vec3 n = mesh->normals.empty() ? engine::Vec3(0.0f, 1.0f, 0.0f) : mesh->normals[i];
    const engine::Color c = mesh->colors.empty() ? engine::Color{} : mesh->colors[i];
    vertices[i] = Vertex{{p.x, p.y, p.z}, {n.x, n.y, n.z}, {0.0f, 0.0f}, {c.r, c.g, c.b, c.a}};
  }
  std::vector<std::uint32_t> indices;
  for (const engine::SubMesh& sub : mesh->subMeshes) {
    // Recorded before the indices are appended, so the current size is where this submesh starts:
    // submeshes of 36 and 12 indices give (0, 36) and (36, 12). The indices are not rebased, as
    // all submeshes share one vertex array.
    gpu.ranges.emplace_back(static_cast<GLsizei>(indices.size()), static_cast<GLsizei>(sub.indices.size()));
    gpu.strips.push_back(sub.strip);
    indices.insert(indices.end(), sub.indices.begin(), sub.indices.end());
  }
  glGenVertexArrays(1, &gpu.vao);
  // Bound before the index buffer, because the element array binding is stored in the vertex array
  // object.
  glBindVertexArray(gpu.vao);
  glGenBuffers(1, &gpu.vertices);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &gpu.indices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
  // Advances the matrix once per instance instead of once per vertex. The pointers for these
  // columns are left to render, as they differ from batch to batch.
  for (GLuint column = 0; column < 4; ++column) {
    glEnableVertexAttribArray(kInstanceLocation + column);
    glVertexAttribDivisor(kInstanceLocation + column, 1);
  }
  glBindVertexArray(0);
  return meshes.emplace(mesh.get(), std::move(gpu)).first->second;
}

// Recreates the target only when the size changes. A rebuild leaves the new framebuffer bound
// while the early return binds nothing, so render binds it itself.
void ReferenceFrame::State::ensureTarget(int w, int h) {
  if (framebuffer != 0 && w == width && h == height) return;
  if (framebuffer != 0) {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &color);
    glDeleteRenderbuffers(1, &depth);
  }
  glGenTextures(1, &color);
  glBindTexture(GL_TEXTURE_2D, color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The image has a single level, and GL's default minifying filter expects mip levels, so
  // sampling it needs this setting.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  width = w;
  height = h;
}

void ReferenceFrame::render(const engine::World& world, engine::Vec2 screen) {
  State& s = *state_;
  // A screen with a zero side still gets a target of one pixel, as GL cannot render into an empty
  // attachment.
  const int width = std::max(1, static_cast<int>(screen.x));
  const int height = std::max(1, static_cast<int>(screen.y));
  s.scene.build(world, screen.x / std::max(screen.y, 1.0f), engine::SceneDrawList::kMaxLights);
  s.ensureTarget(width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
  glViewport(0, 0, width, height);
  const engine::Color fog = s.scene.fogColor();
  // Clearing to the fog colour makes empty background match geometry that is fully fogged. Without
  // a camera or batches, this is the whole picture.
  glClearColor(fog.r, fog.g, fog.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (s.scene.hasCamera() && !s.scene.batches().empty()) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    // The matrices of all batches go into one buffer, replaced each frame; a batch finds its own
    // through firstInstance.
    const auto& instances = s.scene.instances();
    glBindBuffer(GL_ARRAY_BUFFER, s.instances);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(engine::Mat4)), instances.data(),
                 GL_STREAM_DRAW);
    glUseProgram(s.lit);
    const auto at = [&](const char* name) { return glGetUniformLocation(s.lit, name); };
    const engine::Mat4 viewProjection = s.scene.projection() * s.scene.view();
    glUniformMatrix4fv(at("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(at("uEye"), 1, glm::value_ptr(s.scene.eye()));
    const engine::Color ambient = s.scene.ambient();
    glUniform3f(at("uAmbient"), ambient.r, ambient.g, ambient.b);
    glUniform3f(at("uFogColor"), fog.r, fog.g, fog.b);
    glUniform2f(at("uFog"), s.scene.fogStart(), s.scene.fogEnd());
    const auto& lights = s.scene.lights();
    // Zero-filled because all kMaxLights entries are uploaded, whatever the number of lights;
    // uLightCount stops the shader's loop early. The list must not hold more lights than these
    // arrays.
    std::array<GLint, engine::SceneDrawList::kMaxLights> types{};
    std::array<engine::Vec3, engine::SceneDrawList::kMaxLights> positions{}, directions{}, colors{}, shapes{};
    for (std::size_t i = 0; i < lights.size(); ++i) {
      // These codes must match the comparisons on uLightType in kFragment.
      types[i] = lights[i].type == engine::LightType::Spot ? 0 : lights[i].type == engine::LightType::Point ? 1 : 2;
      positions[i] = lights[i].position;
      directions[i] = lights[i].direction;
      colors[i] = lights[i].color;
      shapes[i] = engine::Vec3(lights[i].range, lights[i].innerCos, lights[i].outerCos);
    }
    const auto count = static_cast<GLsizei>(engine::SceneDrawList::kMaxLights);
    glUniform1i(at("uLightCount"), static_cast<GLint>(lights.size()));
    glUniform1iv(at("uLightType"), count, types.data());
    glUniform3fv(at("uLightPosition"), count, glm::value_ptr(positions[0]));
    glUniform3fv(at("uLightDirection"), count, glm::value_ptr(directions[0]));
    glUniform3fv(at("uLightColor"), count, glm::value_ptr(colors[0]));
    glUniform3fv(at("uLightShape"), count, glm::value_ptr(shapes[0]));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, s.patterns);
    glUniform1i(at("uPatterns"), 0);
    // Looked up once here, as a lookup by name for every batch would be wasted work.
    const GLint baseColor = at("uBaseColor");
    const GLint emissive = at("uEmissive");
    const GLint pattern = at("uPattern");
    const GLint patternScale = at("uPatternScale");
    const GLint vertexColors = at("uVertexColors");
    for (const engine::DrawBatch& batch : s.scene.batches()) {
      GpuMesh& gpu = s.gpuMesh(batch.mesh);
      const engine::Material& material = s.scene.materials()[batch.material];
      glUniform4f(baseColor, material.baseColor.r, material.baseColor.g, material.baseColor.b, 1.0f);
      glUniform3f(emissive, material.emissive.r, material.emissive.g, material.emissive.b);
      // 0 means no picture; a value n above it samples layer n - 1 of the array.
      glUniform1i(pattern, static_cast<GLint>(material.texture));
      glUniform1f(patternScale, material.textureScale);
      glUniform1f(vertexColors, material.vertexColors ? 1.0f : 0.0f);
      glBindVertexArray(gpu.vao);
      // glVertexAttribPointer captures the buffer bound at the time, and gpuMesh may just have
      // bound a new mesh's vertices, so the instance buffer is bound again for each batch.
      glBindBuffer(GL_ARRAY_BUFFER, s.instances);
      // ES 3.0 draws have no first-instance argument, so the pointers are moved instead: a batch
      // starting at instance 10 reads its columns from bytes 640, 656, 672 and 688.
      const std::size_t offset = static_cast<std::size_t>(batch.firstInstance) * sizeof(engine::Mat4);
      for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(kInstanceLocation + column, 4, GL_FLOAT, GL_FALSE, sizeof(engine::Mat4),
                              reinterpret_cast<void*>(offset + column * sizeof(engine::Vec4)));
      }
      const auto [first, indexCount] = gpu.ranges[batch.subMesh];
      // The start is passed in bytes: first index 36 becomes offset 144.
      glDrawElementsInstanced(gpu.strips[batch.subMesh] ? GL_TRIANGLE_STRIP : GL_TRIANGLES, indexCount,
                              GL_UNSIGNED_INT,
                              reinterpret_cast<void*>(static_cast<std::size_t>(first) * sizeof(std::uint32_t)),
                              static_cast<GLsizei>(batch.instanceCount));
    }
    glBindVertexArray(0);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  // The window's own depth buffer is not cleared here, so a depth test could reject the copy, and
  // culling would make it depend on the triangle's winding.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glUseProgram(s.copy);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, s.color);
  glUniform1i(glGetUniformLocation(s.copy, "uScene"), 0);
  glBindVertexArray(s.emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

}  // namespace bench
