/*
 * Turns the entries into the engine's mesh pieces, whose raw mesh pointers stay valid during the
 * merge because the caller's entries still own the meshes.
 */
#include "game/services/MeshCombineUtility.h"

#include <memory>

#include "engine/mesh/MeshCombine.h"

namespace game {

engine::MeshPtr MeshCombineUtility::Combine(const std::vector<MeshInstance>& combines, bool generateStrips) {
  std::vector<engine::MeshPiece> pieces;
  pieces.reserve(combines.size());
  for (const MeshInstance& instance : combines) {
    pieces.push_back(engine::MeshPiece{instance.mesh.get(), instance.subMeshIndex, instance.transform});
  }
  return std::make_shared<const engine::Mesh>(engine::combineMeshes(pieces, generateStrips));
}

}  // namespace game
