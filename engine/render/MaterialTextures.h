#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

class Log;

// The surface pictures of every textured material (every ProceduralTexture but None), in the
// enum's order: square RGBA of one size, rows from the top; red and green a tangent-space
// normal's x and y, blue the grain, alpha the gloss (tools/textures/make_textures.py).
struct MaterialTextures {
  static constexpr int kLayers = 8;
  int size = 0;
  std::vector<std::uint8_t> rgba;  // kLayers pictures one after the other

  // Reads <folder>/<name>.png for each; a picture that is missing, unreadable or of another
  // size is logged and left flat (no bumps, the plain colour), so the view still draws.
  static MaterialTextures load(const std::filesystem::path& folder, Log& log);
};

}  // namespace engine
