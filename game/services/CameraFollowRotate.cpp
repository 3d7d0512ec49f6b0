/*
 * Each late update moves this object to an offset from the target and then sets its orientation
 * from the target. Position comes first because the look-at turns the object from the place it has
 * just reached. Without a target the step logs a warning and leaves the transform as it was.
 */
#include "game/services/CameraFollowRotate.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace game {

void CameraFollowRotate::lateUpdate() { Refresh(); }

void CameraFollowRotate::Refresh() {
  if (!target) {
    world().log().warning("game", "Missing target ref !");
    return;
  }
  const engine::Transform& followed = target->transform();
  if (offsetPositionSpace == Space::Self) {
    // A point of the target's own space: it turns and scales with the target.
    transform().setPosition(engine::Vec3(followed.localToWorld() * engine::Vec4(offsetPosition, 1.0f)));
  } else {
    // The offset is added unturned and unscaled: a target at (10, 0, 0) with offset (0, 5, -8)
    // gives (10, 5, -8) whichever way the target faces.
    transform().setPosition(followed.position() + offsetPosition);
  }
  if (LookPoint) transform().lookAt(LookPoint->transform().position(), engine::kWorldUp);
  if (lookAt) {
    transform().lookAt(followed.position(), engine::kWorldUp);
  } else {
    transform().setRotation(followed.rotation());
  }
}

void CameraFollowRotate::describe(engine::TypeBuilder<CameraFollowRotate>& type) {
  type.field("target", &CameraFollowRotate::target)
      .field("offsetPosition", &CameraFollowRotate::offsetPosition)
      .field("offsetPositionSpace", &CameraFollowRotate::offsetPositionSpace)
      .field("lookAt", &CameraFollowRotate::lookAt)
      .field("LookPoint", &CameraFollowRotate::LookPoint)
      .field("offsetRoation", &CameraFollowRotate::offsetRoation)
      .field("kid", &CameraFollowRotate::kid);
  type.method("Refresh", &CameraFollowRotate::Refresh);
}

}  // namespace game
