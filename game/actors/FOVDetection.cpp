#include "game/actors/FOVDetection.h"

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "game/actors/FieldOfView.h"
#include "game/actors/ZombieHandlerScript.h"

namespace game {

bool FOVDetection::inFOV(engine::Transform& checkingObject, engine::Transform& target, float maxAngle,
                         float maxRadius) {
  return fieldOfView(checkingObject, target, maxAngle, maxRadius);
}

void FOVDetection::awake() { instance = this; }

void FOVDetection::update() {
  const bool zombieOver = ZombieHandlerScript::instance && ZombieHandlerScript::instance->over;
  isInFov = lookFor(world(), raycastPoint.get(), player.get(), maxAngle, maxRadius, zombieOver);
}

void FOVDetection::dumpState(nlohmann::json& out) const { out["isInFov"] = isInFov; }

void FOVDetection::describe(engine::TypeBuilder<FOVDetection>& type) {
  describeDetector(type);
}

}  // namespace game
