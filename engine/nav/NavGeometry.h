#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Triangles the navigation mesh is built from, in world space: the walkable floors and
// the obstacles standing on them. Round shapes become eight-sided prisms, which is all
// the mesh's 0.2 m cells can tell apart anyway.
class NavGeometry {
 public:
  void addBox(const Mat4& toWorld, Vec3 center, Vec3 size);
  // A cylinder along local axis 0 (x), 1 (y) or 2 (z).
  void addCylinder(const Mat4& toWorld, Vec3 center, float radius, float height, int axis);
  void addSphere(const Mat4& toWorld, Vec3 center, float radius);
  // Triangles given as index triples into positions (local to toWorld).
  void addTriangles(const Mat4& toWorld, std::span<const Vec3> positions, std::span<const std::uint32_t> indices);
  void append(const NavGeometry& other);

  [[nodiscard]] const std::vector<float>& vertices() const { return vertices_; }  // x, y, z per vertex
  [[nodiscard]] const std::vector<int>& triangles() const { return triangles_; }  // three per triangle
  [[nodiscard]] int vertexCount() const { return static_cast<int>(vertices_.size() / 3); }
  [[nodiscard]] int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }
  [[nodiscard]] bool empty() const { return triangles_.empty(); }

 private:
  int addVertex(Vec3 world);

  std::vector<float> vertices_;
  std::vector<int> triangles_;
};

}  // namespace engine
