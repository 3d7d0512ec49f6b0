/*
 * Picks the material for a sub-mesh and reports the renderer's state and fields.
 */
#include "engine/mesh/MeshRenderer.h"

#include "engine/core/StateWriter.h"

namespace engine {

const Material* MeshRenderer::materialFor(std::size_t subMesh) const {
  // Has to come first, since size() - 1 would wrap round for an empty list. With 2 materials,
  // sub-mesh 5 gets index 1. The pointer lasts only until the materials are replaced.
  if (materials_.empty()) return nullptr;
  return &materials_[std::min(subMesh, materials_.size() - 1)];
}

void MeshRenderer::dumpState(StateWriter& out) const {
  out["enabled"] = enabled();
  StateWriter& list = out["materials"] = StateWriter::array();
  for (const Material& material : materials_) {
    const Color c = material.baseColor;
    StateWriter entry;
    entry["name"] = material.name;
    entry["baseColor"] = {c.r, c.g, c.b, c.a};
    list.push_back(std::move(entry));
  }
}

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& type) {
  type.field("materials", &MeshRenderer::materials_).field("castShadows", &MeshRenderer::castShadows_);
}

}  // namespace engine
