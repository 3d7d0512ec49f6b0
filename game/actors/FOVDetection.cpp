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
  if (ZombieHandlerScript::instance && ZombieHandlerScript::instance->over) {
    isInFov = false;
  } else if (raycastPoint && player) {
    isInFov = inFOV(raycastPoint->transform(), player->transform(), maxAngle, maxRadius);
  } else {
    isInFov = false;
  }
  if (raycastPoint) {
    drawFieldOfView(world(), raycastPoint->transform(), player ? &player->transform() : nullptr, maxAngle, maxRadius,
                    isInFov);
  }
}

void FOVDetection::dumpState(nlohmann::json& out) const { out["isInFov"] = isInFov; }

void FOVDetection::describe(engine::TypeBuilder<FOVDetection>& type) {
  type.field("player", &FOVDetection::player)
      .field("maxAngle", &FOVDetection::maxAngle)
      .field("maxRadius", &FOVDetection::maxRadius)
      .field("raycastPoint", &FOVDetection::raycastPoint)
      .field("isInFov", &FOVDetection::isInFov)
      .required("raycastPoint")
      .validate(
          [](const FOVDetection& detector) { return refuseNegativeReach(detector.maxAngle, detector.maxRadius); });
}

}  // namespace game
