#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class SceneDrawList;
class World;

// A corner of an effect's triangle, as the effects' draw takes it: the colour is the one to
// show (lit, tone-mapped and fogged here on the CPU), and uv runs from the piece's middle
// (0, 0) to its rim (length 1), where the shader fades it out. cover is how much of what
// stands behind the piece it hides: 1 for a drop or a mark, 0 for a glow, which only adds.
struct EffectVertex {
  Vec3 position{0.0f};
  Vec2 uv{0.0f};
  Color color;
  float cover = 1.0f;
};

// The frame's small things as one triangle list, drawn blended over the 3D view in one
// draw after the transparent surfaces: first the marks on the surfaces (Decals), then the
// rain (Rain), the dust in the torch's beam (DustMotes) and the bursts of light (Glow). Built on the CPU from the world
// and the frame's SceneDrawList (its camera, lights, ambient and fog), so tests read it
// directly.
//
// density (0..1) is the share of each effect's pieces drawn (the quality preset's); pieces
// outside the view, unlit motes and marks whose object has gone are left out.
class EffectsDrawList {
 public:
  void build(const World& world, const SceneDrawList& scene, float density);

  [[nodiscard]] const std::vector<EffectVertex>& vertices() const { return vertices_; }
  // Of which the marks' triangles come first: this many vertices.
  [[nodiscard]] std::size_t decalVertices() const { return decalVertices_; }
  [[nodiscard]] std::size_t rainStreaks() const { return rainStreaks_; }
  [[nodiscard]] std::size_t dustMotes() const { return dustMotes_; }
  [[nodiscard]] std::size_t glows() const { return glows_; }

 private:
  void addDecals(const World& world, const SceneDrawList& scene);
  void addRain(const World& world, const SceneDrawList& scene, float density);
  void addDust(const World& world, const SceneDrawList& scene, float density);
  void addGlows(const World& world, const SceneDrawList& scene);
  void quad(Vec3 centre, Vec3 across, Vec3 along, Color color, float cover = 1.0f);

  std::vector<EffectVertex> vertices_;
  std::size_t decalVertices_ = 0;
  std::size_t rainStreaks_ = 0;
  std::size_t dustMotes_ = 0;
  std::size_t glows_ = 0;
};

}  // namespace engine
