#pragma once

#include <memory>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/core/WorldConfig.h"
#include "engine/mesh/MeshComponents.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/render/Font.h"
#include "engine/render/RenderComponents.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UiComponents.h"

namespace engine::rendertest {

struct QuietLog : Log {
  QuietLog() { setEcho(false); }
};

struct RenderRegistry : ComponentRegistry {
  RenderRegistry() {
    registerUiComponents(*this);
    registerMeshComponents(*this);
    registerRenderComponents(*this);
  }
};

// A world with the renderer's and the widgets' components and a settings store in memory.
struct RenderWorld {
  QuietLog log;
  RenderRegistry registry;
  std::unique_ptr<SettingsStore> store = SettingsStore::inMemory(log);
  World world{WorldConfig{&log, &registry, SceneList::fromEntries({}), store.get(), 0}};

  // A box of this size at a position, drawn with one material.
  Object& box(const std::string& name, Vec3 position, Material material, Vec3 size = Vec3(1.0f)) {
    Object& object = world.createObject(name);
    object.transform().setPosition(position);
    object.addComponent<MeshFilter>().setShape(MeshShape::Box, size);
    object.addComponent<MeshRenderer>().setMaterial(std::move(material));
    return object;
  }
};

inline Material colored(const std::string& name, Color color) {
  Material material;
  material.name = name;
  material.baseColor = color;
  return material;
}

inline std::string fontPath() { return std::string(DIMLIGHT_SOURCE_DIR) + "/assets/fonts/DejaVuSans.ttf"; }

}  // namespace engine::rendertest
