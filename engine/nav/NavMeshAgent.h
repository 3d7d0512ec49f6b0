#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"

namespace engine {

class NavCrowd;
class NavMesh;

// Moves its object over the world's navigation mesh (NavMesh) toward a destination:
// accelerating up to `speed`, turning at `angularSpeed` toward where it walks, keeping
// `radius` from other agents, and coming to rest once the path left is no longer than
// `stoppingDistance`. Enabling the component puts it on the mesh (the nearest point within
// NavMesh::kPlacementReach; with none that near it switches itself off with one log line);
// disabling it takes it off and forgets the path. Moving the object by hand places the
// agent again where the object now is.
class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;            // metres per second
  float acceleration = 8.0f;     // metres per second per second
  float angularSpeed = 120.0f;   // degrees per second
  float stoppingDistance = 0.0f; // metres of path left at which the agent stops
  float radius = 0.5f;
  float height = 2.0f;
  // Holds the agent where it is (its path is kept); clearing it walks on.
  bool isStopped = false;

  // Heads for the point, or for the nearest point of the mesh that can be reached when the
  // point is off it. False (and no change) for a disabled agent, an agent not on a mesh or
  // a point that is not finite.
  bool setDestination(Vec3 target);
  // Forgets the destination; the agent slows to a halt.
  void resetPath();
  // Puts the agent at the nearest point of the mesh to position; false when none is near.
  bool warp(Vec3 position);

  [[nodiscard]] bool hasDestination() const { return hasDestination_; }
  // Where the agent is heading: the requested point moved onto the mesh.
  [[nodiscard]] Vec3 destination() const { return destination_; }
  // Metres left along the path to the destination (0 without one).
  [[nodiscard]] float remainingDistance() const { return remaining_; }
  [[nodiscard]] Vec3 velocity() const { return velocity_; }
  [[nodiscard]] bool isOnNavMesh() const { return crowdIndex_ >= 0; }

  void dumpState(StateWriter& out) const override;

  static void describe(TypeBuilder<NavMeshAgent>& type);

 protected:
  void onEnable() override;
  void onDestroy() override;

 private:
  friend class NavMesh;

  // The crowd's frame: before it moves, each agent leaves it when switched off, joins it
  // again when moved by hand (or switches itself off with no mesh near), and tells it how
  // fast it may go and whether it stops; after it moves, each agent takes its new
  // position, velocity, path left and facing. hasMesh: the world has a mesh this frame.
  void prepareStep(NavMesh& navigation, NavCrowd& crowd, bool hasMesh);
  void takeStep(NavCrowd& crowd, float dt);

  int crowdIndex_ = -1;
  bool tracked_ = false;
  bool hasDestination_ = false;
  bool arrived_ = false;
  bool wasStopped_ = false;
  bool placementFailed_ = false;
  Vec3 destination_{0.0f};
  Vec3 lastWritten_{0.0f};
  Vec3 velocity_{0.0f};
  float remaining_ = 0.0f;
  float restedAt_ = 0.0f;  // path left when it came to rest
  // What the crowd was last told, to update it only on change.
  float appliedSpeed_ = -1.0f;
  float appliedAcceleration_ = -1.0f;
  float appliedRadius_ = -1.0f;
  float appliedHeight_ = -1.0f;
};

}  // namespace engine
