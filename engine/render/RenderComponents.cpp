/*
 * Ties the renderer's component types to their names in the registry; a name here must match the
 * one scene files use, so renaming one breaks the scenes that hold it.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/DustMotes.h"
#include "engine/render/Glow.h"
#include "engine/render/Light.h"
#include "engine/render/Rain.h"
#include "engine/render/RenderSettings.h"

namespace engine {

void registerRenderComponents(ComponentRegistry& registry) {
  registry.add<Camera>("Camera");
  registry.add<Light>("Light");
  registry.add<RenderSettings>("RenderSettings");
  registry.add<Rain>("Rain");
  registry.add<DustMotes>("DustMotes");
  registry.add<Glow>("Glow");
}

}  // namespace engine
