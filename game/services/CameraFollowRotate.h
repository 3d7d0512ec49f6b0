#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

// Keeps the object it is on (a camera, usually) at an offset from a target and turned
// toward it, or turned like it. It runs after every behaviour's update, so it sees where the
// target ended up this frame.
class CameraFollowRotate : public engine::Behaviour {
 public:
  // Which space offsetPosition is read in: the world's (0) or the target's own (1).
  enum class Space { World = 0, Self = 1 };

  engine::Ref<engine::Object> target;
  engine::Vec3 offsetPosition{0.0f};
  Space offsetPositionSpace = Space::Self;
  // Turn toward the target (true) or copy its orientation (false).
  bool lookAt = true;
  // Looked at in each step just before the final orientation is set, so it never shows.
  engine::Ref<engine::Object> LookPoint;
  // Kept for the scenes that set them; nothing reads them.
  engine::Vec3 offsetRoation{0.0f};
  bool kid = false;

  // One follow step; public so other code can snap the camera into place at once.
  void Refresh();

  static void describe(engine::TypeBuilder<CameraFollowRotate>& type);

 protected:
  void lateUpdate() override;
};

}  // namespace game
