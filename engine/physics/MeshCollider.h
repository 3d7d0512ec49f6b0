#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Collider.h"

namespace engine {

// Triangles for level geometry: by default those of the object's MeshFilter (read when the
// collider joins the world and again whenever the filter's mesh changes), or triangles given
// in code through setTriangles. Meant for static scenery and triggers: under a dynamic
// Rigidbody it is not part of the simulated body and only follows the object, as a
// kinematic collider would.
class MeshCollider : public Collider {
 public:
  // Local-space triangles in place of the MeshFilter's, three indices a triangle.
  void setTriangles(std::vector<Vec3> positions, std::vector<std::uint32_t> indices);

  struct Triangles {
    std::vector<Vec3> positions;
    std::vector<std::uint32_t> indices;
  };
  // The local-space triangles the collider uses now (refreshed from the MeshFilter).
  [[nodiscard]] const Triangles& triangles() const;
  // Changes whenever the triangles change, so the physics world can rebuild its shape.
  [[nodiscard]] std::uint64_t trianglesVersion() const;

  void appendWorldTriangles(std::vector<Vec3>& positions, std::vector<std::uint32_t>& indices) const override;

  static void describe(TypeBuilder<MeshCollider>& type);

 private:
  void refresh() const;

  mutable Triangles triangles_;
  mutable std::uint64_t version_ = 0;
  mutable std::uint64_t filterVersion_ = ~std::uint64_t{0};
  mutable const void* filterMesh_ = nullptr;
  bool given_ = false;
};

}  // namespace engine
