/*
 * Steers by writing axis values frame by frame. walkTo keeps the path current, drops corners
 * already passed, checks progress, then turns the view and pushes the move axes toward the next
 * corner; face and turnTo write only the look axes. Replanning, the stuck check and the side step
 * count walkTo calls as frames, so it should run once a frame while walking.
 */
#include "tests/bots/driver/Steering.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "tests/bots/driver/BotControls.h"
#include "tests/bots/driver/BotView.h"

namespace bots {

namespace {

constexpr int kReplanFrames = 60;
constexpr int kProgressFrames = 40;
// Less than this in kProgressFrames while pushing on is being stuck.
constexpr float kProgressMetres = 0.4f;
constexpr int kSideStepFrames = 30;
// A corner this close counts as passed.
constexpr float kCornerReached = 0.35f;
// How far past the mesh's end a point is walked to straight.
constexpr float kStraightOn = 5.0f;

float flatDistance(engine::Vec3 a, engine::Vec3 b) { return glm::length(engine::Vec2(a.x - b.x, a.z - b.z)); }

// Brings an angle into -180 to 180 so that a turn takes the short way: a target at 10 seen from a
// heading of 350 gives -340, which becomes 20.
float wrapDegrees(float degrees) {
  while (degrees > 180.0f) degrees -= 360.0f;
  while (degrees < -180.0f) degrees += 360.0f;
  return degrees;
}

float headingTo(engine::Vec3 from, engine::Vec3 to) { return glm::degrees(std::atan2(to.x - from.x, -(to.z - from.z))); }

}  // namespace

void Steering::plan(BotView& view, engine::Vec3 point) {
  path_.clear();
  // Replanning to the same goal keeps what was learnt past the mesh's end; only a goal more than
  // 0.5 m away clears it.
  if (!hasGoal_ || flatDistance(point, goal_) > 0.5f) {
    straightOn_ = false;
    straightBlocked_ = false;
  }
  goal_ = point;
  hasGoal_ = true;
  framesSincePlan_ = 0;
  const auto& mesh = view.world().system<engine::NavMesh>();
  // walkTo reads the path's front and back without checking, so it must hold at least one point;
  // with no path found that is the goal itself, walked to straight.
  if (!mesh.findPath(view.feet(), point, path_) || path_.empty()) path_ = {point};
}

bool Steering::stuck(engine::Vec3 feet) {
  // Judged once in 40 calls; between checks the answer is false. Having moved 0.25 m since the
  // last check counts as stuck, 0.5 m does not.
  if (++framesSinceCheckpoint_ < kProgressFrames) return false;
  const bool noProgress = flatDistance(feet, checkpoint_) < kProgressMetres;
  checkpoint_ = feet;
  framesSinceCheckpoint_ = 0;
  return noProgress;
}

bool Steering::walkTo(BotView& view, BotControls& controls, engine::Vec3 point, float arrive) {
  const engine::Vec3 feet = view.feet();
  if (hasLastFeet_) walked_ += flatDistance(feet, lastFeet_);
  lastFeet_ = feet;
  hasLastFeet_ = true;

  if (!hasGoal_ || flatDistance(point, goal_) > 0.5f || ++framesSincePlan_ >= kReplanFrames) plan(view, point);
  // Where the mesh ends short of the point, its end is as near as walking gets.
  const engine::Vec3 end = path_.back();
  const bool reachable = flatDistance(end, point) <= arrive;
  if (flatDistance(feet, point) <= arrive) {
    stop(controls);
    return true;
  }
  while (path_.size() > 1 && flatDistance(feet, path_.front()) < kCornerReached) path_.erase(path_.begin());
  engine::Vec3 next = path_.front();
  if (!reachable && path_.size() == 1 && flatDistance(feet, end) <= kCornerReached) {
    // The mesh ends short of the point: a few steps straight on, as a player would try,
    // until the way is plainly blocked.
    if (flatDistance(feet, point) > kStraightOn || straightBlocked_) {
      // Giving up also returns true, so a caller that needs the point itself must measure the
      // distance.
      stop(controls);
      return true;
    }
    next = point;
    straightOn_ = true;
  }

  if (stuck(feet)) {
    if (straightOn_) straightBlocked_ = true;
    sideStep_ = kSideStepFrames;
    sideSign_ = -sideSign_;
    plan(view, point);
  }
  turnTo(view, controls, next, -8.0f);
  // The move follows the body's heading: push along the way whatever the view's angle to it.
  const float off = glm::radians(wrapDegrees(headingTo(feet, next) - view.heading()));
  float forward = std::cos(off);
  float right = std::sin(off);
  if (sideStep_ > 0) {
    --sideStep_;
    // Turns most of the push sideways and keeps 0.3 of it: straight ahead (1, 0) with sign -1
    // becomes 0.3 forward and -1 right. The old forward is saved because the second sum needs it.
    const float f = forward;
    forward = forward * 0.3f - right * sideSign_;
    right = right * 0.3f + f * sideSign_;
  }
  controls.axis(engine::axes::kVertical, std::clamp(forward, -1.0f, 1.0f));
  controls.axis(engine::axes::kHorizontal, std::clamp(right, -1.0f, 1.0f));
  return false;
}

void Steering::stop(BotControls& controls) {
  controls.axis(engine::axes::kVertical, 0.0f);
  controls.axis(engine::axes::kHorizontal, 0.0f);
  // Standing still must not count toward being stuck, and ground covered before the next walk must
  // not be added to walked_.
  framesSinceCheckpoint_ = 0;
  hasLastFeet_ = false;
}

float Steering::turnTo(BotView& view, BotControls& controls, engine::Vec3 point, float pitchDegrees) {
  const float sensitivity = view.lookSensitivity();
  const float yawOff = wrapDegrees(headingTo(view.feet(), point) - view.heading());
  const float pitchOff = pitchDegrees - view.pitch();
  // Dividing by the sensitivity turns degrees into axis units: 90 degrees off at sensitivity 2 is
  // clamped to 6 and written as 3.
  controls.axis(engine::axes::kLookX, std::clamp(yawOff, -kTurnPerFrame, kTurnPerFrame) / sensitivity);
  controls.axis(engine::axes::kLookY, std::clamp(pitchOff, -kTurnPerFrame, kTurnPerFrame) / sensitivity);
  return std::max(std::abs(yawOff), std::abs(pitchOff));
}

float Steering::face(BotView& view, BotControls& controls, engine::Vec3 point) {
  const engine::Vec3 eye = view.eye();
  const float pitch = glm::degrees(std::atan2(point.y - eye.y, flatDistance(point, eye)));
  const float sensitivity = view.lookSensitivity();
  const float yawOff = wrapDegrees(headingTo(eye, point) - view.heading());
  const float pitchOff = pitch - view.pitch();
  controls.axis(engine::axes::kLookX, std::clamp(yawOff, -kTurnPerFrame, kTurnPerFrame) / sensitivity);
  controls.axis(engine::axes::kLookY, std::clamp(pitchOff, -kTurnPerFrame, kTurnPerFrame) / sensitivity);
  return std::max(std::abs(yawOff), std::abs(pitchOff));
}

}  // namespace bots
