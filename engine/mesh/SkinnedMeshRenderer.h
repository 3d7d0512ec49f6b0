#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/mesh/Material.h"
#include "engine/mesh/SkinnedBody.h"

namespace engine {

// Draws a character's skinned body (a body file of assets/bodies, see SkinnedBody.h) on its
// skeleton: each bone is the child object of that name under its parent bone's object (under
// this object for a bone without a parent), so an Animator or Animation on the character moves
// the bones as it moves any part, and the skin follows on the GPU. A bone the scene does not
// give is made when the renderer is created, at its bind pose. Part i of the body draws with
// material i (the last for any part beyond the list; nothing without materials).
//
// Scene file ("SkinnedMeshRenderer"):
//   body         the body file's name, without ".json" (required)
//   materials    a list of Material records (see Material.h), one a part of the body
//   castShadows  boolean, default true
// A body that cannot be read is logged once, naming the object, and nothing is drawn.
class SkinnedMeshRenderer : public Component {
 public:
  std::string body;

  // Loads the named body and finds or makes its bones, as creating the renderer does with the
  // scene's body (for a renderer made in code).
  void setBody(std::string name);

  [[nodiscard]] const std::vector<Material>& materials() const { return materials_; }
  void setMaterials(std::vector<Material> materials) { materials_ = std::move(materials); }
  // The material part i draws with, or null when there are none.
  [[nodiscard]] const Material* materialFor(std::size_t part) const;
  [[nodiscard]] bool castsShadows() const { return castShadows_; }

  // The body as loaded, or null when it could not be.
  [[nodiscard]] const SkinnedBody* skinnedBody() const { return body_.get(); }
  // The bones' objects, in the body's bone order (empty before the body is loaded).
  [[nodiscard]] const std::vector<Ref<Object>>& bones() const { return bones_; }

  // Appends one matrix a bone, in this object's frame: from where the bone's vertices lie at the
  // bind pose to where its object has taken them now. At the bind pose each is the identity.
  // A bone whose object has gone keeps its bind pose.
  void appendPalette(std::vector<Mat4>& palette) const;
  // A sphere in this object's frame that holds the skin as the bones now stand.
  void bounds(Vec3& center, float& radius) const;

  // enabled, body, bones.
  void dumpState(StateWriter& out) const override;

  static void describe(TypeBuilder<SkinnedMeshRenderer>& type);

 protected:
  void awake() override;

 private:
  void load();
  // Each bone's matrix in this object's frame, from its parents' chain of local matrices.
  void modelPose(std::vector<Mat4>& pose) const;

  std::vector<Material> materials_;
  bool castShadows_ = true;
  std::shared_ptr<const SkinnedBody> body_;
  std::vector<Ref<Object>> bones_;
};

}  // namespace engine
