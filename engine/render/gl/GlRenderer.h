#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderQuality.h"

namespace engine {

class Log;
class World;

// What one frame cost the renderer.
struct FrameStats {
  int drawCalls = 0;        // every glDraw* of the frame: shadow map, 3D batches, debug lines, the final pass, UI
  int sceneDrawCalls = 0;   // of which the 3D view's batches
  int shadowDrawCalls = 0;  // of which the torch's shadow map's
  int triangles = 0;
  int culled = 0;           // sub-mesh draws left out as outside the view
  // The calling thread's CPU time in render(): building the draw lists and submitting the GL
  // calls (with whatever work the driver does on this thread), not time spent waiting for
  // the GPU.
  double cpuMilliseconds = 0.0;
  // Of which building the draw lists (3D and UI) from the world: ours alone, no GL.
  double buildMilliseconds = 0.0;
};

// How to draw the next frame.
struct RenderOptions {
  bool debugLines = false;  // the world's DebugLines, over the 3D view
  float brightness = 1.0f;  // applied to the 3D view in the final pass
  RenderQuality quality = renderQuality(QualityPreset::Medium);
  // Lines drawn at the top left over everything (the frame overlay); empty for none.
  std::vector<std::string> overlay;
  // A small cross at the centre, under the overlay: where the shots and the use ray go while
  // the mouse is captured (the pointer is hidden then).
  bool crosshair = false;
};

// The OpenGL ES 3.0 renderer. Every frame it draws the torch's shadow map (the draw list's
// shadow caster, when the quality gives shadows), then the world's camera view: instanced
// batches of meshes and materials (SceneDrawList), each lit by its nearest few lights with a
// dark ambient and distance fog, tone-mapped, the opaque ones first and the blended ones
// after, into an offscreen image the quality's render scale times the window's size; then
// that image scaled onto the window with the brightness setting and the post effects; then
// the user interface (UiDrawList) and the overlay on top.
//
// Needs a current GL ES 3.0 context on the calling thread for every call but the
// constructor's font loading and contextLost(). Every GL object is made from CPU-side data
// (meshes, generated atlases and patterns), so after the context is lost, contextLost()
// forgets them and the next render() makes them again in the new context.
class GlRenderer {
 public:
  // The font for texts (a TrueType file); without one, texts are not drawn (logged). The
  // surface pictures come from textureFolder (MaterialTextures).
  GlRenderer(Log& log, const std::filesystem::path& fontFile, const std::filesystem::path& textureFolder);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Draws the world into the default framebuffer of the current context, drawableSize
  // pixels big. Also tells the world's UiSystem the screen size.
  void render(World& world, Vec2 drawableSize, const RenderOptions& options);
  [[nodiscard]] const FrameStats& lastStats() const;

  // The default framebuffer's pixels as RGBA, rows from the top (what a screenshot saves).
  [[nodiscard]] std::vector<std::uint8_t> readPixels(int width, int height) const;

  // The context is gone (or about to be replaced): drop every GL name without deleting.
  void contextLost();
  // Deletes the GL objects while the context is still current (before destroying it).
  void releaseGpuObjects();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
