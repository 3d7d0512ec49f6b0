#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"

namespace engine {

class Object;
class Physics;

// A capsule in world space: the segment from a to b, grown by radius (a sphere when a == b).
struct Capsule {
  Vec3 a{0.0f};
  Vec3 b{0.0f};
  float radius = 0.5f;

  [[nodiscard]] Capsule moved(Vec3 offset) const { return {a + offset, b + offset, radius}; }
};

// Where a swept capsule first touches something: the collider, its object, the contact
// point on the surface, the surface normal there (pointing back at the capsule) and how far
// the capsule travelled along the sweep before touching.
struct SweepHit {
  Collider* collider = nullptr;
  Object* object = nullptr;
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  // The face touched, turned towards the capsule: differs from normal on an edge or corner
  // (the lip of a step), where normal points from the edge to the capsule.
  Vec3 surfaceNormal{0.0f};
  float distance = 0.0f;
};

// Continuous capsule queries against the solid colliders of the physics world, for a
// character controller: gather the scenery around the capsule once per step, then sweep and
// push out as often as needed. A sweep finds the exact first contact along the whole path,
// however long the path is, so nothing is tunnelled through at any speed or frame rate.
//
// Only solid colliders count (triggers push nothing), on the layers of the mask; one
// object and everything under it (the character itself) can be left out. Shapes are the
// colliders' own triangles (boxes exact, spheres and capsules their coarse tessellation).
//
//   CapsuleSweep sweep(world.system<Physics>());
//   sweep.gather(center, reach, {kAllLayers, &player});
//   if (sweep.sweep(capsule, direction, distance, hit)) ...
class CapsuleSweep {
 public:
  struct Filter {
    LayerMask mask = kAllLayers;
    // Left out with its descendants; null for none.
    const Object* ignore = nullptr;
  };

  explicit CapsuleSweep(Physics& physics) : physics_(physics) {}

  // Collects the triangles of the solid colliders whose bounds reach the sphere; queries
  // afterwards see only these (the sphere must hold every place the capsule will sweep).
  void gather(Vec3 center, float radius, const Filter& filter);

  // The first contact moving the capsule along direction (made unit length here) for at most
  // maxDistance metres. Surfaces the capsule already touches or overlaps stop it only when it
  // moves into them, so it can slide along a wall it rests against. Of faces touched at the
  // same moment (an edge), the one facing the sweep most is reported.
  bool sweep(const Capsule& capsule, Vec3 direction, float maxDistance, SweepHit& hit) const;

  // How far to move the capsule so that it overlaps nothing (zero when it is free): the
  // deepest overlap is pushed out first, a few rounds at most.
  [[nodiscard]] Vec3 depenetration(const Capsule& capsule, int rounds = 4) const;

  // Whether the capsule overlaps anything gathered.
  [[nodiscard]] bool overlaps(const Capsule& capsule) const;

  [[nodiscard]] std::size_t triangleCount() const { return triangles_.size(); }

  // One sweep without keeping anything: gathers just what the path can reach.
  static bool sweepCapsule(Physics& physics, const Capsule& capsule, Vec3 direction, float maxDistance,
                           SweepHit& hit, const Filter& filter);

 private:
  struct Triangle {
    Vec3 a, b, c;
    Vec3 normal;
    Vec3 lo, hi;
    std::uint32_t owner;
  };
  // The world triangles of a mesh collider, kept while it neither moves nor changes.
  struct MeshCache {
    Ref<Collider> collider;
    Mat4 toWorld{1.0f};
    std::uint64_t version = 0;
    std::vector<Triangle> triangles;
    std::uint64_t lastUsed = 0;
  };

  void addTriangle(Vec3 a, Vec3 b, Vec3 c, std::uint32_t owner);
  void addCollider(Collider& collider, std::uint32_t owner, Vec3 lo, Vec3 hi);

  Physics& physics_;
  std::vector<Triangle> triangles_;
  std::vector<Collider*> owners_;
  std::vector<Collider*> found_;
  std::vector<Vec3> positions_;
  std::vector<std::uint32_t> indices_;
  std::unordered_map<const Collider*, MeshCache> meshes_;
  std::uint64_t gathers_ = 0;
};

}  // namespace engine
