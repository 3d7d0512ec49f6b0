#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// The texture a piece of user interface samples: the generated sprite atlas (RGBA; its
// "white" sprite draws plain colour) or the glyph atlas (one coverage channel).
enum class UiTexture : std::uint8_t { Sprites, Glyphs };

// One corner of a UI triangle: screen pixels (origin top left, y down), a texture
// coordinate (0..1, origin at the texture's top left) and a colour, not premultiplied.
struct UiVertex {
  Vec2 position;
  Vec2 uv;
  Color color;
};

// A run of indices drawn with one texture: one draw call.
struct UiBatch {
  UiTexture texture = UiTexture::Sprites;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

// A 2D placement of UI geometry: screen = linear × point + offset (rotation and scale about
// a pivot, composed down the object tree).
struct UiAffine {
  glm::mat2 linear{1.0f};
  Vec2 offset{0.0f};

  [[nodiscard]] Vec2 apply(Vec2 point) const { return linear * point + offset; }
  // This placement after a turn of radians about a screen point (counter-clockwise on
  // screen for positive angles, as a z rotation seen by the player).
  [[nodiscard]] UiAffine rotatedAbout(Vec2 pivot, float radians) const;
  [[nodiscard]] bool isIdentity() const { return linear == glm::mat2(1.0f) && offset == Vec2(0.0f); }
};

// The triangles of one frame's user interface, in drawing order, batched by texture.
// Built on the CPU each frame (no GL here); the renderer uploads and draws it.
class UiMesh {
 public:
  void clear();

  // A rectangle from min to max (screen pixels) showing the uv rectangle uvMin..uvMax.
  void addQuad(UiTexture texture, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color,
               const UiAffine& placement = {});
  // A triangle fan: points[0] is the hub, the rest run round it. Each point has its uv.
  void addFan(UiTexture texture, std::span<const Vec2> points, std::span<const Vec2> uvs, Color color,
              const UiAffine& placement = {});

  [[nodiscard]] const std::vector<UiVertex>& vertices() const { return vertices_; }
  [[nodiscard]] const std::vector<std::uint32_t>& indices() const { return indices_; }
  [[nodiscard]] const std::vector<UiBatch>& batches() const { return batches_; }
  [[nodiscard]] std::size_t triangleCount() const { return indices_.size() / 3; }
  [[nodiscard]] bool empty() const { return indices_.empty(); }

 private:
  void beginRun(UiTexture texture);

  std::vector<UiVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<UiBatch> batches_;
};

}  // namespace engine
