/*
 * Draws a frame with OpenGL ES 3: the 3D world into an offscreen texture, that texture through a
 * final pass onto the screen, then the user interface over it at full size. GlRenderer forwards to
 * its State, which holds the GL object names, the draw lists and the frame's statistics. The
 * passes read their batches, instances and lights from one SceneDrawList, built at the start of
 * drawScene. GL objects are made on the first render, and again after contextLost or
 * releaseGpuObjects, so render needs a current context.
 */
#include "engine/render/gl/GlRenderer.h"

#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>

#include <time.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <unordered_map>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/DebugLines.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/EffectsDrawList.h"
#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/MaterialTextures.h"
#include "engine/render/SceneDrawList.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/UiDrawList.h"
#include "engine/mesh/SkinnedBody.h"
#include "engine/render/gl/Shaders.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Locations 0 to 3 hold a mesh's position, normal, uv and colour. An instance's matrix takes 4 to
// 7, one location a column, which is why the joints start at 8.
constexpr GLuint kInstanceLocation = 4;
// A skinned mesh's four bones and their weights a vertex (the skinned programs' inputs).
constexpr GLuint kJointsLocation = 8;
constexpr GLuint kWeightsLocation = 9;

// A linked program with its uniform locations looked up once by name. A name the program does not
// use gives -1, which is cached as well and which glUniform calls ignore, so callers can set a
// uniform that one of the builds does without. The locations belong to this id: a new program
// needs a fresh Program.
struct Program {
  GLuint id = 0;
  std::unordered_map<std::string, GLint> uniforms;
  GLint at(const char* name) {
    auto found = uniforms.find(name);
    if (found != uniforms.end()) return found->second;
    return uniforms[name] = glGetUniformLocation(id, name);
  }
};

// A failed compile is logged and the shader's name is returned all the same, so the caller gets no
// other sign of it than the link failing in turn.
GLuint compile(Log& log, GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == 0) {
    std::array<char, 2048> text{};
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    log.error("render", std::string("a shader does not compile: ") + text.data());
  }
  return shader;
}

Program link(Log& log, const char* vertex, const char* fragment) {
  Program program;
  program.id = glCreateProgram();
  const GLuint v = compile(log, GL_VERTEX_SHADER, vertex);
  const GLuint f = compile(log, GL_FRAGMENT_SHADER, fragment);
  glAttachShader(program.id, v);
  glAttachShader(program.id, f);
  glLinkProgram(program.id);
  // Deleting an attached shader only marks it: GL frees it when the program goes, so the program's
  // name is all that has to be kept.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(program.id, GL_LINK_STATUS, &ok);
  if (ok == 0) {
    std::array<char, 2048> text{};
    glGetProgramInfoLog(program.id, static_cast<GLsizei>(text.size()), nullptr, text.data());
    log.error("render", std::string("a shader program does not link: ") + text.data());
  }
  return program;
}

// A mesh in GPU buffers: interleaved position, normal, uv, colour; every sub-mesh's
// indices one after the other; a skinned mesh's joints and weights in a buffer of their own.
struct GpuMesh {
  // Weak, so the GPU copy does not keep a mesh alive. gpuMesh and the sweep in drawScene use it to
  // tell whether the uploaded mesh still exists.
  std::weak_ptr<const Mesh> source;
  GLuint vao = 0;
  GLuint vertices = 0;
  GLuint indices = 0;
  GLuint skin = 0;
  // One sub-mesh's part of the shared index buffer, counted in indices, not bytes: sub-meshes of 6
  // and 12 indices give first 0, count 6 and first 6, count 12.
  struct Range {
    GLsizei first = 0;
    GLsizei count = 0;
    bool strip = false;
  };
  std::vector<Range> ranges;
  std::size_t triangles = 0;
};

// This thread's CPU time in milliseconds: unlike the wall clock it does not run while the
// thread waits for the GPU.
double threadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Sharp floors at a glancing angle, at a fraction of the cost of the drivers' most.
constexpr GLfloat kAnisotropy = 8.0f;

// Compares whole names, one index at a time, so a longer extension name that merely contains the
// wanted one does not match.
bool hasExtension(std::string_view wanted) {
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint index = 0; index < count; ++index) {
    const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(index)));
    if (name != nullptr && wanted == name) return true;
  }
  return false;
}

// A 2D texture clamped at its edges, filled from pixels (null: contents to be drawn).
GLuint makeTexture2D(GLint internalFormat, GLenum format, int width, int height, const void* pixels, GLint filter) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Rows follow each other without padding. The glyph atlas has one byte a pixel, so under GL's
  // default alignment of 4 a width that is not a multiple of 4 would be read skewed.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
  // There is only level 0, so the filter must be one without mipmaps: with a mipmap filter the
  // texture would be incomplete and could not be sampled.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

// Float attributes of a vertex array's buffer, one after another at locations 0, 1, 2, ...:
// each its number of floats and where it lies in a vertex of stride bytes.
struct FloatAttribute {
  GLint floats;
  std::size_t offset;
};

// Works on whatever vertex array and GL_ARRAY_BUFFER are bound, so both must be bound before the
// call. The order of the list sets the locations: for the debug lines, three floats at byte 0
// become location 0 and four floats at byte 12 location 1, in a vertex of 28 bytes.
void layOutFloats(GLsizei stride, std::initializer_list<FloatAttribute> attributes) {
  GLuint location = 0;
  for (const FloatAttribute& attribute : attributes) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, attribute.floats, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(attribute.offset));
    ++location;
  }
}

// The layout gpuMesh uploads: 12 floats, 48 bytes, with the normal at byte 12, the uv at 24 and
// the colour at 32. A change here must be matched in gpuMesh's call of layOutFloats.
struct Vertex {
  float position[3];
  float normal[3];
  float uv[2];
  float color[4];
};

// Four joint bytes and four float weights, 20 bytes a vertex, kept apart from Vertex so that an
// unskinned mesh does not carry them.
struct SkinVertex {
  std::uint8_t joints[4];
  float weights[4];
};

