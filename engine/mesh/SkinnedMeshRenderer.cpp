/*
 * Ties a loaded body to the objects that act as its bones, and turns their current transforms into
 * skinning matrices and a bounding sphere. Loading fills bones_ with one entry for each bone of
 * the body, in the same order; the pose code indexes both lists together and relies on parents
 * coming first. After a failed load body_ is null and bones_ empty, and the palette and bounds
 * methods return early.
 */
#include "engine/mesh/SkinnedMeshRenderer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/StateWriter.h"
#include "engine/core/World.h"
#include "engine/mesh/BodyLibrary.h"

namespace engine {

const Material* SkinnedMeshRenderer::materialFor(std::size_t part) const {
  // Tested first because size() - 1 would wrap around on an empty list. With two materials, part 5
  // draws with material 1.
  if (materials_.empty()) return nullptr;
  return &materials_[std::min(part, materials_.size() - 1)];
}

void SkinnedMeshRenderer::awake() { load(); }

void SkinnedMeshRenderer::setBody(std::string name) {
  body = std::move(name);
  load();
}

void SkinnedMeshRenderer::load() {
  bones_.clear();
  std::string error;
  body_ = BodyLibrary::load(body, error);
  if (body_ == nullptr) {
    world().log().error("mesh", object().path() + ": " + error);
    return;
  }
  for (const Bone& bone : body_->bones()) {
    Object* parent = bone.parent < 0 ? &object() : bones_[static_cast<std::size_t>(bone.parent)].get();
    if (parent == nullptr) {
      // An empty reference keeps bones_ in step with the body's bone indices.
      bones_.emplace_back();
      continue;
    }
    Object* made = parent->findChild(bone.name);
    // A child the scene already has keeps its own position; only a made one is put at the bind
    // offset.
    if (made == nullptr) {
      made = &world().createObject(bone.name, parent);
      made->transform().setLocalPosition(bone.offset);
    }
    bones_.emplace_back(made);
  }
}

// Needs a loaded body. Each parent's matrix is finished before its children read it, so one pass
// is enough.
void SkinnedMeshRenderer::modelPose(std::vector<Mat4>& pose) const {
  const std::vector<Bone>& bones = body_->bones();
  pose.resize(bones.size());
  for (std::size_t i = 0; i < bones.size(); ++i) {
    const Object* object = bones_[i].get();
    const Mat4 local = object != nullptr ? object->transform().localMatrix() : glm::translate(Mat4(1.0f), bones[i].offset);
    pose[i] = bones[i].parent < 0 ? local : pose[static_cast<std::size_t>(bones[i].parent)] * local;
  }
}

void SkinnedMeshRenderer::appendPalette(std::vector<Mat4>& palette) const {
  if (body_ == nullptr) return;
  std::vector<Mat4> pose;
  modelPose(pose);
  const std::vector<Bone>& bones = body_->bones();
  // The translation applies before the pose: a vertex is first moved to be relative to the bone's
  // bind position, then carried to where the bone is now.
  for (std::size_t i = 0; i < bones.size(); ++i) palette.push_back(glm::translate(pose[i], -bones[i].bindPosition));
}

void SkinnedMeshRenderer::bounds(Vec3& center, float& radius) const {
  center = Vec3(0.0f);
  radius = 0.0f;
  if (body_ == nullptr) return;
  std::vector<Mat4> pose;
  modelPose(pose);
  const std::vector<Bone>& bones = body_->bones();
  // Each bone carries its vertices within its reach of where it now stands (scaled as it is);
  // a blend of bones lies between them, so the spheres' hull holds the whole skin.
  for (const Mat4& m : pose) center += Vec3(m[3]);
  // Never divides by zero, since parse refuses a body without bones.
  center /= static_cast<float>(pose.size());
  for (std::size_t i = 0; i < pose.size(); ++i) {
    const Mat4& m = pose[i];
    const float scale = std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
    // Two unscaled bones at heights 0 and 2, each with reach 0.5, give a centre at 1 and a radius
    // of 1.5.
    radius = std::max(radius, glm::length(Vec3(m[3]) - center) + bones[i].reach * scale);
  }
}

void SkinnedMeshRenderer::dumpState(StateWriter& out) const {
  out["enabled"] = enabled();
  out["body"] = body;
  StateWriter& list = out["bones"] = StateWriter::array();
  if (body_ != nullptr) {
    for (const Bone& bone : body_->bones()) list.push_back(StateWriter(bone.name));
  }
}

void SkinnedMeshRenderer::describe(TypeBuilder<SkinnedMeshRenderer>& type) {
  type.field("body", &SkinnedMeshRenderer::body)
      .required("body")
      .field("materials", &SkinnedMeshRenderer::materials_)
      .field("castShadows", &SkinnedMeshRenderer::castShadows_);
}

}  // namespace engine
