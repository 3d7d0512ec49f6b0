/*
 * Moves an object along a list of points, spending each frame's travel distance on as many of them
 * as it covers. start() fills path_ through the kit's waypointPath callback, and update() walks
 * toward path_[next_], calling advance() whenever a point is reached or gone. The walk ends when
 * next_ equals path_.size(), which is also the state of a walker that got no path.
 */
#include "game/kit/WaypointWalker.h"

#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/StateWriter.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/kit/KitEvents.h"

namespace game {

void WaypointWalker::start() {
  path_.clear();
  next_ = 0;
  std::string wanted = "this scene";
  const auto& pathOf = world().system<KitEvents>().waypointPath;
  engine::Object* path = pathOf ? pathOf(wanted) : nullptr;
  if (path == nullptr) {
    world().log().warning("game", "the waypoint walker \"" + object().name() + "\" has no path for " + wanted +
                                      "; it stays where it is");
    return;
  }
  for (engine::Object* point : path->children()) path_.emplace_back(point);
}

void WaypointWalker::update() {
  moving = false;
  // Distance left to walk this frame; what remains after reaching a point goes on toward the next.
  // With a budget of 0.10 and a point 0.04 away, 0.06 is carried over, so closely spaced points do
  // not slow the walk.
  float budget = speed * world().time().deltaTime();
  // Bounded: a looped path whose points all coincide would otherwise never use the budget.
  for (std::size_t visits = 0; next_ < path_.size() && budget > 0.0f && visits <= 2 * path_.size(); ++visits) {
    if (!path_[next_]) {  // a point removed from the scene is skipped
      advance();
      continue;
    }
    const engine::Vec3 here = transform().position();
    const engine::Vec3 goal = path_[next_]->transform().position();
    const float distance = glm::distance(here, goal);
    // The goal is taken at the walker's own height so it turns without tilting; a point it already
    // stands on gives no direction to face.
    if (distance > 1e-5f) transform().lookAt({goal.x, here.y, goal.z});
    moving = true;
    if (distance <= budget) {
      transform().setPosition(goal);
      budget -= distance;
      advance();
      continue;
    }
    // Here distance is greater than budget, which is above zero, so the division is sound and the
    // step falls short of the goal.
    transform().setPosition(here + (goal - here) * (budget / distance));
    budget = 0.0f;
  }
}

void WaypointWalker::advance() {
  ++next_;
  if (next_ >= path_.size() && loop) next_ = 0;
}

void WaypointWalker::dumpState(engine::StateWriter& out) const {
  out["nextPoint"] = next_;
  out["points"] = path_.size();
  out["moving"] = moving;
}

void WaypointWalker::describe(engine::TypeBuilder<WaypointWalker>& type) {
  type.field("speed", &WaypointWalker::speed)
      .field("loop", &WaypointWalker::loop)
      .field("moving", &WaypointWalker::moving);
}

}  // namespace game