// Frees the GL objects but leaves their names in gpu, so the caller must drop the entry
// afterwards: gpuMesh and drawScene erase it, releaseGpuObjects ends in forget.
void releaseMesh(GpuMesh& gpu) {
  glDeleteVertexArrays(1, &gpu.vao);
  glDeleteBuffers(1, &gpu.vertices);
  glDeleteBuffers(1, &gpu.indices);
  if (gpu.skin != 0) glDeleteBuffers(1, &gpu.skin);
}

// A plus of light bars with dark edges, so it reads over a lit wall and the dark alike; sized
// for a 720-pixel-high screen and scaled with it.
void addCrosshair(UiDrawList& ui, Vec2 screen) {
  // At 1080 pixels the scale is 1.5: arms of 13.5 pixels each way, bars 3 wide and a dark edge of
  // 1.5. The floor of 0.5 takes over below 360 pixels and keeps the bars one pixel wide.
  const float scale = std::max(screen.y / 720.0f, 0.5f);
  const Vec2 centre = screen * 0.5f;
  const float arm = 9.0f * scale;
  const float half = 1.0f * scale;
  const float edge = 1.0f * scale;
  const auto bar = [&](Vec2 halfSize, Color color) {
    ui.addScreenRect(UiBox{centre - halfSize, centre + halfSize}, color);
  };
  const Color dark{0.0f, 0.0f, 0.0f, 0.6f};
  const Color light{0.92f, 0.92f, 0.92f, 0.9f};
  // Both dark bars go in before the light ones. Later rectangles lie on top, so the edge of one
  // bar does not cut across the light middle of the other.
  bar({arm + edge, half + edge}, dark);
  bar({half + edge, arm + edge}, dark);
  bar({arm, half}, light);
  bar({half, arm}, light);
}

}  // namespace

// What the renderer keeps between frames. The order of the members matters: ui is built from
// sprites, glyphs and font, and members are made in the order they are declared, so those three
// must stay above it. A GL name is 0 while its object does not exist; create fills the ones of
// fixed size, the two ensure functions those that depend on a size.
struct GlRenderer::State {
  Log& log;
  std::unique_ptr<Font> font;
  MaterialTextures surfaces;
  SpriteAtlas sprites;
  GlyphAtlas glyphs;
  UiDrawList ui;
  SceneDrawList scene;
  EffectsDrawList effectsList;
  FrameStats stats;

  // True while the objects made by create exist. render calls create when it is false, and
  // releaseGpuObjects then has nothing to do.
  bool ready = false;
  // The lit surfaces' program in three builds: no shadow map, one filtered tap, four taps (a
  // branch left to run time costs a phone's GPU and a software one the work of both sides);
  // the skinned bodies' likewise.
  std::array<Program, 3> litVariants;
  std::array<Program, 3> litSkinnedVariants;
  Program* lit = nullptr;         // this frame's
  Program* litSkinned = nullptr;  // this frame's
  // The final pass in two builds: plain, and with the vignette and the grain.
  std::array<Program, 2> postVariants;
  Program uiProgram, lines, shadow, shadowSkinned, effects;
  GLuint spriteTexture = 0;
  GLuint glyphTexture = 0;
  // The atlas generation that glyphTexture holds; when the atlas reports another, uploadGlyphs
  // sends the whole of it.
  std::uint32_t glyphGeneration = ~0u;
  GLuint patternTexture = 0;
  GLuint instanceBuffer = 0;
  // A vertex array without attributes, for the final pass, which has no vertex buffer.
  GLuint emptyVao = 0;
  GLuint uiVao = 0, uiVertices = 0, uiIndices = 0;
  GLuint lineVao = 0, lineVertices = 0;
  GLuint effectVao = 0, effectVertices = 0;
  GLuint sceneFramebuffer = 0, sceneColor = 0, sceneDepth = 0;
  int sceneWidth = 0, sceneHeight = 0;
  GLuint shadowFramebuffer = 0, shadowDepth = 0;
  int shadowSize = 0;
  // Keyed by address, which a later mesh can reuse, so GpuMesh::source has to confirm that an
  // entry still fits.
  std::unordered_map<const Mesh*, GpuMesh> meshes;
  // Raised once by each drawScene; it times the sweep of unused meshes and moves the grain.
  std::uint64_t frames = 0;

  State(Log& log, std::unique_ptr<Font> loaded, MaterialTextures textures)
      : log(log), font(std::move(loaded)), surfaces(std::move(textures)), ui(sprites, glyphs, font.get(), &log) {}

  void create();
  void forget();
  void ensureSceneTarget(int width, int height);
  void ensureShadowTarget(int size);
  void drawShadowMap(const RenderQuality& quality);
  void drawBatches(Program& program, bool transparent, bool skinned, const RenderQuality& quality);
  void setSceneUniforms(Program& program, const RenderQuality& quality, bool shadowed);
  // One batch drawn with the program in use (its bones first, for a skinned body).
  void drawBatch(Program& program, const DrawBatch& batch);
  void drawEffects(World& world, const RenderQuality& quality);
  GpuMesh* gpuMesh(const MeshPtr& mesh);
  void drawScene(World& world, const RenderOptions& options, Vec2 size);
  void drawDebugLines(World& world);
  void drawUi(Vec2 size);
  void uploadGlyphs();
};

