/*
 * Gives physics tests a ready world, short builders for colliders and bodies, and a listener that
 * turns physics callbacks into lines of text. A test places objects through PhysicsWorld, calls
 * listen() on those whose events matter, advances time with frames(), and then reads the journal
 * or casts a ray. The world works with the log and registry held beside it, so all of them live
 * and end together.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/CoreComponents.h"
#include "engine/core/DebugLines.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/core/WorldConfig.h"
#include "engine/mesh/MeshComponents.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

// Writes the physics events it hears into a shared journal as "<own name> <event> <other name>".
class Contacts : public Behaviour {
 public:
  // Not owned; listen() points it at the journal of the PhysicsWorld. While it is null, events are
  // dropped.
  std::vector<std::string>* journal = nullptr;

 protected:
  void onTriggerEnter(Object& other) override { note("enter", other); }
  void onTriggerExit(Object& other) override { note("exit", other); }
  void onCollisionEnter(Object& other) override { note("hit", other); }

 private:
  void note(const char* what, Object& other) {
    if (journal != nullptr) journal->push_back(object().name() + " " + what + " " + other.name());
  }
};

// A world with the core, mesh and physics components; a quiet, captured log.
struct PhysicsWorld {
  // The order of these members matters: they are destroyed from last to first, so the world goes
  // while the log, registry and journal it uses still exist.
  Log log;
  ComponentRegistry registry;
  std::vector<std::string> journal;
  std::unique_ptr<LogCapture> capture;
  std::unique_ptr<World> world;

  PhysicsWorld() {
    log.setEcho(false);
    capture = std::make_unique<LogCapture>(log);
    registerCoreComponents(registry);
    registerMeshComponents(registry);
    registerPhysicsComponents(registry);
    world = std::make_unique<World>(WorldConfig{&log, &registry, SceneList::fromEntries({}), nullptr, 3});
  }

  Physics& physics() { return world->system<Physics>(); }

  // Frames of exactly one physics step each.
  void frames(int count = 1) {
    // Stepping by the fixed time step lets tests count time in frames: 25 of them are half a
    // second.
    for (int i = 0; i < count; ++i) world->step(Clock::kFixedDeltaTime);
  }

  Object& object(const std::string& name, Vec3 position, Object* parent = nullptr) {
    Object& made = world->createObject(name, parent);
    made.transform().setPosition(position);
    return made;
  }

  BoxCollider& box(const std::string& name, Vec3 position, Vec3 size = Vec3(1.0f), bool trigger = false) {
    Object& made = object(name, position);
    auto& collider = made.addComponent<BoxCollider>();
    collider.size = size;
    collider.isTrigger = trigger;
    // The collider was attached with its default values, so it is told once the fields have been
    // written.
    collider.shapeChanged();
    return collider;
  }

  SphereCollider& sphere(const std::string& name, Vec3 position, float radius = 0.5f, bool trigger = false) {
    Object& made = object(name, position);
    auto& collider = made.addComponent<SphereCollider>();
    collider.radius = radius;
    collider.isTrigger = trigger;
    collider.shapeChanged();
    return collider;
  }

  // The body counts as the Rigidbody that a trigger pair needs, yet gravity does not move it and
  // it stays where its transform is put.
  Rigidbody& kinematic(Object& on) {
    auto& body = on.addComponent<Rigidbody>();
    body.isKinematic = true;
    return body;
  }

  Contacts& listen(Object& on) {
    auto& contacts = on.addComponent<Contacts>();
    // Keeps the address of this struct's member, so the PhysicsWorld must stay in place while
    // listeners exist.
    contacts.journal = &journal;
    return contacts;
  }

  // What a ray straight down the -z axis from (x, y, 10) hits first, or "" for nothing.
  std::string hitAlongZ(float x, float y, LayerMask mask = kDefaultRaycastLayers) {
    RaycastHit hit;
    // The ray covers z from 10 down to -90, so the collider with the highest front face along it
    // is the one named.
    if (!physics().raycast(Vec3(x, y, 10.0f), Vec3(0, 0, -1), 100.0f, hit, mask)) return "";
    return hit.object->name();
  }
};

}  // namespace engine::testing
