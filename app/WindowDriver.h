#pragma once

#include <filesystem>

#include "app/LaunchOptions.h"

namespace app {

// Runs the game in a window with an OpenGL ES 3.0 context: the same frames as the headless
// driver (GameSession), stepped by the measured time (or the fixed --dt), drawn by the
// renderer, with input from the device layer. Keys of its own: F11 fullscreen, F12 a
// screenshot into the user's data folder, F3 the frame overlay, F4 the debug lines.
// With --frames it stops after that many frames; with --screenshot it saves the last one.
// Returns the exit code (kExitNoWindow when no window or context can be had).
int runWindow(LaunchOptions options, const std::filesystem::path& assetRoot);

}  // namespace app