// Makes the objects whose size does not depend on the view: programs, textures, buffers and vertex
// arrays. It fills the textures from the CPU copies that State keeps, so it can run again after
// forget.
void GlRenderer::State::create() {
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string_view name = renderer != nullptr ? renderer : "";
  // A null renderer string counts as hardware. The result decides the SHADING precision and
  // whether the anisotropic filter below is considered at all.
  const bool software = name.find("llvmpipe") != std::string_view::npos || name.find("softpipe") != std::string_view::npos;
  if (software) log.info("render", "a software rasterizer: the surfaces are shaded in highp, its fastest");
  // GLSL wants #version ahead of everything else, so each header starts with it and the defines
  // and the body are added behind.
  const std::string header = std::string("#version 300 es\n#define SHADING ") + (software ? "highp" : "mediump") + "\n";
  const std::string plain = "#version 300 es\n#define SKINNED 0\n";
  const std::string skinnedHeader = "#version 300 es\n#define SKINNED 1\n";
  const std::string litVertex = plain + shaders::kLitVertexBody;
  const std::string litSkinnedVertex = skinnedHeader + shaders::kLitVertexBody;
  for (int taps : {0, 1, 4}) {
    const std::string fragment = header + "#define SHADOW_TAPS " + std::to_string(taps) + "\n" + shaders::kLitFragmentBody;
    // Taps of 0, 1 and 4 land in slots 0, 1 and 2, the order drawScene picks by. The plain and the
    // skinned program of a slot share the fragment source and differ only in the SKINNED define of
    // the vertex stage.
    const std::size_t variant = taps == 0 ? 0 : taps == 1 ? 1 : 2;
    litVariants[variant] = link(log, litVertex.c_str(), fragment.c_str());
    litSkinnedVariants[variant] = link(log, litSkinnedVertex.c_str(), fragment.c_str());
  }
  for (int effects : {0, 1}) {
    // The same defines go in front of both stages, and the grid size comes from the constants that
    // render uses for its vertex count, so shader and draw call agree.
    const std::string post = header + "#define POST_EFFECTS " + std::to_string(effects) + "\n#define POST_COLUMNS " +
                             std::to_string(shaders::kPostColumns) + "\n#define POST_ROWS " +
                             std::to_string(shaders::kPostRows) + "\n";
    postVariants[static_cast<std::size_t>(effects)] =
        link(log, (post + shaders::kPostVertexBody).c_str(), (post + shaders::kPostFragmentBody).c_str());
  }
  effects = link(log, shaders::kEffectVertex, (header + shaders::kEffectFragmentBody).c_str());
  uiProgram = link(log, shaders::kUiVertex, shaders::kUiFragment);
  lines = link(log, shaders::kLineVertex, shaders::kLineFragment);
  shadow = link(log, (plain + shaders::kShadowVertexBody).c_str(), shaders::kShadowFragment);
  shadowSkinned = link(log, (skinnedHeader + shaders::kShadowVertexBody).c_str(), shaders::kShadowFragment);

  spriteTexture =
      makeTexture2D(GL_RGBA8, GL_RGBA, sprites.width(), sprites.height(), sprites.pixels().data(), GL_LINEAR);
  glyphTexture = makeTexture2D(GL_R8, GL_RED, glyphs.width(), glyphs.height(), glyphs.pixels().data(), GL_LINEAR);
  // The whole atlas has just been sent. Noting that here lets the first uploadGlyphs send only
  // what changes from now on.
  glyphs.markUploaded();
  glyphGeneration = glyphs.generation();

  glGenTextures(1, &patternTexture);
  glBindTexture(GL_TEXTURE_2D_ARRAY, patternTexture);
  // makeTexture2D left the alignment at 1. RGBA rows are a multiple of 4 bytes at any width, so 4
  // fits here.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, surfaces.size, surfaces.size, MaterialTextures::kLayers, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, surfaces.rgba.data());
  // Has to follow the upload, since the smaller levels are made from level 0; the minifying filter
  // set next reads them.
  glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  // The floors are seen at a glancing angle: anisotropic filtering keeps their far texture
  // sharp without ringing. A software rasterizer takes twenty times as long a frame with it.
  if (!software && hasExtension("GL_EXT_texture_filter_anisotropic")) {
    GLfloat most = 1.0f;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
    // The smaller of the driver's limit and kAnisotropy: a limit of 16 gives 8, a limit of 4 stays
    // 4.
    glTexParameterf(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(most, kAnisotropy));
  }
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);

  glGenBuffers(1, &instanceBuffer);
  glGenVertexArrays(1, &emptyVao);

  glGenVertexArrays(1, &uiVao);
  glGenBuffers(1, &uiVertices);
  glGenBuffers(1, &uiIndices);
  glBindVertexArray(uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, uiVertices);
  // A vertex array remembers its index buffer, so drawUi can fill and draw from uiIndices after
  // binding uiVao alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndices);
  layOutFloats(sizeof(UiVertex),
               {{2, offsetof(UiVertex, position)}, {2, offsetof(UiVertex, uv)}, {4, offsetof(UiVertex, color)}});

  glGenVertexArrays(1, &effectVao);
  glGenBuffers(1, &effectVertices);
  glBindVertexArray(effectVao);
  glBindBuffer(GL_ARRAY_BUFFER, effectVertices);
  layOutFloats(sizeof(EffectVertex), {{3, offsetof(EffectVertex, position)}, {2, offsetof(EffectVertex, uv)},
                                      {4, offsetof(EffectVertex, color)}, {1, offsetof(EffectVertex, cover)}});

  glGenVertexArrays(1, &lineVao);
  glGenBuffers(1, &lineVertices);
  glBindVertexArray(lineVao);
  glBindBuffer(GL_ARRAY_BUFFER, lineVertices);
  layOutFloats(7 * sizeof(float), {{3, 0}, {4, 3 * sizeof(float)}});
  // Leaves no vertex array bound, so that a later index buffer binding cannot change lineVao.
  glBindVertexArray(0);
  ready = true;
}

// Zeroes the names without deleting anything, because after a lost context they no longer stand
// for objects; releaseGpuObjects deletes them first and then comes here. With ready false the next
// render runs create, and the zeroed framebuffers make the ensure functions start anew. The CPU
// side, such as the font and the atlases, stays.
void GlRenderer::State::forget() {
  litVariants = {};
  litSkinnedVariants = {};
  lit = litSkinned = nullptr;
  postVariants = {};
  uiProgram = lines = shadow = shadowSkinned = effects = Program{};
  effectVao = effectVertices = 0;
  shadowFramebuffer = shadowDepth = 0;
  shadowSize = 0;
  spriteTexture = glyphTexture = patternTexture = instanceBuffer = emptyVao = 0;
  uiVao = uiVertices = uiIndices = lineVao = lineVertices = 0;
  sceneFramebuffer = sceneColor = sceneDepth = 0;
  sceneWidth = sceneHeight = 0;
  meshes.clear();
  ready = false;
  glyphGeneration = ~0u;
}

