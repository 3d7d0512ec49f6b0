#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"

namespace engine {

// Dust hanging in the air, seen only where a spot light's beam catches it: put beside the
// spot Light of the player's torch. The motes fill a box in front of the light, each at a
// place worked out from its number and the game time (a slow wander, no state), fixed in the
// world so the beam sweeps through them; each shines by how far inside the cone it floats
// and how near the light, and shows nothing outside it or while the light is off or dimmed
// to nothing. Drawn with the rain in one draw; the picture quality thins them out.
//
// Scene file ("DustMotes"):
//   motes  at the high preset, 0..1000, default 400 (medium 70 %, low 35 %)
//   reach  metres in front of the light they fill, 1..20, default 5
//   size   metres across a mote, 0.002..0.1, default 0.02
//   drift  metres a mote wanders either way, 0..1, default 0.15
//   color  default a warm white; its alpha how much a mote in the beam's heart shows
class DustMotes : public Component {
 public:
  static constexpr int kMaxMotes = 1000;

  [[nodiscard]] int motes() const;
  [[nodiscard]] float reach() const;
  [[nodiscard]] float size() const;
  [[nodiscard]] float drift() const;
  [[nodiscard]] Color color() const { return color_; }

  // Mote i's place at a moment of game time, for a light at `from` shining along `ahead`.
  [[nodiscard]] Vec3 place(int mote, double seconds, Vec3 from, Vec3 ahead) const;

  static void describe(TypeBuilder<DustMotes>& type);

 private:
  int motes_ = 400;
  float reach_ = 5.0f;
  float size_ = 0.02f;
  float drift_ = 0.15f;
  Color color_{1.0f, 0.95f, 0.85f, 0.75f};
};

}  // namespace engine
