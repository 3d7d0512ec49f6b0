#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// One draw's worth of a mesh: indices into the mesh's vertex lists, as a triangle list (three
// per triangle, counter-clockwise seen from the front) or, when strip is set, as one triangle
// strip whose gaps are degenerate triangles (no restart index).
struct SubMesh {
  std::vector<std::uint32_t> indices;
  bool strip = false;
};

// The four bones a skinned vertex follows, as indices into its skeleton's bone list.
using BoneJoints = std::array<std::uint8_t, 4>;

// Vertices and their attributes, one entry per vertex in each list that is not empty; an
// empty attribute list means the mesh has no such attribute. Tangents carry the handedness
// in w: the bitangent (the direction of growing v) is cross(normal, tangent) × w. A skinned
// mesh has joints and weights (summing to 1) for every vertex; they go together, and the
// combiner leaves them out (a merged mesh does not move).
struct Mesh {
  std::vector<Vec3> positions, normals;
  std::vector<Vec4> tangents;
  std::vector<Vec2> uvs;
  std::vector<Color> colors;
  std::vector<BoneJoints> joints;
  std::vector<Vec4> weights;
  std::vector<SubMesh> subMeshes;

  [[nodiscard]] std::size_t vertexCount() const { return positions.size(); }
  [[nodiscard]] bool skinned() const { return !joints.empty(); }
};

// Meshes are built once and then shared by every holder and the renderer; nobody edits one
// that has been handed out.
using MeshPtr = std::shared_ptr<const Mesh>;

// A sub-mesh as a plain triangle list: a list is copied, a strip unrolled with its winding
// restored and its degenerate triangles dropped.
[[nodiscard]] std::vector<std::uint32_t> triangleList(const SubMesh& subMesh);

// Number of triangles the sub-mesh draws (degenerate strip triangles not counted).
[[nodiscard]] std::size_t triangleCount(const SubMesh& subMesh);

// Whether every attribute list is empty or as long as the positions (joints and weights both
// or neither) and every index points at a vertex. The renderer and the combiner refuse meshes that are not.
[[nodiscard]] bool isWellFormed(const Mesh& mesh);

// Smooth normals from the triangles of every sub-mesh, each face weighted by its area.
void recalculateNormals(Mesh& mesh);

// Tangents from the positions, normals and uvs (needs all three), orthogonal to the normals.
void recalculateTangents(Mesh& mesh);

// Turns every sub-mesh into a triangle strip (meshoptimizer), or back into a list.
void makeStrips(Mesh& mesh);
void makeLists(Mesh& mesh);

}  // namespace engine
