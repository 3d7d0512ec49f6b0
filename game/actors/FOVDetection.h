#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class ZombieHandlerScript;

// A story zombie's eyes: every frame, whether player is within maxRadius, inside the view
// cone and in sight from raycastPoint, published in isInFov for ZombieHandlerScript. Once its
// own zombie (the ZombieHandlerScript on its object or a parent; the registered one when it
// sits on none) has reached the player (its over), it sees nothing.
//
// Scene file ("FOVDetection"): player, maxAngle (degrees, >= 0), maxRadius (metres, >= 0),
// raycastPoint (the eye, required), isInFov.
class FOVDetection : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> player;
  // Half-width of the horizontal view cone, degrees.
  float maxAngle = 0.0f;
  // Radius of the search sphere and length of the line-of-sight ray, metres.
  float maxRadius = 0.0f;
  // The eye: position and forward direction of the test.
  engine::Ref<engine::Object> raycastPoint;
  // The last answer; false until the first frame.
  bool isInFov = false;

  // The last one created.
  inline static engine::Ref<FOVDetection> instance;

  // The field-of-view test: target within maxRadius of checkingObject, at most maxAngle
  // degrees off its forward direction (measured horizontally), and the first thing a ray
  // toward it hits. Only target's own collider counts.
  static bool inFOV(engine::Transform& checkingObject, engine::Transform& target, float maxAngle, float maxRadius);

  void dumpState(engine::StateWriter& out) const override;

  static void describe(engine::TypeBuilder<FOVDetection>& type);

 protected:
  void awake() override;
  void update() override;

 private:
  // The zombie these eyes are for.
  [[nodiscard]] const ZombieHandlerScript* zombie() const;

  mutable engine::Ref<ZombieHandlerScript> ownZombie_;
};

}  // namespace game
