#pragma once

#include <optional>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"

namespace engine {
class Object;
class Transform;
class World;
}  // namespace engine

namespace game {

// The test both zombie detectors make: target within maxRadius (metres) of the eye, inside
// the horizontal cone of half-width maxAngle (degrees) about the eye's forward direction,
// and the first thing a ray from the eye toward it hits. Only the target's own collider
// counts; one on a child of the target is never seen.
bool fieldOfView(engine::Transform& checkingObject, engine::Transform& target, float maxAngle, float maxRadius);

// The detectors' debug view, drawn only when the debug lines are wanted: the search sphere
// around the eye, the cone's edges, the forward line and the line to the target (green while
// seen, red otherwise).
void drawFieldOfView(engine::World& world, const engine::Transform& eye, const engine::Transform* target,
                     float maxAngle, float maxRadius, bool seen);

// What a scene file may not give a detector: a negative radius or angle.
std::optional<engine::FieldFault> refuseNegativeReach(float maxAngle, float maxRadius);

// One frame of a detector: blinded, or without an eye or a target, it sees nothing; else
// the field-of-view test decides. The debug view is drawn whenever there is an eye.
bool lookFor(engine::World& world, engine::Object* eye, engine::Object* target, float maxAngle, float maxRadius,
             bool blinded);

// The scene-file fields every detector has: player, maxAngle, maxRadius, raycastPoint (required) and
// isInFov, with a negative reach refused.
template <class D>
void describeDetector(engine::TypeBuilder<D>& type) {
  type.field("player", &D::player)
      .field("maxAngle", &D::maxAngle)
      .field("maxRadius", &D::maxRadius)
      .field("raycastPoint", &D::raycastPoint)
      .field("isInFov", &D::isInFov)
      .required("raycastPoint")
      .validate([](const D& detector) { return refuseNegativeReach(detector.maxAngle, detector.maxRadius); });
}

}  // namespace game
