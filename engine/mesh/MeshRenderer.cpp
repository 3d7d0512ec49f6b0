#include "engine/mesh/MeshRenderer.h"

#include <nlohmann/json.hpp>

namespace engine {

const Material* MeshRenderer::materialFor(std::size_t subMesh) const {
  if (materials_.empty()) return nullptr;
  return &materials_[std::min(subMesh, materials_.size() - 1)];
}

void MeshRenderer::dumpState(nlohmann::json& out) const {
  out["enabled"] = enabled();
  auto& list = out["materials"] = nlohmann::json::array();
  for (const Material& material : materials_) {
    const Color c = material.baseColor;
    list.push_back({{"name", material.name}, {"baseColor", {c.r, c.g, c.b, c.a}}});
  }
}

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& type) {
  type.field("materials", &MeshRenderer::materials_).field("castShadows", &MeshRenderer::castShadows_);
}

}  // namespace engine
