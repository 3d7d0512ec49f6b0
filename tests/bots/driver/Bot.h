#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "tests/bots/driver/BotControls.h"
#include "tests/bots/driver/BotGoal.h"
#include "tests/bots/driver/BotView.h"
#include "tests/bots/driver/Steering.h"

namespace engine {
class World;
}

namespace bots {

// A goal met on the way: what, when (seconds of game time), where, and the battery then.
struct RouteStop {
  std::string label;
  double seconds = 0.0;
  engine::Vec3 at{0.0f};
  float battery = 0.0f;
};

// A player made of code: each frame it reads the game through a BotView and works the
// named inputs and axes through BotControls, pursuing one goal at a time. The planner says
// what to do next each time a goal is met (nothing: stand and wait). Nothing else of the
// game is touched.
class Bot {
 public:
  using Planner = std::function<std::optional<BotGoal>(const BotView&)>;

  Bot(engine::World& world, float frameSeconds, Planner planner);

  // Between two frames: read what the last frame left and set the inputs for the next.
  void beforeFrame();
  // After the frame: its presses end.
  void afterFrame();

  [[nodiscard]] const std::vector<RouteStop>& route() const { return route_; }
  [[nodiscard]] const BotControls& controls() const { return controls_; }
  [[nodiscard]] const BotView& view() const { return view_; }
  // The goal under way, if any.
  [[nodiscard]] const BotGoal* goal() const { return goal_ ? &*goal_ : nullptr; }
  // The planner has nothing more to do: the bot stands and waits.
  [[nodiscard]] bool planFinished() const { return planDone_ && !goal_; }
  [[nodiscard]] float metresWalked() const { return steering_.walked(); }

 private:
  // One frame of the goal; true when it is met.
  bool pursue(BotGoal& goal);
  bool grab(BotGoal& goal);
  bool pressButton(BotGoal& goal);
  bool shoot(BotGoal& goal);
  bool standInTheWay(BotGoal& goal);
  void holdGround();
  // A zombie that hunts the bot and comes close is shot first; true while that goes on.
  bool defendItself();
  // Aims at a zombie and fires while the crosshair rests on it; false without a clear shot.
  bool fireAt(engine::Object& zombie);

  BotView view_;
  BotControls controls_;
  float frameSeconds_;
  Planner planner_;
  Steering steering_;
  std::optional<BotGoal> goal_;
  bool planDone_ = false;
  // Frames spent on the goal under way, and in its present phase.
  int goalFrames_ = 0;
  int phaseFrames_ = 0;
  bool arrived_ = false;
  bool pressed_ = false;
  int attempts_ = 0;
  int closingPresses_ = 0;
  engine::Vec3 spot_{0.0f};
  std::vector<RouteStop> route_;
};

}  // namespace bots
