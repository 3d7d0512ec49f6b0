#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/nav/NavGeometry.h"

class dtNavMesh;

namespace engine {

// How the navigation mesh is cut from the geometry, sized for our characters: the zombies
// and the player stand under 2 m and are about 0.8 m across.
struct NavBuildSettings {
  float cellSize = 0.2f;     // metres across a voxel
  float cellHeight = 0.1f;   // metres up a voxel
  float agentHeight = 2.0f;  // free height a walkable spot needs
  float agentRadius = 0.4f;  // how far the mesh keeps off walls
  float agentMaxClimb = 0.45f;  // steps taller than this are walls
  float agentMaxSlope = 45.0f;  // degrees
  float regionMinSize = 2.0f;   // islands smaller than this many square metres are dropped
};

// A built navigation mesh, immutable once made; several worlds or agents may read it.
// Building reads only the geometry, so it runs on any thread.
class NavMeshData {
 public:
  // Null with a one-line reason when the geometry gives no walkable surface or a step of
  // the build fails.
  static std::shared_ptr<const NavMeshData> build(const NavGeometry& geometry, const NavBuildSettings& settings,
                                                  std::string& error);

  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  [[nodiscard]] int polygonCount() const { return polygonCount_; }
  [[nodiscard]] Vec3 boundsMin() const { return boundsMin_; }
  [[nodiscard]] Vec3 boundsMax() const { return boundsMax_; }
  [[nodiscard]] const NavBuildSettings& settings() const { return settings_; }

  // For the navigation system only.
  [[nodiscard]] const dtNavMesh* detourMesh() const { return mesh_; }

 private:
  NavMeshData() = default;

  dtNavMesh* mesh_ = nullptr;
  int polygonCount_ = 0;
  Vec3 boundsMin_{0.0f};
  Vec3 boundsMax_{0.0f};
  NavBuildSettings settings_;
};

}  // namespace engine