// Keeps the offscreen view at the size asked for and remakes it only when that changes, as with a
// new window size or render scale. Its framebuffer is left bound only when it was just made, so
// the caller binds it in either case.
void GlRenderer::State::ensureSceneTarget(int width, int height) {
  if (sceneFramebuffer != 0 && width == sceneWidth && height == sceneHeight) return;
  if (sceneFramebuffer != 0) {
    glDeleteFramebuffers(1, &sceneFramebuffer);
    glDeleteTextures(1, &sceneColor);
    glDeleteRenderbuffers(1, &sceneDepth);
  }
  // The final pass stretches this texture over the screen, so linear filtering smooths a view
  // drawn at less than full size.
  sceneColor = makeTexture2D(GL_RGBA8, GL_RGBA, width, height, nullptr, GL_LINEAR);
  glGenRenderbuffers(1, &sceneDepth);
  glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &sceneFramebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    log.error("render", "the offscreen view cannot be made; the 3D view stays black");
  }
  // Recorded even when the framebuffer is incomplete, so the error is logged once for a size and
  // not again each frame.
  sceneWidth = width;
  sceneHeight = height;
}

// Works like ensureSceneTarget, for a square depth texture. The size must be above 0, which
// drawScene sees to by asking for a shadow map only when quality.shadowSize is.
void GlRenderer::State::ensureShadowTarget(int size) {
  if (shadowFramebuffer != 0 && size == shadowSize) return;
  if (shadowFramebuffer != 0) {
    glDeleteFramebuffers(1, &shadowFramebuffer);
    glDeleteTextures(1, &shadowDepth);
  }
  glGenTextures(1, &shadowDepth);
  glBindTexture(GL_TEXTURE_2D, shadowDepth);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
  // Linear filtering of a comparison: each lookup is a 2 x 2 filtered shadow test.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFramebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowDepth, 0);
  // Only depth is attached, so colour writes and reads are turned off.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    log.error("render", "the shadow map cannot be made; nothing casts a shadow");
  }
  shadowSize = size;
}

// Finds the mesh's GPU copy or makes it at the first draw. An entry counts only if its weak
// pointer still leads to this very mesh. The copy is not compared with the mesh's contents, so
// positions or indices changed in place after the upload do not reach the screen.
GpuMesh* GlRenderer::State::gpuMesh(const MeshPtr& mesh) {
  auto found = meshes.find(mesh.get());
  if (found != meshes.end()) {
    if (found->second.source.lock() == mesh) return &found->second;
    // Another mesh now lives where a freed one did.
    releaseMesh(found->second);
    meshes.erase(found);
  }
  GpuMesh gpu;
  gpu.source = mesh;
  std::vector<Vertex> vertices(mesh->positions.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    Vertex& v = vertices[i];
    const Vec3 p = mesh->positions[i];
    // Empty arrays are filled in, with a normal straight up, a uv of 0 and a default Color, so one
    // vertex layout serves every mesh. An array that is not empty needs an entry for each
    // position.
    const Vec3 n = mesh->normals.empty() ? Vec3(0.0f, 1.0f, 0.0f) : mesh->normals[i];
    const Vec2 uv = mesh->uvs.empty() ? Vec2(0.0f) : mesh->uvs[i];
    const Color c = mesh->colors.empty() ? Color{} : mesh->colors[i];
    v = Vertex{{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a}};
  }
  std::vector<std::uint32_t> indices;
  for (const SubMesh& sub : mesh->subMeshes) {
    // Noted before the insert, while indices.size() is still where this sub-mesh begins. The
    // indices go in unshifted because the sub-meshes share one list of positions.
    gpu.ranges.push_back({static_cast<GLsizei>(indices.size()), static_cast<GLsizei>(sub.indices.size()), sub.strip});
    indices.insert(indices.end(), sub.indices.begin(), sub.indices.end());
    gpu.triangles += triangleCount(sub);
  }
  glGenVertexArrays(1, &gpu.vao);
  glBindVertexArray(gpu.vao);
  glGenBuffers(1, &gpu.vertices);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &gpu.indices);
  // Bound while gpu.vao is, so the vertex array remembers it and drawBatch has no index buffer to
  // bind.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  layOutFloats(sizeof(Vertex), {{3, offsetof(Vertex, position)}, {3, offsetof(Vertex, normal)}, {2, offsetof(Vertex, uv)},
                                {4, offsetof(Vertex, color)}});
  // A divisor of 1 moves on by one matrix an instance instead of one a vertex. The pointers are
  // left to bindInstances, since the first instance differs from batch to batch.
  for (GLuint column = 0; column < 4; ++column) {
    glEnableVertexAttribArray(kInstanceLocation + column);
    glVertexAttribDivisor(kInstanceLocation + column, 1);
  }
  if (mesh->skinned()) {
    std::vector<SkinVertex> skin(mesh->positions.size());
    for (std::size_t i = 0; i < skin.size(); ++i) {
      const BoneJoints& j = mesh->joints[i];
      const Vec4& w = mesh->weights[i];
      skin[i] = SkinVertex{{j[0], j[1], j[2], j[3]}, {w.x, w.y, w.z, w.w}};
    }
    glGenBuffers(1, &gpu.skin);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.skin);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(skin.size() * sizeof(SkinVertex)), skin.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(kJointsLocation);
    // Not normalised: a joint of 7 reaches the shader as 7.0, not as 7/255, so it can still serve
    // as a bone number.
    glVertexAttribPointer(kJointsLocation, 4, GL_UNSIGNED_BYTE, GL_FALSE, sizeof(SkinVertex),
                          reinterpret_cast<void*>(offsetof(SkinVertex, joints)));
    glEnableVertexAttribArray(kWeightsLocation);
    glVertexAttribPointer(kWeightsLocation, 4, GL_FLOAT, GL_FALSE, sizeof(SkinVertex),
                          reinterpret_cast<void*>(offsetof(SkinVertex, weights)));
  }
  glBindVertexArray(0);
  // An unordered_map does not move its elements when it grows, so the pointer stays good until the
  // entry is erased.
  return &meshes.emplace(mesh.get(), std::move(gpu)).first->second;
}

