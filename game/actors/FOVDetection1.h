#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

// The detector of the hit-mode targets and of ZombieHandlerScript1: looks for the object
// named "FPS Player" every frame and publishes whether it sees it in isInFov. Any such
// zombie that attacks sets the class-wide over, which blinds every one of these detectors
// until a new one is created.
//
// Scene file ("FOVDetection1"): player (replaced before the first frame by the object named
// "FPS Player", or none), maxAngle (degrees, >= 0), maxRadius (metres, >= 0), raycastPoint
// (the eye, required), isInFov.
class FOVDetection1 : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> player;
  float maxAngle = 0.0f;
  float maxRadius = 0.0f;
  engine::Ref<engine::Object> raycastPoint;
  bool isInFov = false;

  // A hit-mode zombie has reached the player: every detector of this kind reports nothing.
  inline static bool over = false;
  // The last one created.
  inline static engine::Ref<FOVDetection1> instance;

  static bool inFOV(engine::Transform& checkingObject, engine::Transform& target, float maxAngle, float maxRadius);

  void dumpState(engine::StateWriter& out) const override;

  static void describe(engine::TypeBuilder<FOVDetection1>& type);

 protected:
  void awake() override;
  void start() override;
  void update() override;
};

}  // namespace game
