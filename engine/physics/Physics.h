#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Rigidbody;
class World;

// Whether a query sees trigger colliders. They are seen unless asked otherwise, so a
// trigger volume between an eye and a target hides the target.
enum class QueryTriggers { Collide, Ignore };

// The world's physics (world.system<engine::Physics>()): colliders and bodies, the fixed
// step, trigger and contact events, ray casts and sphere overlaps.
//
// Each fixed step (0.02 s of game time): colliders pick up their objects' transforms,
// layers and Rigidbody attachment; the simulation advances; dynamic bodies write their pose
// back to their objects; then the trigger and contact pairs that began and ended during the
// step are collected and dispatched (World::dispatchTriggerEnter / Exit, dispatchCollisionEnter),
// the pairs that ended first. Behaviours may add, move, disable or destroy colliders from those
// callbacks: the changes take effect at once for queries and are seen by the next step.
// A pair whose collider was disabled, or whose object was deactivated, ends at the next step
// with a left event (heard by whichever side is still active); a pair whose object was
// destroyed ends without one, since the world tells nobody about a destroyed object.
// Pairs need a Rigidbody on at least one side and layers that collide in the matrix;
// colliders moving with the same Rigidbody never pair.
class Physics : public System {
 public:
  explicit Physics(World& world);
  ~Physics() override;
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // The first collider along the ray within maxDistance (direction need not be unit length;
  // a zero direction hits nothing). A ray that starts inside a collider does not hit it.
  bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, LayerMask mask = kDefaultRaycastLayers,
               QueryTriggers triggers = QueryTriggers::Collide);

  // Colliders whose shape touches the sphere, each once, written into results; returns
  // how many were written, never more than results holds.
  int overlapSphere(Vec3 center, float radius, std::span<Collider*> results, LayerMask mask = kAllLayers,
                    QueryTriggers triggers = QueryTriggers::Collide);
  // The cheap first half of overlapSphere: colliders whose bounding box reaches the sphere
  // (every collider overlapSphere would find, and maybe a few more), in the same order.
  int overlapSphereBounds(Vec3 center, float radius, std::span<Collider*> results, LayerMask mask = kAllLayers,
                          QueryTriggers triggers = QueryTriggers::Collide);
  // Whether this one collider's shape touches the sphere (false when it is not in the world).
  bool overlapsSphere(const Collider& collider, Vec3 center, float radius);

  // The layer collision matrix: whether objects on the two layers make contacts and trigger
  // events. Every pair of layers collides until told otherwise; queries ignore the matrix.
  void setLayersCollide(int layerA, int layerB, bool collide);
  [[nodiscard]] bool layersCollide(int layerA, int layerB) const;

  [[nodiscard]] Vec3 gravity() const { return gravity_; }
  void setGravity(Vec3 gravity);

  // Brings every collider up to date with its object now (otherwise done at each step).
  void syncTransforms();

  // How many colliders are in the simulation (enabled, on active objects).
  [[nodiscard]] int colliderCount() const;

  void fixedStep(float stepSeconds) override;
  void frame() override;

  // Engine internals: colliders and bodies join and leave through these.
  void addCollider(Collider& collider);
  void removeCollider(Collider& collider);
  void markShapeChanged(Collider& collider);
  void addRigidbody(Rigidbody& body);
  void removeRigidbody(Rigidbody& body);
  [[nodiscard]] Vec3 velocityOf(const Rigidbody& body) const;
  void setVelocityOf(Rigidbody& body, Vec3 velocity);
  void addImpulseTo(Rigidbody& body, Vec3 impulse);

  class Impl;

 private:
  World& world_;
  std::unique_ptr<Impl> impl_;
  Vec3 gravity_{0.0f, -9.81f, 0.0f};
  std::array<LayerMask, 32> matrix_;
};

}  // namespace engine
