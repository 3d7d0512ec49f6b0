#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/mesh/Mesh.h"

namespace engine {

// The ready-made shape a MeshFilter builds.
enum class MeshShape { None, Box, Sphere, Capsule, Cylinder, Plane };

inline constexpr std::array<std::string_view, 6> kMeshShapeNames{"none",    "box",      "sphere",
                                                                 "capsule", "cylinder", "plane"};

template <>
struct FieldCodec<MeshShape> {
  static std::string kind() { return "one of \"none\", \"box\", \"sphere\", \"capsule\", \"cylinder\", \"plane\""; }
  static void read(const Json& value, MeshShape& out, ReadContext&) {
    if (value.isString()) {
      const auto& text = value.string();
      for (std::size_t i = 0; i < kMeshShapeNames.size(); ++i) {
        if (text == kMeshShapeNames[i]) {
          out = static_cast<MeshShape>(i);
          return;
        }
      }
    }
    detail::wrongType(kind(), value);
  }
};

// Holds the mesh an object shows (with a MeshRenderer) or collides with (MeshCollider). The
// mesh is shared, never copied: setMesh hands over a finished one.
//
// Scene file ("MeshFilter"):
//   shape  "none" | "box" | "sphere" | "capsule" | "cylinder" | "plane", default "none"
//   size   [x, y, z], default [1, 1, 1]: the box's size; the sphere's diameter (x); the
//          capsule's and cylinder's diameter (x) and height (y); the plane's x and z
// A shape is built the first time the mesh is asked for, unless a mesh was set in code.
class MeshFilter : public Component {
 public:
  // The mesh, or empty for none.
  [[nodiscard]] MeshPtr mesh() const;
  // Replaces the mesh (empty for none) and the shape with it; the version changes.
  void setMesh(MeshPtr mesh);

  [[nodiscard]] MeshShape shape() const { return shape_; }
  [[nodiscard]] Vec3 size() const { return size_; }
  // A new shape or size is built the next time the mesh is asked for.
  void setShape(MeshShape shape, Vec3 size);

  // Changes whenever the mesh does: the renderer and colliders rebuild what they made of it.
  [[nodiscard]] std::uint64_t version() const;

  // shape, size, vertices, triangles.
  void dumpState(StateWriter& out) const override;

  static void describe(TypeBuilder<MeshFilter>& type);

 private:
  void buildShapeIfNeeded() const;

  MeshShape shape_ = MeshShape::None;
  Vec3 size_{1.0f, 1.0f, 1.0f};
  // What the shape fields held when the mesh was last built from them.
  mutable MeshShape builtShape_ = MeshShape::None;
  mutable Vec3 builtSize_{0.0f};
  mutable bool fromShape_ = true;
  mutable MeshPtr mesh_;
  mutable std::uint64_t version_ = 0;
};

// The mesh of a shape, built fresh.
[[nodiscard]] MeshPtr makeShapeMesh(MeshShape shape, Vec3 size);

}  // namespace engine
