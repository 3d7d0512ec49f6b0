#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace bots {

class BotControls;
class BotView;

// Walks the player over the navigation mesh and turns the view, through the move and look
// axes only: a path is planned to the goal (again when the goal moves, now and then, and when
// the body is stuck against something the mesh does not know), and each frame the view turns
// toward the next corner at a hand's pace while the move axes push along it.
class Steering {
 public:
  // Degrees the view turns at most in a frame.
  static constexpr float kTurnPerFrame = 6.0f;

  // One frame toward point; true once the feet are within arrive metres of it (along the
  // ground). Where the mesh cannot reach point, the reachable place nearest to it counts.
  bool walkTo(BotView& view, BotControls& controls, engine::Vec3 point, float arrive);
  // Stands still this frame.
  void stop(BotControls& controls);
  // Turns the view toward a point this frame (both axes); returns the angle still off, degrees.
  float face(BotView& view, BotControls& controls, engine::Vec3 point);
  // Turns only about the vertical, keeping the view pitched by pitchDegrees.
  float turnTo(BotView& view, BotControls& controls, engine::Vec3 point, float pitchDegrees);

  // The path in use (for printing), and metres walked so far.
  [[nodiscard]] const std::vector<engine::Vec3>& path() const { return path_; }
  [[nodiscard]] float walked() const { return walked_; }

 private:
  void plan(BotView& view, engine::Vec3 point);
  [[nodiscard]] bool stuck(engine::Vec3 feet);

  std::vector<engine::Vec3> path_;
  engine::Vec3 goal_{0.0f};
  bool hasGoal_ = false;
  int framesSincePlan_ = 0;
  // Progress checks: where the feet were some frames ago.
  engine::Vec3 checkpoint_{0.0f};
  int framesSinceCheckpoint_ = 0;
  // Frames left of a side step out of a corner, and its side.
  int sideStep_ = 0;
  float sideSign_ = 1.0f;
  engine::Vec3 lastFeet_{0.0f};
  bool hasLastFeet_ = false;
  float walked_ = 0.0f;
  // Walking on straight past the end of the mesh, and found blocked there.
  bool straightOn_ = false;
  bool straightBlocked_ = false;
};

}  // namespace bots
