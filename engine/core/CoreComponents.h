#pragma once

namespace engine {

class ComponentRegistry;

// Registers the components the engine core offers scene files ("StartTrigger").
void registerCoreComponents(ComponentRegistry& registry);

}  // namespace engine
