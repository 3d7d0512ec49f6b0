#include "game/actors/FieldOfView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>

#include "engine/core/DebugLines.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace game {

namespace {

// How many colliders around the eye are looked through for the target's own.
constexpr std::size_t kSearchBuffer = 1000;
// Float noise in the angle must not decide a target standing exactly on the cone's edge.
constexpr float kEdgeToleranceDegrees = 1e-3f;

// The angle between two directions in degrees; 0 when either has no length.
float angleDegrees(engine::Vec3 a, engine::Vec3 b) {
  const float lengths = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (lengths < 1e-15f) return 0.0f;
  const float cosine = std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f);
  return glm::degrees(std::acos(cosine));
}

}  // namespace

bool fieldOfView(engine::Transform& checkingObject, engine::Transform& target, float maxAngle, float maxRadius) {
  engine::Physics& physics = checkingObject.object().world().system<engine::Physics>();
  const engine::Vec3 eye = checkingObject.position();
  // Bounds first, then the exact sphere test for the target's own collider alone: the rest
  // of what lies around the eye never matters, so it is not tested shape by shape.
  // A full buffer of bounds may have crowded out colliders that the exact query would have
  // kept within its 1000: then the exact query decides, so the answer never depends on it.
  thread_local std::array<engine::Collider*, kSearchBuffer> found;
  int count = physics.overlapSphereBounds(eye, maxRadius, found, engine::kAllLayers);
  const bool exact = count == static_cast<int>(found.size());
  if (exact) count = physics.overlapSphere(eye, maxRadius, found, engine::kAllLayers);
  for (int i = 0; i < count; ++i) {
    engine::Collider& collider = *found[static_cast<std::size_t>(i)];
    if (&collider.transform() != &target) continue;
    if (!exact && !physics.overlapsSphere(collider, eye, maxRadius)) continue;
    const engine::Vec3 offset = target.position() - eye;
    engine::Vec3 direction = glm::length(offset) > 0.0f ? glm::normalize(offset) : offset;
    direction.y = 0.0f;
    if (angleDegrees(checkingObject.forward(), direction) > maxAngle + kEdgeToleranceDegrees) continue;
    engine::RaycastHit hit;
    if (physics.raycast(eye, offset, maxRadius, hit) && &hit.object->transform() == &target) return true;
  }
  return false;
}

void drawFieldOfView(engine::World& world, const engine::Transform& eye, const engine::Transform* target,
                     float maxAngle, float maxRadius, bool seen) {
  engine::DebugLines* lines = world.findSystem<engine::DebugLines>();
  if (lines == nullptr || !lines->wanted()) return;
  const engine::Vec3 origin = eye.position();
  const engine::Color sphere{1.0f, 1.0f, 0.0f, 1.0f};
  constexpr int kSegments = 24;
  for (int axis = 0; axis < 3; ++axis) {
    for (int i = 0; i < kSegments; ++i) {
      const auto point = [&](int k) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / kSegments;
        engine::Vec3 p(0.0f);
        p[(axis + 1) % 3] = std::cos(angle) * maxRadius;
        p[(axis + 2) % 3] = std::sin(angle) * maxRadius;
        return origin + p;
      };
      lines->add(point(i), point(i + 1), sphere);
    }
  }
  const engine::Vec3 forward = eye.forward();
  const engine::Vec3 up = eye.up();
  const engine::Color edge{0.2f, 0.4f, 1.0f, 1.0f};
  for (const float sign : {-1.0f, 1.0f}) {
    const engine::Quat turn = glm::angleAxis(glm::radians(sign * maxAngle), up);
    lines->add(origin, origin + (turn * forward) * maxRadius, edge);
  }
  if (target != nullptr) {
    lines->add(origin, target->position(), seen ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1});
  }
  lines->add(origin, origin + forward * maxRadius, engine::Color{0.0f, 0.0f, 0.0f, 1.0f});
}

std::optional<engine::FieldFault> refuseNegativeReach(float maxAngle, float maxRadius) {
  const auto number = [](float value) {
    std::ostringstream text;
    text << value;
    return text.str();
  };
  if (maxAngle < 0.0f)
    return engine::FieldFault{"maxAngle", "a view cone's half-width cannot be negative, found " + number(maxAngle)};
  if (maxRadius < 0.0f)
    return engine::FieldFault{"maxRadius", "a search radius cannot be negative, found " + number(maxRadius)};
  return std::nullopt;
}

bool lookFor(engine::World& world, engine::Object* eye, engine::Object* target, float maxAngle, float maxRadius,
             bool blinded) {
  const bool seen =
      !blinded && eye != nullptr && target != nullptr &&
      fieldOfView(eye->transform(), target->transform(), maxAngle, maxRadius);
  if (eye != nullptr) {
    drawFieldOfView(world, eye->transform(), target != nullptr ? &target->transform() : nullptr, maxAngle, maxRadius,
                    seen);
  }
  return seen;
}

}  // namespace game
