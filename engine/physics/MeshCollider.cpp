/*
 * Supplies a collider's local triangles, from the object's MeshFilter or from setTriangles, and
 * their world-space copy. Reads go through refresh, which copies the filter's mesh again only when
 * the filter or its version changed and then raises version_.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Object.h"
#include "engine/mesh/MeshFilter.h"

namespace engine {

void MeshCollider::setTriangles(std::vector<Vec3> positions, std::vector<std::uint32_t> indices) {
  triangles_.positions = std::move(positions);
  triangles_.indices = std::move(indices);
  // From here on refresh returns early, so the MeshFilter no longer matters.
  given_ = true;
  ++version_;
  shapeChanged();
}

const MeshCollider::Triangles& MeshCollider::triangles() const {
  refresh();
  return triangles_;
}

std::uint64_t MeshCollider::trianglesVersion() const {
  refresh();
  return version_;
}

void MeshCollider::refresh() const {
  if (given_) return;
  const MeshFilter* filter = object().getComponent<MeshFilter>();
  const std::uint64_t filterVersion = filter != nullptr ? filter->version() : 0;
  // filterVersion_ starts at the largest value, so the first call gets past this even without a
  // filter, whose version counts as 0.
  if (filter == filterMesh_ && filterVersion == filterVersion_) return;
  filterMesh_ = filter;
  filterVersion_ = filterVersion;
  triangles_ = {};
  if (const MeshPtr mesh = filter != nullptr ? filter->mesh() : nullptr) {
    triangles_.positions = mesh->positions;
    for (const SubMesh& subMesh : mesh->subMeshes) {
      const std::vector<std::uint32_t> list = triangleList(subMesh);
      triangles_.indices.insert(triangles_.indices.end(), list.begin(), list.end());
    }
  }
  ++version_;
}

void MeshCollider::appendWorldTriangles(std::vector<Vec3>& positions, std::vector<std::uint32_t>& indices) const {
  const Triangles& local = triangles();
  const Mat4 toWorld = object().transform().localToWorld();
  // Indices are shifted past the positions already in the list: with 8 there, local index 2
  // becomes 10.
  const auto base = static_cast<std::uint32_t>(positions.size());
  for (const Vec3& position : local.positions) positions.push_back(Vec3(toWorld * Vec4(position, 1.0f)));
  for (std::uint32_t index : local.indices) {
    if (index < local.positions.size()) indices.push_back(base + index);
  }
}

void MeshCollider::describe(TypeBuilder<MeshCollider>& type) { type.field("isTrigger", &MeshCollider::isTrigger); }

}  // namespace engine
