#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/mesh/Mesh.h"

namespace engine {

// The ready-made shape a MeshFilter builds.
enum class MeshShape { None, Box, Sphere, Capsule, Cylinder, Plane, BevelBox, Lathe, Extrusion };

inline constexpr std::array<std::string_view, 9> kMeshShapeNames{
    "none", "box", "sphere", "capsule", "cylinder", "plane", "bevelbox", "lathe", "extrusion"};

template <>
struct FieldCodec<MeshShape> {
  static std::string kind() {
    return "one of \"none\", \"box\", \"sphere\", \"capsule\", \"cylinder\", \"plane\", \"bevelbox\", \"lathe\", "
           "\"extrusion\"";
  }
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
//   shape    "none" | "box" | "sphere" | "capsule" | "cylinder" | "plane" | "bevelbox" | "lathe" |
//            "extrusion", default "none"
//   size     [x, y, z], default [1, 1, 1]: the box's and bevelled box's size; the sphere's
//            diameter (x); the capsule's and cylinder's diameter (x) and height (y); the plane's
//            x and z; the extrusion's depth (z)
//   bevel    metres cut off a bevelled box's edges, default 0.05
//   profile  a lathe's [[radius, height], ...] from the top down (see makeLathe), default []
//   outline  an extrusion's [[x, y], ...] counter-clockwise (see makeExtrusion), default []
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
  void setBevel(float bevel) { bevel_ = bevel; }
  void setProfile(std::vector<Vec2> profile) { profile_ = std::move(profile); }
  void setOutline(std::vector<Vec2> outline) { outline_ = std::move(outline); }

  // Changes whenever the mesh does: the renderer and colliders rebuild what they made of it.
  [[nodiscard]] std::uint64_t version() const;

  // shape, size, vertices, triangles.
  void dumpState(StateWriter& out) const override;

  static void describe(TypeBuilder<MeshFilter>& type);

 private:
  void buildShapeIfNeeded() const;

  MeshShape shape_ = MeshShape::None;
  Vec3 size_{1.0f, 1.0f, 1.0f};
  float bevel_ = 0.05f;
  std::vector<Vec2> profile_;
  std::vector<Vec2> outline_;
  // What the shape fields held when the mesh was last built from them.
  mutable MeshShape builtShape_ = MeshShape::None;
  mutable Vec3 builtSize_{0.0f};
  mutable float builtBevel_ = 0.0f;
  mutable std::vector<Vec2> builtProfile_;
  mutable std::vector<Vec2> builtOutline_;
  mutable bool fromShape_ = true;
  mutable MeshPtr mesh_;
  mutable std::uint64_t version_ = 0;
};

// What a shape is built from besides its size.
struct ShapeDetail {
  float bevel = 0.05f;
  std::vector<Vec2> profile;
  std::vector<Vec2> outline;
};

// The mesh of a shape, built fresh.
[[nodiscard]] MeshPtr makeShapeMesh(MeshShape shape, Vec3 size, const ShapeDetail& detail = {});

}  // namespace engine