namespace {

// Scene colours are picked as they show on screen; light adds up in linear terms.
Vec3 linear(Color c) { return Vec3(std::pow(c.r, 2.2f), std::pow(c.g, 2.2f), std::pow(c.b, 2.2f)); }

// ES 3.0 has no instanced draw with a base instance, so the start goes into the attribute
// pointers: with matrices of 64 bytes, firstInstance 3 puts the four columns at bytes 192, 208,
// 224 and 240. The pointers are stored in the bound vertex array, so the mesh's own must be bound
// first.
void bindInstances(GLuint instanceBuffer, std::uint32_t firstInstance) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  const std::size_t offset = static_cast<std::size_t>(firstInstance) * sizeof(Mat4);
  for (GLuint column = 0; column < 4; ++column) {
    glVertexAttribPointer(kInstanceLocation + column, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                          reinterpret_cast<void*>(offset + column * sizeof(Vec4)));
  }
}

}  // namespace

// Draws the depth of the shadow casters as the light sees it. It needs a shadow caster, a
// shadowSize above 0 and a filled instance buffer, all arranged by drawScene before the call. It
// leaves its own framebuffer, viewport and culling behind, and drawScene sets these again for the
// view.
void GlRenderer::State::drawShadowMap(const RenderQuality& quality) {
  ensureShadowTarget(quality.shadowSize);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
  glViewport(0, 0, shadowSize, shadowSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Both faces: the level's floors and signs are open planes that must still cast.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth a little away from the light, more so on slanted faces, to keep a lit
  // surface from shadowing itself.
  glPolygonOffset(1.5f, 2.0f);
  // The plain batches with one program, then the skinned bodies with the other.
  for (const bool skinned : {false, true}) {
    Program& program = skinned ? shadowSkinned : shadow;
    bool inUse = false;
    for (const DrawBatch& batch : scene.batches()) {
      if (!batch.castsShadow || batch.skinned != skinned) continue;
      // The program is set up at the first batch that needs it, so a scene without skinned casters
      // costs no second switch.
      if (!inUse) {
        glUseProgram(program.id);
        glUniformMatrix4fv(program.at("uViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(scene.shadowCaster()->viewProjection));
        inUse = true;
      }
      drawBatch(program, batch);
      // drawBatch has counted the same call in drawCalls, so a shadow draw shows in both figures.
      ++stats.shadowDrawCalls;
    }
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindVertexArray(0);
}

// The last step of both the shadow and the lit passes. The program must already be in use, as the
// uniform call and the draw go to the current one.
void GlRenderer::State::drawBatch(Program& program, const DrawBatch& batch) {
  if (batch.skinned) {
    // Sends the matrices that lie one after another in the palettes from firstBone on, and no more
    // than kMaxBones of them.
    const auto count = static_cast<GLsizei>(std::min<std::uint32_t>(batch.boneCount, SkinnedBody::kMaxBones));
    glUniformMatrix4fv(program.at("uBones"), count, GL_FALSE, glm::value_ptr(scene.palettes()[batch.firstBone]));
  }
  GpuMesh* gpu = gpuMesh(batch.mesh);
  const GpuMesh::Range& range = gpu->ranges[batch.subMesh];
  glBindVertexArray(gpu->vao);
  bindInstances(instanceBuffer, batch.firstInstance);
  // The offset is in bytes: a range that starts at index 6 begins at byte 24.
  glDrawElementsInstanced(range.strip ? GL_TRIANGLE_STRIP : GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                          reinterpret_cast<void*>(static_cast<std::size_t>(range.first) * sizeof(std::uint32_t)),
                          static_cast<GLsizei>(batch.instanceCount));
  ++stats.drawCalls;
}

// Draws the batches of one kind, in the list's order, with a program that is already in use and
// has its scene uniforms. Material and lights are sent only when they differ from the last batch
// drawn. That memory lasts for one call, because uniforms belong to a program and the next call
// may bring another.
void GlRenderer::State::drawBatches(Program& program, bool transparent, bool skinned, const RenderQuality& quality) {
  const GLint baseColor = program.at("uBaseColor");
  const GLint emissive = program.at("uEmissive");
  const GLint pattern = program.at("uPattern");
  const GLint patternScale = program.at("uPatternScale");
  const GLint vertexColors = program.at("uVertexColors");
  const GLint opacity = program.at("uOpacity");
  const auto& lights = scene.lights();
  const bool shadowed = quality.shadowSize > 0 && scene.shadowCaster().has_value();
  // Starting values that match no batch, here and in boundLightCount, so the first one drawn sends
  // both its material and its lights.
  std::uint32_t boundMaterial = ~0u;
  std::array<std::uint8_t, 8> boundLights{};
  int boundLightCount = -1;
  for (const DrawBatch& batch : scene.batches()) {
    if (batch.transparent != transparent || batch.skinned != skinned) continue;
    if (batch.material != boundMaterial) {
      const Material& material = scene.materials()[batch.material];
      // Colours go in linear, so a 0.5 picked on screen becomes about 0.22; alpha is passed on as
      // it is.
      const Vec3 color = linear(material.baseColor);
      const Vec3 glow = linear(material.emissive);
      glUniform4f(baseColor, color.r, color.g, color.b, material.baseColor.a);
      glUniform3f(emissive, glow.r, glow.g, glow.b);
      glUniform1i(pattern, static_cast<GLint>(material.texture));
      glUniform1f(patternScale, material.textureScale);
      glUniform1f(vertexColors, material.vertexColors ? 1.0f : 0.0f);
      glUniform1f(opacity, std::clamp(material.opacity, 0.0f, 1.0f));
      boundMaterial = batch.material;
    }
    if (batch.lightCount != boundLightCount || batch.lights != boundLights) {
      std::array<GLint, SceneDrawList::kMaxLights> types{};
      std::array<Vec3, SceneDrawList::kMaxLights> positions{}, directions{}, colors{}, shapes{};
      GLint shadowIndex = -1;
      for (std::size_t i = 0; i < batch.lightCount; ++i) {
        const std::uint8_t index = batch.lights[i];
        const LightData& light = lights[index];
        // The numbers sent as uLightType: 0 for a spot light, 1 for a point light, 2 for the rest.
        types[i] = light.type == LightType::Spot ? 0 : light.type == LightType::Point ? 1 : 2;
        positions[i] = light.position;
        directions[i] = light.direction;
        colors[i] = light.color;
        shapes[i] = Vec3(light.range, light.innerCos, light.outerCos);
        // uShadowLight counts within the batch's own list, not the scene's: with lights 4, 2, 7
        // and light 2 as the caster it is 1. It stays -1 when the caster does not light this
        // batch.
        if (shadowed && scene.shadowCaster()->light == index) shadowIndex = static_cast<GLint>(i);
      }
      // A batch without lights still sends one zeroed entry to each array, while uLightCount
      // carries the true 0.
      const auto count = static_cast<GLsizei>(std::max<std::uint8_t>(batch.lightCount, 1));
      glUniform1i(program.at("uLightCount"), batch.lightCount);
      glUniform1iv(program.at("uLightType"), count, types.data());
      glUniform3fv(program.at("uLightPosition"), count, glm::value_ptr(positions[0]));
      glUniform3fv(program.at("uLightDirection"), count, glm::value_ptr(directions[0]));
      glUniform3fv(program.at("uLightColor"), count, glm::value_ptr(colors[0]));
      glUniform3fv(program.at("uLightShape"), count, glm::value_ptr(shapes[0]));
      glUniform1i(program.at("uShadowLight"), shadowIndex);
      boundLights = batch.lights;
      boundLightCount = batch.lightCount;
    }
    drawBatch(program, batch);
    ++stats.sceneDrawCalls;
    // Counted here and not in drawBatch, so the shadow pass adds to the draw calls but not to the
    // triangles.
    stats.triangles += static_cast<int>(triangleCount(batch.mesh->subMeshes[batch.subMesh]) * batch.instanceCount);
  }
}

// Runs at the end of the transparent pass and relies on its state: blending on, depth tested but
// not written. The list is built from scene, so scene.build must have run for this frame. With
// nothing to draw it returns before it touches any GL state.
void GlRenderer::State::drawEffects(World& world, const RenderQuality& quality) {
  const double started = threadMilliseconds();
  effectsList.build(world, scene, quality.particleDensity);
  stats.buildMilliseconds += threadMilliseconds() - started;
  const auto& vertices = effectsList.vertices();
  if (vertices.empty()) return;
  glUseProgram(effects.id);
  const Mat4 viewProjection = scene.projection() * scene.view();
  glUniformMatrix4fv(effects.at("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glBindVertexArray(effectVao);
  glBindBuffer(GL_ARRAY_BUFFER, effectVertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(EffectVertex)), vertices.data(),
               GL_STREAM_DRAW);
  // Streaks and motes are seen from both sides; the marks sit a hair off their surface and
  // are pulled a little nearer still, so they never sink into it.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -2.0f);
  // The source colour is added whole and alpha only dims what lies behind: alpha 0 adds pure
  // light, alpha 1 covers. The transparent pass's own blend is put back after the draw.
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_CULL_FACE);
  ++stats.drawCalls;
  stats.triangles += static_cast<int>(vertices.size() / 3);
}

// Sets what stays the same for the whole frame. Uniforms belong to a program, so each lit program
// in use this frame needs its own call, and that program is left as the current one.
void GlRenderer::State::setSceneUniforms(Program& program, const RenderQuality& quality, bool shadowed) {
  glUseProgram(program.id);
  const Mat4 viewProjection = scene.projection() * scene.view();
  glUniformMatrix4fv(program.at("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  // Clip space to the shadow map's [0, 1] is done in the shader.
  const Mat4 shadowMatrix = shadowed ? scene.shadowCaster()->viewProjection : Mat4(0.0f);
  glUniformMatrix4fv(program.at("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(shadowMatrix));
  // The size of one shadow map texel in texture coordinates, 1/1024 for a map of 1024, or 0
  // without a shadow.
  const float texel = shadowed ? 1.0f / static_cast<float>(quality.shadowSize) : 0.0f;
  glUniform2f(program.at("uShadowTexel"), texel, texel);
  glUniform3fv(program.at("uEye"), 1, glm::value_ptr(scene.eye()));
  const Vec3 ambient = linear(scene.ambient());
  glUniform3f(program.at("uAmbient"), ambient.r, ambient.g, ambient.b);
  const Color fog = scene.fogColor();
  // The fog colour goes in as picked, not through linear: the same numbers that drawScene clears
  // the view with.
  glUniform3f(program.at("uFogColor"), fog.r, fog.g, fog.b);
  glUniform2f(program.at("uFog"), scene.fogStart(), scene.fogEnd());
  // The texture units as drawScene binds them: patterns on 0, shadow map on 1.
  glUniform1i(program.at("uPatterns"), 0);
  glUniform1i(program.at("uShadowMap"), 1);
}

// Draws the 3D view into sceneColor in a fixed order: instance upload, shadow map, opaque batches,
// transparent ones, effects, debug lines. Without a camera or without batches the view is left at
// the fog colour.
void GlRenderer::State::drawScene(World& world, const RenderOptions& options, Vec2 size) {
  const RenderQuality& quality = options.quality;
  // The debug lines are one pixel wide: scaled up they would smear, so they get the full size.
  const float scale = options.debugLines ? 1.0f : std::clamp(quality.renderScale, 0.25f, 1.0f);
  // 1920 x 1080 at a scale of 0.75 gives 1440 x 810. A drawable without area still gets a 1 x 1
  // texture.
  const int width = std::max(1, static_cast<int>(size.x * scale));
  const int height = std::max(1, static_cast<int>(size.y * scale));
  const double buildStarted = threadMilliseconds();
  // The aspect ratio comes from the full size, so rounding the scaled one does not distort the
  // view. The maxima guard against a height of 0 and a light limit below 1.
  scene.build(world, size.x / std::max(size.y, 1.0f), static_cast<std::size_t>(std::max(quality.lightLimit, 1)));
  stats.buildMilliseconds += threadMilliseconds() - buildStarted;
  stats.culled = static_cast<int>(scene.culledDraws());

  const bool shadowed = quality.shadowSize > 0 && scene.shadowCaster().has_value() && scene.hasCamera();
  if (scene.hasCamera() && !scene.batches().empty()) {
    const auto& instances = scene.instances();
    // One upload serves the shadow pass and the lit passes, so it has to come before both.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Mat4)), instances.data(),
                 GL_STREAM_DRAW);
    if (shadowed) drawShadowMap(quality);
  }

  ensureSceneTarget(width, height);
  // Bound even if the target is unchanged, because the shadow pass or the last frame's final pass
  // has left another framebuffer bound.
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
  glViewport(0, 0, width, height);
  const Color fog = scene.fogColor();
  glClearColor(fog.r, fog.g, fog.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  if (scene.hasCamera() && !scene.batches().empty()) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    // With a shadow, a setting of 0 or 1 tap takes the one-tap build, and 2 or more the four-tap
    // one.
    const std::size_t variant = !shadowed ? 0 : quality.shadowTaps <= 1 ? 1 : 2;
    lit = &litVariants[variant];
    litSkinned = &litSkinnedVariants[variant];
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, patternTexture);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowed ? shadowDepth : 0);
    glActiveTexture(GL_TEXTURE0);
    const bool anySkinned = std::any_of(scene.batches().begin(), scene.batches().end(),
                                        [](const DrawBatch& batch) { return batch.skinned; });
    setSceneUniforms(*lit, quality, shadowed);
    if (anySkinned) setSceneUniforms(*litSkinned, quality, shadowed);

    // Each pass draws the plain batches, then the skinned bodies with their own program.
    glUseProgram(lit->id);
    drawBatches(*lit, false, false, quality);
    if (anySkinned) {
      glUseProgram(litSkinned->id);
      drawBatches(*litSkinned, false, true, quality);
    }
    // Transparent batches follow the opaque ones and do not write depth: solid surfaces in front
    // hide them, but they do not cut holes into one another.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glUseProgram(lit->id);
    drawBatches(*lit, true, false, quality);
    if (anySkinned) {
      glUseProgram(litSkinned->id);
      drawBatches(*litSkinned, true, true, quality);
    }
    drawEffects(world, quality);
    // glClear obeys the depth mask as well, so with it left off the next frame's depth clears
    // would do nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    // The shadow map is drawn into next frame: it must not stay bound for sampling.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
  }
  if (options.debugLines) drawDebugLines(world);

  // Meshes nobody holds any more give their buffers back now and then.
  if (++frames % 300 == 0) {
    // erase gives the entry after the one removed, so the iterator is moved on only when nothing
    // is erased.
    for (auto it = meshes.begin(); it != meshes.end();) {
      if (it->second.source.expired()) {
        releaseMesh(it->second);
        it = meshes.erase(it);
      } else {
        ++it;
      }
    }
  }
}

// Draws the lines into the 3D view against its depth, so that walls hide them. The list is cleared
// on both ways out, so a line shows for one frame unless it is added again.
void GlRenderer::State::drawDebugLines(World& world) {
  DebugLines& debug = world.system<DebugLines>();
  if (!scene.hasCamera() || debug.lines().empty()) {
    debug.clear();
    return;
  }
  std::vector<float> data;
  // Two ends of 7 floats a line: 10 lines make 140 floats, which the draw below counts as 20
  // vertices.
  data.reserve(debug.lines().size() * 14);
  for (const DebugLines::Line& line : debug.lines()) {
    for (const Vec3& end : {line.from, line.to}) {
      data.insert(data.end(), {end.x, end.y, end.z, line.color.r, line.color.g, line.color.b, line.color.a});
    }
  }
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glUseProgram(lines.id);
  const Mat4 viewProjection = scene.projection() * scene.view();
  glUniformMatrix4fv(lines.at("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glBindVertexArray(lineVao);
  glBindBuffer(GL_ARRAY_BUFFER, lineVertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(data.size() / 7));
  ++stats.drawCalls;
  glBindVertexArray(0);
  debug.clear();
}

// Brings glyphTexture up to date with the atlas, so it runs after the texts are laid out and
// before they are drawn. A new generation sends the whole atlas; otherwise only the changed rows
// go, and nothing when there are none.
void GlRenderer::State::uploadGlyphs() {
  glBindTexture(GL_TEXTURE_2D, glyphTexture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (glyphs.generation() != glyphGeneration) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, glyphs.width(), glyphs.height(), GL_RED, GL_UNSIGNED_BYTE,
                    glyphs.pixels().data());
    glyphGeneration = glyphs.generation();
  } else if (glyphs.dirtyFirstRow() < glyphs.dirtyEndRow()) {
    const int first = glyphs.dirtyFirstRow();
    // The end row is not included: with first 10 and end 14 in an atlas 512 wide, 4 rows go, read
    // from byte 5120.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, glyphs.width(), glyphs.dirtyEndRow() - first, GL_RED,
                    GL_UNSIGNED_BYTE, glyphs.pixels().data() + static_cast<std::size_t>(first * glyphs.width()));
  }
  glyphs.markUploaded();
}

// Draws the mesh that render has just built over the finished picture, one call a batch. The
// batches must keep their order, as there is no depth test and later ones cover earlier ones.
void GlRenderer::State::drawUi(Vec2 size) {
  const UiMesh& mesh = ui.mesh();
  if (mesh.empty()) return;
  uploadGlyphs();
  glDisable(GL_DEPTH_TEST);
  // addQuad's corners run clockwise on screen, which GL takes for a back face by default, and a
  // mirroring scale turns them round, so culling has to be off.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(uiProgram.id);
  glUniform2f(uiProgram.at("uScreen"), size.x, size.y);
  glUniform1i(uiProgram.at("uTexture"), 0);
  const GLint glyphMode = uiProgram.at("uGlyphs");
  glBindVertexArray(uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, uiVertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(UiVertex)),
               mesh.vertices().data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
               mesh.indices().data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const UiBatch& batch : mesh.batches()) {
    const bool glyphBatch = batch.texture == UiTexture::Glyphs;
    glBindTexture(GL_TEXTURE_2D, glyphBatch ? glyphTexture : spriteTexture);
    // One program draws both atlases; uGlyphs tells it which of the two is bound.
    glUniform1i(glyphMode, glyphBatch ? 1 : 0);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::size_t>(batch.firstIndex) * sizeof(std::uint32_t)));
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(batch.indexCount / 3);
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

// Loads the font and the surface textures but makes no GL objects; those wait for the first
// render. A missing font costs only the texts.
GlRenderer::GlRenderer(Log& log, const std::filesystem::path& fontFile, const std::filesystem::path& textureFolder)
    : state_(std::make_unique<State>(log, Font::load(fontFile, log), MaterialTextures::load(textureFolder, log))) {
  if (!state_->font) log.warning("render", "texts will not be drawn without a font");
}

// Defined here, where State is a complete type, as its unique_ptr needs. It deletes no GL objects:
// call releaseGpuObjects first, while the context is still current.
GlRenderer::~GlRenderer() = default;

const FrameStats& GlRenderer::lastStats() const { return state_->stats; }

// Draws one frame. UiSystem gets the screen size before ui.build asks it for screen(), and
// DebugLines learns whether lines are wanted before the scene is drawn. The statistics start from
// zero here, and the passes add to them.
void GlRenderer::render(World& world, Vec2 drawableSize, const RenderOptions& options) {
  const double started = threadMilliseconds();
  State& s = *state_;
  s.stats = FrameStats{};
  if (!s.ready) s.create();
  world.system<UiSystem>().setScreenSize(drawableSize);
  world.system<DebugLines>().setWanted(options.debugLines);

  s.drawScene(world, options, drawableSize);

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, static_cast<GLsizei>(drawableSize.x), static_cast<GLsizei>(drawableSize.y));
  glDisable(GL_DEPTH_TEST);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  Program& post = s.postVariants[options.quality.postEffects ? 1 : 0];
  glUseProgram(post.id);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, s.sceneColor);
  glUniform1i(post.at("uScene"), 0);
  glUniform1f(post.at("uBrightness"), options.brightness);
  // The grain moves every frame: a jump of a different whole number of pixels each time.
  const auto grainStep = static_cast<float>(s.frames % 61);
  // drawScene has already raised frames: the first frame gives (17, 29), the 60th (1020, 1740),
  // the 61st (0, 0), and then the steps repeat.
  glUniform2f(post.at("uGrainOffset"), grainStep * 17.0f, grainStep * 29.0f);
  glBindVertexArray(s.emptyVao);
  // Six vertices for each cell of a kPostColumns by kPostRows grid. No buffer feeds them, so the
  // vertex shader has to place them itself.
  glDrawArrays(GL_TRIANGLES, 0, 6 * shaders::kPostColumns * shaders::kPostRows);
  ++s.stats.drawCalls;

  const double uiStarted = threadMilliseconds();
  s.glyphs.beginFrame();
  // build clears the mesh, so the crosshair and the overlay are added after it, which also puts
  // them on top.
  s.ui.build(world, world.system<UiSystem>().screen());
  if (options.crosshair) addCrosshair(s.ui, drawableSize);
  if (!options.overlay.empty()) {
    constexpr int kOverlaySize = 18;
    const float lineHeight = 22.0f;
    // Three lines give a box from y 4 to 78, with the texts starting at 8, 30 and 52.
    s.ui.addScreenRect(UiBox{{4.0f, 4.0f}, {330.0f, 12.0f + lineHeight * static_cast<float>(options.overlay.size())}},
                       Color{0.0f, 0.0f, 0.0f, 0.6f});
    for (std::size_t i = 0; i < options.overlay.size(); ++i) {
      s.ui.addScreenText(options.overlay[i], {10.0f, 8.0f + lineHeight * static_cast<float>(i)}, kOverlaySize,
                         Color{0.6f, 1.0f, 0.6f, 1.0f});
    }
  }
  s.stats.buildMilliseconds += threadMilliseconds() - uiStarted;
  s.drawUi(drawableSize);
  s.stats.cpuMilliseconds = threadMilliseconds() - started;
}

// Returns the screen's framebuffer as RGBA, 4 bytes a pixel, top row first. It should be called
// after render and before the buffers are swapped, since a swap may leave the contents undefined.
std::vector<std::uint8_t> GlRenderer::readPixels(int width, int height) const {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * 4));
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL's rows run from the bottom.
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  // With 5 rows, 0 changes places with 4 and 1 with 3, while the middle one stays.
  for (int y = 0; y < height / 2; ++y) {
    std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                     pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                     pixels.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
  }
  return pixels;
}

