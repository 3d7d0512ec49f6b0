#pragma once

#include <span>

#include "engine/core/Math.h"
#include "engine/mesh/Mesh.h"

namespace engine {

// One piece of a merge: a sub-mesh of a mesh, placed by a matrix.
struct MeshPiece {
  const Mesh* mesh = nullptr;
  int subMeshIndex = 0;
  Mat4 transform{1.0f};
};

// One new mesh holding, for each piece in order, all the vertices of its mesh transformed by
// its matrix (positions by the matrix, normals by its inverse transpose, tangents by the
// matrix, their handedness flipped by a mirror; all renormalised; uvs and colours copied) and the
// triangles of its sub-mesh with their indices shifted to where that mesh's vertices landed.
// A mirroring matrix (negative determinant) reverses the triangles' winding so they still
// face out. The result has one sub-mesh, a strip when asked for.
//
// An attribute any piece has is given to every vertex: pieces without it get zero normals,
// tangents (1, 0, 0, 1), uvs (0, 0) and white. Pieces with no mesh, a badly formed mesh or a
// sub-mesh index out of range add nothing.
[[nodiscard]] Mesh combineMeshes(std::span<const MeshPiece> pieces, bool generateStrips);

}  // namespace engine
