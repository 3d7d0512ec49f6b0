#pragma once

#include <optional>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"

namespace engine {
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

}  // namespace game
