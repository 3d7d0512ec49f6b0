#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"

namespace engine {

class World;

// Marks laid on the level's surfaces (blood where a zombie was hit), at most kCapacity at a
// time: a new one past that takes the place of the oldest, so a long fight costs no more
// than a short one. A mark lies on an object and goes with it: when that object is
// destroyed (a new scene loaded) or no longer active, the mark is not drawn. The renderer
// draws them with the rain and the dust, lit by the lights of the view.
class Decals : public System {
 public:
  static constexpr std::size_t kCapacity = 64;

  struct Decal {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};  // unit, away from the surface
    float radius = 0.3f;            // metres
    Color color;
    std::uint32_t seed = 0;  // its shape: the ragged rim and the drops around it
    Ref<Object> on;
  };

  explicit Decals(World& /*world*/) {}

  // Lays a mark of radius metres at position on the surface facing normal, on the object
  // `on`. No object, a zero normal or a radius of 0 lays nothing.
  void add(Vec3 position, Vec3 normal, float radius, Color color, Object* on);
  void clear();

  // The marks laid, oldest first, those whose object has gone included (the renderer skips them).
  [[nodiscard]] std::vector<const Decal*> inOrder() const;

 private:
  std::vector<Decal> decals_;
  std::size_t oldest_ = 0;
  std::uint32_t laid_ = 0;
};

}  // namespace engine
