/*
 * Runs the shared field-of-view test each frame against the player found by name, with one
 * blindness flag common to all detectors of this class.
 */
#include "game/actors/FOVDetection1.h"

#include "engine/core/StateWriter.h"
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
  // over is static and outlives a level, so without this reset a new level's detectors would start
  // blind.
  over = false;
}

void FOVDetection1::start() { player = world().find(kPlayerName); }

void FOVDetection1::update() {
  isInFov = lookFor(world(), raycastPoint.get(), player.get(), maxAngle, maxRadius, over);
}

void FOVDetection1::dumpState(engine::StateWriter& out) const {
  out["isInFov"] = isInFov;
  out["over"] = over;
}

void FOVDetection1::describe(engine::TypeBuilder<FOVDetection1>& type) {
  describeDetector(type);
}

}  // namespace game
