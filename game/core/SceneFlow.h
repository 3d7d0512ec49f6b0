#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {
class World;
}

namespace game::flow {

// Shows or hides an object set in the scene; an empty reference does nothing.
void setShown(const engine::Ref<engine::Object>& object, bool shown);

// The game manager's scene change; a scene started on its own, without the first scene,
// has no manager and loads the scene itself.
void changeScene(engine::World& world, std::string_view scene);

// Whether the advertising service's full-screen card is on screen: the card takes the back
// key and every press while it is up, so the screens under it must not react as well.
[[nodiscard]] bool adOnScreen(engine::World& world);

// The back key went down this frame and no advertisement is on screen to take it.
[[nodiscard]] bool backPressedForScreens(engine::World& world);

// Hides the last shown object of the list and returns true, or returns false when none is
// shown: how the back key closes an open dialog or panel before it does anything else.
bool closeLastShown(const std::vector<engine::Ref<engine::Object>>& objects);

}  // namespace game::flow
