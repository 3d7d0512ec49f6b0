#pragma once

#include <cstdint>

#include "engine/core/SceneList.h"

namespace engine {

class ComponentRegistry;
class Log;
class SettingsStore;

// What a world is made with. Only the code that makes worlds includes this, so that World.h
// stays free of the scene list and the file system header it brings.
struct WorldConfig {
  Log* log = nullptr;                           // required
  const ComponentRegistry* registry = nullptr;  // required
  SceneList scenes = SceneList::fromEntries({});
  SettingsStore* store = nullptr;  // the game's settings; required by code that calls store()
  std::uint64_t seed = 0;
  // Headless runs step background loads with the frames so that they repeat.
  BackgroundLoads backgroundLoads = BackgroundLoads::OnLoaderThread;
};

}  // namespace engine
