/*
 * Draws grey, tileable surface pictures by evaluating a shading function at the centre of every
 * pixel. makePattern picks the function for the pattern, hands it u and v strictly between 0 and
 * 1, and turns the clamped result into a byte. The functions build on a repeatable lattice hash
 * and a noise that wraps, so the same pattern and size give the same picture and opposite edges
 * meet.
 */
#include "engine/render/ProceduralTextures.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A repeatable hash of a lattice point, 0..1.
float hash(int x, int y, int seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // 24 bits fit a float exactly, so the quotient stays within 0..1, both ends included.
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Value noise on a lattice of period cells, so it wraps at the tile's edge.
float tiledNoise(float u, float v, int period, int seed) {
  const float x = u * static_cast<float>(period);
  const float y = v * static_cast<float>(period);
  const int x0 = static_cast<int>(std::floor(x));
  const int y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0);
  const float fy = y - static_cast<float>(y0);
  // The last cell blends towards the first: with period 4, u = 0.9 gives x = 3.6, so the corners
  // are 3 and 4, and 4 wraps to 0. The second modulo brings a negative index into range.
  const auto wrap = [period](int i) { return ((i % period) + period) % period; };
  const auto smooth = [](float t) { return t * t * (3.0f - 2.0f * t); };
  const float a = hash(wrap(x0), wrap(y0), seed);
  const float b = hash(wrap(x0 + 1), wrap(y0), seed);
  const float c = hash(wrap(x0), wrap(y0 + 1), seed);
  const float d = hash(wrap(x0 + 1), wrap(y0 + 1), seed);
  const float sx = smooth(fx);
  const float sy = smooth(fy);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// The weights add up to 1, so the sum stays in 0..1; whole periods keep all three layers seamless.
float fractal(float u, float v, int seed) {
  return 0.5f * tiledNoise(u, v, 4, seed) + 0.3f * tiledNoise(u, v, 8, seed + 1) + 0.2f * tiledNoise(u, v, 32, seed + 2);
}

// Distance (in tile units) from a point inside a cell to the cell's nearest edge.
float edgeDistance(float f) { return std::min(f, 1.0f - f); }

float noise(float u, float v) { return 0.55f + 0.45f * fractal(u, v, 7); }

float bricks(float u, float v) {
  constexpr int kCourses = 4;
  constexpr int kAcross = 2;
  const float row = v * kCourses;
  const int course = static_cast<int>(std::floor(row));
  // Odd courses shift by half a brick, so column runs up to 2.5 there; brick 2 wraps to 0 below,
  // giving both halves of a brick cut by the tile's edge one shade.
  const float column = u * kAcross + (course % 2 == 0 ? 0.0f : 0.5f);
  const int brick = static_cast<int>(std::floor(column));
  // Dividing by the counts turns both distances back into tile units, so joints are equally thick
  // in both directions.
  const float mortar = std::min(edgeDistance(row - std::floor(row)) / kCourses,
                                edgeDistance(column - std::floor(column)) / kAcross);
  if (mortar < 0.012f) return 0.25f;
  const float face = 0.7f + 0.2f * hash(((brick % kAcross) + kAcross) % kAcross, course, 3);
  return face * (0.85f + 0.15f * fractal(u, v, 11));
}

float planks(float u, float v) {
  constexpr int kBoards = 4;
  const float row = v * kBoards;
  const int board = static_cast<int>(std::floor(row));
  const float gap = edgeDistance(row - std::floor(row)) / kBoards;
  if (gap < 0.008f) return 0.2f;
  // Grain runs along the board: stretched noise, a shade per board.
  const float grain = tiledNoise(u, v * 8.0f - std::floor(v * 8.0f), 2, board) * 0.3f +
                      tiledNoise(u, v, 64, board + 5) * 0.15f;
  // The sum can reach 0.55 + 0.25 + 0.225 = 1.025, which makePattern clamps to 1.
  return 0.55f + 0.25f * hash(board, 0, 9) + grain * 0.5f;
}

float tiles(float u, float v) {
  constexpr int kTiles = 4;
  const float x = u * kTiles;
  const float y = v * kTiles;
  const float grout = std::min(edgeDistance(x - std::floor(x)), edgeDistance(y - std::floor(y))) / kTiles;
  if (grout < 0.01f) return 0.3f;
  const float shade = 0.8f + 0.12f * hash(static_cast<int>(x), static_cast<int>(y), 5);
  return shade * (0.93f + 0.07f * fractal(u, v, 13));
}

}  // namespace

PatternImage makePattern(ProceduralTexture pattern, int size) {
  PatternImage image;
  image.size = std::max(size, 4);
  image.grey.resize(static_cast<std::size_t>(image.size * image.size));
  float (*shade)(float, float) = nullptr;
  switch (pattern) {
    case ProceduralTexture::Noise: shade = noise; break;
    case ProceduralTexture::Bricks: shade = bricks; break;
    case ProceduralTexture::Planks: shade = planks; break;
    case ProceduralTexture::Tiles: shade = tiles; break;
    case ProceduralTexture::None: break;
  }
  for (int y = 0; y < image.size; ++y) {
    for (int x = 0; x < image.size; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(image.size);
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(image.size);
      const float value = shade ? std::clamp(shade(u, v), 0.0f, 1.0f) : 1.0f;
      image.grey[static_cast<std::size_t>(y * image.size + x)] = static_cast<std::uint8_t>(std::lround(value * 255.0f));
    }
  }
  return image;
}

}  // namespace engine
