#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/Math.h"

namespace engine {
class Log;
class World;
}  // namespace engine

namespace bench {

// The frame the quality presets are measured against: the 3D view as the renderer drew it
// before shadows, tone mapping and the light limit. Every pixel in highp, lit by every light
// of the view (up to eight), its surface picture looked up three times (along each axis and
// blended), into an offscreen image of the screen's full size that a second pass copies
// onto the window with a dither. No shadow map, no blending, no interface: the presets'
// frames draw those too, so their ratios to this one are, if anything, on the high side.
//
// Needs a current GL ES 3.0 context for every call.
class ReferenceFrame {
 public:
  // The surface pictures come from textureFolder, as the renderer's do.
  ReferenceFrame(engine::Log& log, const std::filesystem::path& textureFolder);
  ~ReferenceFrame();
  ReferenceFrame(const ReferenceFrame&) = delete;
  ReferenceFrame& operator=(const ReferenceFrame&) = delete;

  void render(const engine::World& world, engine::Vec2 screen);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace bench