// For a context that is already gone. Its objects went with it, and in a new context the old names
// could belong to something else, so nothing is deleted.
void GlRenderer::contextLost() { state_->forget(); }

// For a context that is still current: deletes the objects, then calls forget. A second call finds
// ready false and returns, and a later render makes everything again.
void GlRenderer::releaseGpuObjects() {
  State& s = *state_;
  if (!s.ready) return;
  for (auto& [mesh, gpu] : s.meshes) releaseMesh(gpu);
  for (Program* program : {&s.uiProgram, &s.lines, &s.shadow, &s.shadowSkinned, &s.effects}) {
    glDeleteProgram(program->id);
  }
  for (Program& variant : s.litVariants) glDeleteProgram(variant.id);
  for (Program& variant : s.litSkinnedVariants) glDeleteProgram(variant.id);
  for (Program& variant : s.postVariants) glDeleteProgram(variant.id);
  if (s.shadowFramebuffer != 0) {
    glDeleteFramebuffers(1, &s.shadowFramebuffer);
    glDeleteTextures(1, &s.shadowDepth);
  }
  // GL ignores the name 0, so sceneColor may be passed even if no scene target was made.
  for (GLuint texture : {s.spriteTexture, s.glyphTexture, s.patternTexture, s.sceneColor}) glDeleteTextures(1, &texture);
  for (GLuint buffer : {s.instanceBuffer, s.uiVertices, s.uiIndices, s.lineVertices, s.effectVertices}) {
    glDeleteBuffers(1, &buffer);
  }
  for (GLuint vao : {s.emptyVao, s.uiVao, s.lineVao, s.effectVao}) glDeleteVertexArrays(1, &vao);
  if (s.sceneFramebuffer != 0) {
    glDeleteFramebuffers(1, &s.sceneFramebuffer);
    glDeleteRenderbuffers(1, &s.sceneDepth);
  }
  s.forget();
}

}  // namespace engine
