/*
 * Turns the object toward its target's current position each update; without a target, its
 * rotation stays unchanged.
 */
#include "game/actors/FaceCamera.h"

#include "engine/core/Transform.h"

namespace game {

void FaceCamera::update() {
  if (target) transform().lookAt(target->transform().position());
}

void FaceCamera::describe(engine::TypeBuilder<FaceCamera>& type) { type.field("target", &FaceCamera::target); }

}  // namespace game
