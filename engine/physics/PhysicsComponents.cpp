/*
 * Ties the five physics component types to the string names they are registered under. It also
 * gives the registry a warmer that asks the world for Physics, so the pools can be filled before
 * the first Rigidbody is enabled and needs them.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void registerPhysicsComponents(ComponentRegistry& registry) {
  registry.add<BoxCollider>("BoxCollider");
  registry.add<SphereCollider>("SphereCollider");
  registry.add<CapsuleCollider>("CapsuleCollider");
  registry.add<MeshCollider>("MeshCollider");
  registry.add<Rigidbody>("Rigidbody");
  // Its collision configuration fills memory pools of some megabytes when it is made.
  registry.addSystemWarmer([](World& world) { (void)world.system<Physics>(); });
}

}  // namespace engine
