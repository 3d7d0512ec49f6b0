#pragma once

#include <filesystem>

#include "app/LaunchOptions.h"

namespace app {

// Runs the game's main loop without a window or audio device: loads the scene, steps
// the asked-for number of frames at a fixed delta, plays the script, writes the dump.
// Returns the process exit code: 0, or non-zero after a clear message on any load error.
int runHeadless(const LaunchOptions& options, const std::filesystem::path& assetRoot);

}  // namespace app
