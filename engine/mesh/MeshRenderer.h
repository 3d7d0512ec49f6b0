#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/mesh/Material.h"

namespace engine {

// Draws the object's MeshFilter mesh: sub-mesh i with material i (the last material for any
// sub-mesh beyond the list; nothing without materials). Drawn while enabled on an object
// active in the hierarchy; switching it off is how a merged child stops drawing itself.
//
// Scene file ("MeshRenderer"):
//   materials    a list of Material records (see Material.h), default empty
//   castShadows  boolean, default true: whether it shows in the torch's shadow map (the weapon
//                in hand does not, or it would black out the view it is held in)
class MeshRenderer : public Component {
 public:
  [[nodiscard]] const std::vector<Material>& materials() const { return materials_; }
  void setMaterials(std::vector<Material> materials) { materials_ = std::move(materials); }
  // The first material, or null when there is none.
  [[nodiscard]] const Material* material() const { return materials_.empty() ? nullptr : &materials_.front(); }
  void setMaterial(Material material) { materials_ = {std::move(material)}; }
  // The material sub-mesh i draws with, or null when there are none.
  [[nodiscard]] const Material* materialFor(std::size_t subMesh) const;
  [[nodiscard]] bool castsShadows() const { return castShadows_; }
  void setCastsShadows(bool casts) { castShadows_ = casts; }

  // enabled, materials (names and colours).
  void dumpState(StateWriter& out) const override;

  static void describe(TypeBuilder<MeshRenderer>& type);

 private:
  std::vector<Material> materials_;
  bool castShadows_ = true;
};

}  // namespace engine
