#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"

namespace engine {

// A burst of light seen at its object's place, such as a muzzle flash: a soft core with rays
// across it, always turned to the eye, adding its light over what stands behind (it hides
// nothing). It shows while its object is active and it is enabled, so the one who lights it
// decides how long it lasts. Each moment the rays stand at another angle, so two bursts in a
// row do not look alike. Drawn with the rain in one draw; fog fades it with distance.
//
// Scene file ("Glow"):
//   size   metres across the rays, 0.01..2, default 0.3; the core is a third of it
//   rays   how many rays cross the core, 0..8, default 3 (six points)
//   color  default a hot orange; its alpha how bright the burst is
class Glow : public Component {
 public:
  static constexpr int kMaxRays = 8;

  [[nodiscard]] float size() const;
  [[nodiscard]] int rays() const;
  [[nodiscard]] Color color() const { return color_; }
  void setSize(float metres) { size_ = metres; }
  void setRays(int rays) { rays_ = rays; }
  void setColor(Color color) { color_ = color; }

  static void describe(TypeBuilder<Glow>& type);

 private:
  float size_ = 0.3f;
  int rays_ = 3;
  Color color_{1.0f, 0.75f, 0.4f, 1.0f};
};

}  // namespace engine
