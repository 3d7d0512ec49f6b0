/*
 * At start this walks the active subtree for mesh holders, groups their sub-meshes by material and
 * builds one merged mesh per group. The source renderers are switched off while grouping, before
 * any output exists. That order matters, because the output goes on this object or on new children
 * of it, and an earlier build would be picked up and switched off as a source.
 */
#include "game/services/CombineChildren.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/mesh/Material.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/MeshRenderer.h"
#include "game/services/MeshCombineUtility.h"

namespace game {

namespace {

constexpr const char* kCombinedName = "Combined mesh";

// This object's holders and those of every active descendant, parents before children.
void collectHolders(engine::Object& object, std::vector<engine::MeshFilter*>& holders) {
  // An inactive object ends the walk here, so nothing beneath it is collected either.
  if (!object.activeInHierarchy()) return;
  for (engine::MeshFilter* filter : object.getComponents<engine::MeshFilter>()) holders.push_back(filter);
  for (engine::Object* child : object.children()) collectHolders(*child, holders);
}

template <class T>
T& getOrAdd(engine::Object& object) {
  if (T* existing = object.getComponent<T>()) return *existing;
  return object.addComponent<T>();
}

}  // namespace

void CombineChildren::start() {
  std::vector<engine::MeshFilter*> holders;
  collectHolders(object(), holders);
  // Multiplied by a holder's local-to-world matrix, this brings the holder's vertices into this
  // object's own space, the space of every merged mesh.
  const engine::Mat4 toLocal = transform().worldToLocal();

  // Materials in the order first met, each with its entries.
  std::vector<std::pair<engine::Material, std::vector<MeshCombineUtility::MeshInstance>>> table;
  for (engine::MeshFilter* holder : holders) {
    auto* renderer = holder->object().getComponent<engine::MeshRenderer>();
    const engine::MeshPtr mesh = holder->mesh();
    if (renderer == nullptr || !renderer->enabled() || !mesh) continue;

    MeshCombineUtility::MeshInstance instance{mesh, 0, toLocal * holder->transform().localToWorld()};
    const int lastSubMesh = static_cast<int>(mesh->subMeshes.size()) - 1;
    // The slot counts materials, not sub-meshes: a mesh with two sub-meshes and three materials
    // yields the indices 0, 1, 1.
    int slot = 0;
    for (const engine::Material& material : renderer->materials()) {
      // Materials past the mesh's sub-meshes draw its last one again.
      instance.subMeshIndex = std::min(slot++, lastSubMesh);
      auto found = std::find_if(table.begin(), table.end(), [&](const auto& row) { return row.first == material; });
      if (found == table.end()) {
        table.emplace_back(material, std::vector<MeshCombineUtility::MeshInstance>{});
        // Adding a row can move the table's storage, so the iterator is taken again instead of
        // reusing the old one.
        found = std::prev(table.end());
      }
      found->second.push_back(instance);
    }
    renderer->setEnabled(false);
  }

  for (auto& [material, entries] : table) {
    engine::MeshPtr merged = MeshCombineUtility::Combine(entries, generateTriangleStrips);
    if (table.size() == 1) {
      auto& filter = getOrAdd<engine::MeshFilter>(object());
      auto& renderer = getOrAdd<engine::MeshRenderer>(object());
      filter.setMesh(std::move(merged));
      renderer.setMaterial(material);
      // This object's own renderer may have been one of the sources switched off above, so it is
      // switched on again.
      renderer.setEnabled(true);
      continue;
    }
    engine::Object& child = world().createObject(kCombinedName, &object());
    // The vertices are already in this object's space, so the child needs an identity local
    // transform; any other would shift the scenery.
    child.transform().setLocalPosition(engine::Vec3(0.0f));
    child.transform().setLocalRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    child.transform().setLocalScale(engine::Vec3(1.0f));
    child.addComponent<engine::MeshFilter>().setMesh(std::move(merged));
    child.addComponent<engine::MeshRenderer>().setMaterial(material);
  }
}

void CombineChildren::describe(engine::TypeBuilder<CombineChildren>& type) {
  type.field("generateTriangleStrips", &CombineChildren::generateTriangleStrips);
}

}  // namespace game
