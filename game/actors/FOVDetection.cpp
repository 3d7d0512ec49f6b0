/*
 * Runs the shared field-of-view test each frame for a story zombie and stores the answer in
 * isInFov. Before testing, it finds the zombie it serves and passes that zombie's over flag on as
 * blindness.
 */
#include "game/actors/FOVDetection.h"

#include "engine/core/Object.h"
#include "engine/core/StateWriter.h"
#include "engine/core/World.h"
#include "game/actors/FieldOfView.h"
#include "game/actors/ZombieHandlerScript.h"

namespace game {

bool FOVDetection::inFOV(engine::Transform& checkingObject, engine::Transform& target, float maxAngle,
                         float maxRadius) {
  return fieldOfView(checkingObject, target, maxAngle, maxRadius);
}

void FOVDetection::awake() { instance = this; }

const ZombieHandlerScript* FOVDetection::zombie() const {
  if (!ownZombie_) {
    // Searches from this object upward and keeps the nearest match for later frames. The fallback
    // below is not kept, so it follows whichever zombie is registered at the time.
    for (const engine::Object* at = &object(); at != nullptr && !ownZombie_; at = at->parent()) {
      ownZombie_ = at->getComponent<ZombieHandlerScript>();
    }
  }
  return ownZombie_ ? ownZombie_.get() : ZombieHandlerScript::instance.get();
}

void FOVDetection::update() {
  const ZombieHandlerScript* seeingFor = zombie();
  const bool zombieOver = seeingFor != nullptr && seeingFor->over;
  isInFov = lookFor(world(), raycastPoint.get(), player.get(), maxAngle, maxRadius, zombieOver);
}

void FOVDetection::dumpState(engine::StateWriter& out) const { out["isInFov"] = isInFov; }

void FOVDetection::describe(engine::TypeBuilder<FOVDetection>& type) {
  describeDetector(type);
}

}  // namespace game
