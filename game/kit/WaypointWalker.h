#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

// Walks the object along a waypoint path: the children of the object the kit's
// waypointPath gives when it starts (the game answers with the current level's), taken then, visited in child order at `speed`, turning (about the vertical) to face the next
// point. It stops at the last one (or goes round again with `loop`).
class WaypointWalker : public engine::Behaviour {
 public:
  // Metres per second of game time.
  float speed = 2.0f;
  bool loop = false;
  // True while walking.
  bool moving = false;

  // The path taken at the start: the waypoint objects in order.
  [[nodiscard]] const std::vector<engine::Ref<engine::Object>>& path() const { return path_; }
  // The point walked to next; path().size() once done.
  [[nodiscard]] std::size_t nextPoint() const { return next_; }

  void dumpState(engine::StateWriter& out) const override;

  static void describe(engine::TypeBuilder<WaypointWalker>& type);

 protected:
  void start() override;
  void update() override;

 private:
  void advance();

  std::vector<engine::Ref<engine::Object>> path_;
  std::size_t next_ = 0;
};

}  // namespace game
