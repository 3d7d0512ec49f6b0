/*
 * Slides an object from its starting place to a marker along an eased curve, then turns it from
 * the new position toward its subject.
 */
#include "game/level/CutSceneDolly.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace game {

void CutSceneDolly::start() {
  from_ = transform().position();
  elapsed_ = 0.0f;
}

void CutSceneDolly::lateUpdate() {
  elapsed_ += world().time().deltaTime();
  if (to) {
    // The floor on seconds avoids dividing by zero, and the clamp holds the end position once time
    // is up.
    const float t = std::clamp(elapsed_ / std::max(seconds, 1e-3f), 0.0f, 1.0f);
    // Slow at both ends: a quarter of the time covers about 0.16 of the way, half the time exactly
    // half.
    const float eased = t * t * (3.0f - 2.0f * t);
    transform().setPosition(from_ + (to->transform().position() - from_) * eased);
  }
  if (lookAt) transform().lookAt(lookAt->transform().position());
}

void CutSceneDolly::describe(engine::TypeBuilder<CutSceneDolly>& type) {
  type.field("to", &CutSceneDolly::to).field("lookAt", &CutSceneDolly::lookAt).field("seconds", &CutSceneDolly::seconds);
}

}  // namespace game
