#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/mesh/Mesh.h"

namespace engine {

// A bone of a skeleton at its bind pose. Bind rotations are the identity, so a bone's bind
// pose is its offset from its parent.
struct Bone {
  std::string name;
  int parent = -1;  // a bone listed earlier, or -1: the bone hangs from the body's own object
  Vec3 offset{0.0f};       // from the parent (metres)
  Vec3 bindPosition{0.0f};  // in the body's frame
  // How far from its bind position the farthest vertex it moves lies: a sphere that holds
  // everything the bone carries, however it turns.
  float reach = 0.0f;
};

// A character's body file (assets/bodies, made by tools/bodies/make_bodies.py): a skeleton and
// a skinned mesh at its bind pose, a sub-mesh per named part. Written as
//   { "bones": [{"name": "Hips", "parent": null, "position": [0, 0.95, 0]},
//               {"name": "Torso", "parent": "Hips", "position": [0, 0.3, 0]}, ...],
//     "parts": ["skin", "clothes"],
//     "positions": [x, y, z, ...], "colors": [r, g, b, ...],
//     "joints": [four bone indices per vertex], "weights": [their four weights per vertex],
//     "triangles": [[a, b, c, ...] per part] }
// Every key is checked: a parent named after its child, a joint past the last bone, weights
// that are negative or add up to nothing, a triangle past the last vertex, a list of the
// wrong length is an error naming its place ("zombie/joints/12: ..."). Weights are scaled to
// sum to 1; normals are made from the triangles.
class SkinnedBody {
 public:
  // The most bones a body may have: the GPU takes the whole palette as one uniform array, and
  // a phone's vertex stage has room for this many matrices besides the view's.
  static constexpr std::size_t kMaxBones = 32;

  static std::shared_ptr<const SkinnedBody> parse(std::string_view text, std::string name, std::string& error);

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] const std::vector<Bone>& bones() const { return bones_; }
  [[nodiscard]] const std::vector<std::string>& parts() const { return parts_; }
  // The mesh at its bind pose, with joints and weights; shared by every body drawn with it.
  [[nodiscard]] const MeshPtr& mesh() const { return mesh_; }

 private:
  std::string name_;
  std::vector<Bone> bones_;
  std::vector<std::string> parts_;
  MeshPtr mesh_;
};

}  // namespace engine
