#pragma once

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshData.h"

namespace engine {

class NavCrowd;
class NavMeshAgent;
class World;

// The world's navigation: the current scene's mesh (built from the level as its first
// frame set it up, see NavComponents.h) and the crowd that moves every enabled NavMeshAgent along it. The crowd
// steps in frame(), after the behaviours' updates, on game time: agents stand still while
// the time scale is 0. Agents joined to the crowd keep their velocity from frame to frame;
// one disabled and enabled again within a frame (a behaviour doing both in one update)
// carries on as if nothing happened.
class NavMesh : public System {
 public:
  // How far from an agent's position the mesh is looked for when the agent is placed.
  static constexpr Vec3 kPlacementReach{2.0f, 3.0f, 2.0f};

  explicit NavMesh(World& world);
  ~NavMesh() override;
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Replaces the mesh (null removes it); every agent is placed again on the new one.
  void setData(std::shared_ptr<const NavMeshData> data);
  [[nodiscard]] const std::shared_ptr<const NavMeshData>& data() const {
    settle();
    return data_;
  }
  [[nodiscard]] bool hasMesh() const {
    settle();
    return data_ != nullptr;
  }
  // Drops the mesh and builds the next one from the level as set up (collectSetUpGeometry).
  // The scenery is taken in the next frame(), which in a new scene's first frame comes
  // after every behaviour's start() has set the level up, and the mesh is built on a
  // thread of its own while that frame ends and the next one runs; it is in use from the
  // next frame() on, whatever the thread's speed, so runs repeat exactly. A query or an
  // agent that needs the mesh before then waits for it (and takes the scenery at once if
  // frame() has not yet). sceneName names the mesh in the log line.
  void buildAfterSetUp(std::string sceneName);
  // Builds a mesh from geometry on this thread and uses it; false (with one warning line)
  // when nothing walkable comes out.
  bool build(const NavGeometry& geometry, const NavBuildSettings& settings = {});
  // Builds from the world's static colliders now (see NavWorldGeometry.h).
  bool buildFromWorld(const NavBuildSettings& settings = {});

  // The nearest point of the mesh within reach (half extents) of point.
  bool samplePosition(Vec3 point, Vec3 reach, Vec3& onMesh) const;
  // The nearest point of the mesh to point, looking ever farther (up to the whole level).
  bool nearestPoint(Vec3 point, Vec3& onMesh) const;
  // The corners of the shortest path from one point to another, both first moved onto the
  // mesh; the last corner is the reachable point closest to `to`. False without a path.
  bool findPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const;
  // Length of a polyline.
  [[nodiscard]] static float pathLength(const std::vector<Vec3>& corners);

  // Agents known to the crowd (enabled ones, and ones disabled during this frame).
  [[nodiscard]] int agentCount() const;

  void frame() override;

 private:
  friend class NavMeshAgent;

  enum class Placement { Placed, NoMesh, CrowdFull };

  // Finishes the build buildAfterSetUp asked for, starting it first if need be.
  void settle() const;
  void startSetUpBuild();
  void finishSetUpBuild();

  Placement place(NavMeshAgent& agent, Vec3 position);
  void track(NavMeshAgent& agent);
  void forget(NavMeshAgent& agent);
  bool requestDestination(NavMeshAgent& agent, Vec3 target);
  bool warp(NavMeshAgent& agent, Vec3 position);
  void stopAt(NavMeshAgent& agent);

  World& world_;
  std::shared_ptr<const NavMeshData> data_;
  std::unique_ptr<NavCrowd> crowd_;
  bool buildPending_ = false;
  std::string pendingScene_;
  // What the build thread hands back.
  struct Built {
    std::shared_ptr<const NavMeshData> data;
    std::string error;
    int triangles = 0;
  };
  std::future<Built> building_;
};

}  // namespace engine
