#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/System.h"

namespace engine {

class World;

// Lines that engine modules and behaviours draw to show what they see (colliders, ray casts,
// view cones). Anyone adds lines during a frame; the renderer draws them when its debug view
// is on and then clears them. Without a renderer nobody clears them, so adding is switched
// off until a drawer asks for lines.
class DebugLines : public System {
 public:
  struct Line {
    Vec3 from;
    Vec3 to;
    Color color;
  };

  explicit DebugLines(World& /*world*/) {}

  // Whether anybody draws the lines; producers may skip building them when not.
  [[nodiscard]] bool wanted() const { return wanted_; }
  void setWanted(bool wanted);

  void add(Vec3 from, Vec3 to, Color color);
  [[nodiscard]] const std::vector<Line>& lines() const { return lines_; }
  void clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  bool wanted_ = false;
};

}  // namespace engine
