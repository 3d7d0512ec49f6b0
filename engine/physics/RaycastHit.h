#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Object;

// What a ray cast hit first: the collider, its object, where (world space), the surface
// normal there and how far along the ray.
struct RaycastHit {
  Collider* collider = nullptr;
  Object* object = nullptr;
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;
};

}  // namespace engine
