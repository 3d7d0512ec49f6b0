#pragma once

namespace app {

// The hints SDL reads as it starts its video and makes the window: set by the window before
// either. A phone keeps the game in landscape, either way up (SDL reads the orientation when
// it makes the window; a desktop window ignores it); the back button and touches reach the
// input devices as themselves (engine::InputDevices::applyHints).
void applyWindowHints();

// SDL_HINT_ORIENTATIONS as applyWindowHints sets it.
inline constexpr const char* kLandscapeOrientations = "LandscapeLeft LandscapeRight";

}  // namespace app
