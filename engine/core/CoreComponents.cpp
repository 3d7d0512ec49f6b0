/*
 * Registers the core's component type; repeating this on one registry aborts, as the name is
 * taken.
 */
#include "engine/core/CoreComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/StartTrigger.h"

namespace engine {

void registerCoreComponents(ComponentRegistry& registry) { registry.add<StartTrigger>("StartTrigger"); }

}  // namespace engine
