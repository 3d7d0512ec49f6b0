/*
 * Sets the input devices' SDL hints first, then the one for landscape orientation.
 */
#include "app/WindowHints.h"

#include <SDL.h>

#include "engine/input/devices/InputDevices.h"

namespace app {

void applyWindowHints() {
  engine::InputDevices::applyHints();
  SDL_SetHint(SDL_HINT_ORIENTATIONS, kLandscapeOrientations);
}

}  // namespace app
