/*
 * Registers TouchControlsZone with a ComponentRegistry under the string "TouchControlsZone".
 */
#include "engine/touch/TouchComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/touch/TouchControlsZone.h"

namespace engine {

void registerTouchComponents(ComponentRegistry& registry) { registry.add<TouchControlsZone>("TouchControlsZone"); }

}  // namespace engine
