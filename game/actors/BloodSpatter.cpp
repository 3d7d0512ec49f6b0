/*
 * Casts two independent rays from a wound, one along the shot and one straight down, and lays a
 * decal where each lands. Either mark can appear without the other.
 */
#include "game/actors/BloodSpatter.h"

#include "engine/core/World.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Decals.h"

namespace game {

namespace {

constexpr engine::Color kBlood{0.42f, 0.03f, 0.02f, 0.92f};
constexpr engine::Color kPool{0.3f, 0.02f, 0.015f, 0.95f};
constexpr engine::LayerMask kSurfaces = engine::kDefaultRaycastLayers & ~engine::layerBit(engine::layers::kEnemy);

}  // namespace

void BloodSpatter::spill(engine::World& world, engine::Vec3 point, engine::Vec3 direction) {
  auto& physics = world.system<engine::Physics>();
  auto& decals = world.system<engine::Decals>();
  engine::RaycastHit hit;
  // Compares the squared length, so a direction shorter than 0.0001 counts as none: the spatter is
  // skipped, but the pool below is still tried.
  if (glm::dot(direction, direction) > 1e-8f &&
      physics.raycast(point, direction, kSpatterReach, hit, kSurfaces, engine::QueryTriggers::Ignore)) {
    decals.add(hit.point, hit.normal, kSpatterRadius, kBlood, hit.object);
  }
  if (physics.raycast(point, -engine::kWorldUp, kPoolReach, hit, kSurfaces, engine::QueryTriggers::Ignore)) {
    decals.add(hit.point, hit.normal, kPoolRadius, kPool, hit.object);
  }
}

}  // namespace game
