#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {
class World;
}

namespace game::panels {

// The pop-up panels' button motion, on real time so a paused game's panel still moves.

// Logs "HELLOOO", then grows the buttons to scale 1 one after another, 0.25 s each with a
// bouncing ease, each from whatever scale it has when its turn comes. A missing button
// is passed over. Nothing already running on the buttons is stopped.
void openInTurn(engine::World& world, std::vector<engine::Ref<engine::Object>> order);
// Shrinks the buttons to scale 0 together, 0.1 s with the same ease, and returns at once.
void closeTogether(engine::World& world, const std::vector<engine::Ref<engine::Object>>& buttons);

}  // namespace game::panels
