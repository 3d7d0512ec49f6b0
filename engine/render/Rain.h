#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"

namespace engine {

// Rain around the camera while it is enabled on an object active in the hierarchy: streaks
// falling through a box centred on the eye, each drop at a place and height worked out from
// its number and the game time alone (no state, nothing to step), so a paused game holds
// the rain still, a run repeats exactly, and walking moves through the rain rather than
// carrying it along. The renderer draws every streak in one draw, lit by the lights of the
// view (a lightning flash shows the rain, the torch picks out the drops in its beam) and
// fogged like the rest; the picture quality thins them out.
//
// Scene file ("Rain"):
//   drops   streaks at the high preset, 0..4000, default 1500 (medium draws 70 %, low 35 %)
//   area    metres from the eye to the box's sides, 2..40, default 14
//   height  metres of the box from bottom to top, 2..40, default 10 (centred a little above
//           the eye)
//   speed   metres a second the drops fall, 1..40, default 12
//   wind    metres a second sideways, default (1.2, 0, 0.4)
//   length  metres of a streak, 0.05..3, default 0.55
//   width   metres of a streak, 0.002..0.1, default 0.012
//   color   the water's colour, its alpha how much a streak shows, default pale grey-blue
class Rain : public Component {
 public:
  static constexpr int kMaxDrops = 4000;

  [[nodiscard]] int drops() const;
  void setDrops(int drops) { drops_ = drops; }
  [[nodiscard]] float area() const;
  [[nodiscard]] float height() const;
  [[nodiscard]] float speed() const;
  [[nodiscard]] Vec3 wind() const { return wind_; }
  [[nodiscard]] float length() const;
  [[nodiscard]] float width() const;
  [[nodiscard]] Color color() const { return color_; }

  // Drop i's streak at a moment of game time for an eye: where its lower end is, and the
  // direction it falls (unit length, its top lies length() back from the bottom against it).
  struct Streak {
    Vec3 bottom{0.0f};
    Vec3 fall{0.0f, -1.0f, 0.0f};
  };
  [[nodiscard]] Streak streak(int drop, double seconds, Vec3 eye) const;

  static void describe(TypeBuilder<Rain>& type);

 private:
  int drops_ = 1500;
  float area_ = 14.0f;
  float height_ = 10.0f;
  float speed_ = 12.0f;
  Vec3 wind_{1.2f, 0.0f, 0.4f};
  float length_ = 0.55f;
  float width_ = 0.012f;
  Color color_{0.7f, 0.75f, 0.85f, 0.35f};
};

}  // namespace engine
