#include "game/actors/FOVDetection1.h"

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "game/actors/FieldOfView.h"

namespace game {

namespace {
constexpr const char* kPlayerName = "FPS Player";
}

bool FOVDetection1::inFOV(engine::Transform& checkingObject, engine::Transform& target, float maxAngle,
                          float maxRadius) {
  return fieldOfView(checkingObject, target, maxAngle, maxRadius);
}

void FOVDetection1::awake() {
  instance = this;
  over = false;
}

void FOVDetection1::start() { player = world().find(kPlayerName); }

void FOVDetection1::update() {
  if (over) {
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

void FOVDetection1::dumpState(nlohmann::json& out) const {
  out["isInFov"] = isInFov;
  out["over"] = over;
}

void FOVDetection1::describe(engine::TypeBuilder<FOVDetection1>& type) {
  type.field("player", &FOVDetection1::player)
      .field("maxAngle", &FOVDetection1::maxAngle)
      .field("maxRadius", &FOVDetection1::maxRadius)
      .field("raycastPoint", &FOVDetection1::raycastPoint)
      .field("isInFov", &FOVDetection1::isInFov)
      .required("raycastPoint")
      .validate(
          [](const FOVDetection1& detector) { return refuseNegativeReach(detector.maxAngle, detector.maxRadius); });
}

}  // namespace game
