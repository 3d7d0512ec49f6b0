#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

// What the command line asks for.
struct LaunchOptions {
  bool headless = false;
  std::string scene;  // empty: the first scene of the list
  int frames = 600;
  std::optional<int> level;
  std::optional<int> mode;
  float deltaSeconds = 1.0f / 60.0f;
  std::uint64_t seed = 0;
  std::string dumpFile;
  std::string scriptFile;
  std::string assetsFolder;  // empty: found next to the program
  std::string storeFile;     // empty: the settings live in memory for this run
};

}  // namespace app
