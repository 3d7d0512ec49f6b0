#pragma once

#include <cstdint>
#include <vector>

#include "engine/mesh/Material.h"

namespace engine {

// A square picture of one of the surface patterns, drawn by code: grey levels (one byte a
// pixel, rows from the top) that the shader multiplies with the material's base colour. Every
// pattern tiles seamlessly, so a surface repeats it textureScale times a metre without
// seams. None gives plain white.
//   Noise   soft value noise, for plaster, concrete and dirt
//   Bricks  staggered courses of bricks (two a tile across, four courses) with dark mortar
//   Planks  boards running across, with grain and dark gaps
//   Tiles   a 4 × 4 grid of square tiles with grout lines
struct PatternImage {
  int size = 0;
  std::vector<std::uint8_t> grey;

  [[nodiscard]] std::uint8_t at(int x, int y) const { return grey[static_cast<std::size_t>(y * size + x)]; }
};

[[nodiscard]] PatternImage makePattern(ProceduralTexture pattern, int size = 256);

}  // namespace engine
