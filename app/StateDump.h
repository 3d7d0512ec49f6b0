#pragma once

#include <string>

namespace engine {
class World;
}

namespace app {

// The state of a world as JSON text (indented by two): the scene, the clock, every object (path, active flags,
// tag, layer, world transform, components with what they show) and every stored setting.
std::string dumpState(const engine::World& world);

}  // namespace app
