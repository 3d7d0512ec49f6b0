#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace app {

// The state of a world as JSON: the scene, the clock, every object (path, active flags,
// tag, layer, world transform, components with what they show) and every stored setting.
nlohmann::json dumpState(const engine::World& world);

}  // namespace app
