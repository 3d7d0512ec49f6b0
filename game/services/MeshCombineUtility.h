#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/mesh/Mesh.h"

namespace game {

// Merges placed meshes into one, for the scenery's start-up mesh combining.
class MeshCombineUtility {
 public:
  // One entry of a merge: a sub-mesh of a shared mesh (not copied), and the matrix that
  // places its vertices in the merged mesh's space.
  struct MeshInstance {
    engine::MeshPtr mesh;
    int subMeshIndex = 0;
    engine::Mat4 transform{1.0f};
  };

  // A new mesh with, for each entry in order, the vertices of its mesh transformed by its
  // matrix and the triangles of its sub-mesh shifted to their place in the merged vertex
  // list; one sub-mesh, a triangle strip when generateStrips is set. Entries without a mesh
  // or with a sub-mesh the mesh lacks add nothing.
  [[nodiscard]] static engine::MeshPtr Combine(const std::vector<MeshInstance>& combines, bool generateStrips);
};

}  // namespace game
